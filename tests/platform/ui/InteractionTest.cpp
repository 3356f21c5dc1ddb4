/*
 * These tests drive a real Canvas through synthetic pointer, key, text and wheel events and check
 * what the widgets do with them. Each test builds a Ui or Field fixture, places widgets by canvas
 * coordinates, and sends events to canvas.events in window pixels. Hit tests read the rectangles
 * of the last layout, so Layout has to run after widgets are placed or moved and before a raycast
 * or pointer event. The return values of the event calls matter too: false means the UI left the
 * event to the game world.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <gtest/gtest.h>

using namespace cryptmoor::platform;

namespace {
// A 1920 × 1080 canvas at scale 1: canvas point (x, y) is window pixel (x, 1080 − y).
struct Ui {
  Canvas canvas;
  // The size is fixed here because Px subtracts from the same 1080; changing one without the other
  // would shift each event.
  Ui() { canvas.SetScreenSize({1920, 1080}); }
  // Adds a widget whose anchor and pivot are both the lower left corner, so r is measured from the
  // parent's lower left corner with y pointing up. The parent owns the widget and the returned
  // reference stays usable while the widget lives there.
  template <typename T>
  T& Place(Widget& parent, Rect r, const std::string& name = "w") {
    T& w = parent.Add<T>(name);
    w.rect = RectTransform::At({0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
    return w;
  }
  static Vec2 Px(float x, float y) { return {x, 1080 - y}; }
  // Lays out first so that the press meets current rectangles, then presses and releases at one
  // point. The result is that of the press: true when the UI took it.
  bool Click(float x, float y) {
    canvas.Layout();
    bool down = canvas.events.PointerDown({Px(x, y)});
    canvas.events.PointerUp({Px(x, y)});
    return down;
  }
};
}  // namespace

TEST(RaycastTest, TopmostFirstAndOnlyWhatCanBeHit) {
  Ui ui;
  auto& back = ui.Place<Image>(ui.canvas, {0, 0, 400, 400}, "back");
  auto& child = ui.Place<Image>(back, {50, 50, 100, 100}, "child");
  auto& later = ui.Place<Image>(ui.canvas, {80, 80, 100, 100}, "later");
  ui.canvas.Layout();
  // The point (90, 90) lies in all three images: back covers 0 to 400, child 50 to 150 and later
  // 80 to 180 on both axes.
  auto hits = ui.canvas.RaycastAll(Ui::Px(90, 90));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], &later);  // later sibling draws on top
  EXPECT_EQ(hits[1], &child);  // a child draws over its parent
  EXPECT_EQ(hits[2], &back);

  // Index 0 puts this image beneath back, so the child becomes the topmost hit.
  later.SetSiblingIndex(0);
  ui.canvas.Layout();
  EXPECT_EQ(ui.canvas.Raycast(Ui::Px(90, 90)), &child);

  // With the child inactive and back letting rays through, the ray falls to the image now at the
  // bottom of the pile.
  child.active = false;
  back.group = CanvasGroup{1.0f, true, false};  // a group that lets rays through
  ui.canvas.Layout();
  EXPECT_EQ(ui.canvas.Raycast(Ui::Px(90, 90)), &later);
  later.raycastTarget = false;
  EXPECT_FALSE(ui.canvas.IsPointerOverUI(Ui::Px(90, 90)));
}

TEST(RaycastTest, ClippedPartsOfAViewportAreNotHit) {
  Ui ui;
  auto& viewport = ui.Place<Widget>(ui.canvas, {0, 0, 100, 100});
  viewport.clipChildren = true;
  // It spans y 50 to 250 while the viewport ends at 100. So (50, 60) lies in both, and (50, 150)
  // lies in the image but in the part that is cut off.
  auto& inner = ui.Place<Image>(viewport, {0, 50, 100, 200});  // sticks out above the viewport
  ui.canvas.Layout();
  EXPECT_EQ(ui.canvas.Raycast(Ui::Px(50, 60)), &inner);
  EXPECT_EQ(ui.canvas.Raycast(Ui::Px(50, 150)), nullptr);
}

TEST(EventRoutingTest, ClicksReachButtonsAndOnlyUntakenTapsReachTheWorld) {
  Ui ui;
  auto& panel = ui.Place<Image>(ui.canvas, {0, 0, 500, 500}, "panel");
  auto& button = ui.Place<Button>(panel, {10, 10, 100, 50}, "button");
  auto& face = ui.Place<Image>(button, {0, 0, 100, 50}, "face");
  // The graphic that receives the state tint is a child of the button, so a press on it has to
  // climb to the parent to count as a click.
  button.targetGraphic = &face;
  int clicks = 0;
  button.AddListener([&] { ++clicks; });

  EXPECT_TRUE(ui.Click(50, 30));  // on the face: its button takes it
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui.Click(300, 300));  // a plain panel still keeps the tap from the world
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui.Click(900, 900));  // nothing there: the world's turn

  // Pressed on the button, released elsewhere: no click.
  ui.canvas.events.PointerDown({Ui::Px(50, 30)});
  // The release lands on the panel, 250 units right of the press. A click needs both ends on the
  // same button, so the count stays at 1.
  ui.canvas.events.PointerUp({Ui::Px(300, 300)});
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(false);
  ui.Click(50, 30);
  EXPECT_EQ(face.stateTint, button.colors.disabled);
  button.SetInteractable(true);
  // The button itself is interactable again here, but its parent's group is not. The final count
  // of 1 covers both this click and the one on the disabled button above.
  panel.group = CanvasGroup{1.0f, false, true};
  ui.Click(50, 30);
  EXPECT_EQ(clicks, 1);
}

TEST(EventRoutingTest, StateTintsFollowThePointer) {
  Ui ui;
  auto& button = ui.Place<Button>(ui.canvas, {10, 10, 100, 50});
  auto& face = ui.Place<Image>(button, {0, 0, 100, 50});
  button.targetGraphic = &face;
  ui.canvas.Layout();
  // A move without a press is enough to highlight, and the layout above must come first so that
  // the pointer finds the button.
  ui.canvas.events.PointerMove({Ui::Px(50, 30)});
  EXPECT_EQ(button.State(), SelectionState::Highlighted);
  EXPECT_EQ(face.stateTint, button.colors.highlighted);
  ui.canvas.events.PointerDown({Ui::Px(50, 30)});
  EXPECT_EQ(button.State(), SelectionState::Pressed);
  ui.canvas.events.PointerUp({Ui::Px(50, 30)});
  // The pointer is still over the button after the release, so it has to move away before the
  // state is expected to be Normal.
  ui.canvas.events.PointerMove({Ui::Px(900, 900)});
  EXPECT_EQ(button.State(), SelectionState::Normal);
  EXPECT_EQ(face.stateTint, button.colors.normal);
}

TEST(EventRoutingTest, KeyboardNavigationSelectsAndSubmits) {
  Ui ui;
  int pressedA = 0, pressedC = 0;
  // The buttons form a small map: a, b and off share a row at y 500, and c lies 200 below a. Tab
  // runs along the row and then down, while arrows go to the neighbour in their direction.
  auto& a = ui.Place<Button>(ui.canvas, {0, 500, 100, 50}, "a");
  auto& b = ui.Place<Button>(ui.canvas, {200, 500, 100, 50}, "b");
  auto& c = ui.Place<Button>(ui.canvas, {0, 300, 100, 50}, "c");
  auto& off = ui.Place<Button>(ui.canvas, {400, 500, 100, 50}, "off");
  off.SetInteractable(false);
  a.AddListener([&] { ++pressedA; });
  c.AddListener([&] { ++pressedC; });
  ui.canvas.Layout();
  auto& ev = ui.canvas.events;
  EXPECT_FALSE(ev.Key({UiKey::Down}));  // nothing selected yet: arrows belong to the camera
  EXPECT_TRUE(ev.Key({UiKey::Tab}));
  EXPECT_EQ(ev.Selected(), &a);
  ev.Key({UiKey::Tab});
  EXPECT_EQ(ev.Selected(), &b);
  ev.Key({UiKey::Tab});
  EXPECT_EQ(ev.Selected(), &c);  // the disabled one is skipped
  ev.Key({UiKey::Up});
  EXPECT_EQ(ev.Selected(), &a);
  ev.Key({UiKey::Right});
  EXPECT_EQ(ev.Selected(), &b);
  // Left returns from b to a, so Enter presses a. Down then reaches c, which Space presses.
  ev.Key({UiKey::Left});
  ev.Key({UiKey::Enter});
  EXPECT_EQ(pressedA, 1);
  ev.Key({UiKey::Down});
  ev.Key({UiKey::Space});
  EXPECT_EQ(pressedC, 1);
}

TEST(ToggleGroupTest, KeepsExactlyOneOnUnlessSwitchingOffIsAllowed) {
  Ui ui;
  // Declared after the Ui, so it is destroyed first, while the toggles still belong to it. Its end
  // must clear their pointers, which the next test checks directly.
  ToggleGroup group;
  std::vector<Toggle*> tabs;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    // The tabs start at x 0, 100 and 200 and are 90 wide, so the clicks at (150, 20) below fall on
    // the second one.
    auto& t = ui.Place<Toggle>(ui.canvas, {i * 100.0f, 0, 90, 40});
    t.SetGroup(&group);
    t.AddListener([&changes, i](bool) { ++changes[i]; });
    tabs.push_back(&t);
  }
  tabs[0]->SetIsOn(true);
  EXPECT_EQ(group.ActiveToggle(), tabs[0]);
  ui.Click(150, 20);
  EXPECT_EQ(group.ActiveToggle(), tabs[1]);
  EXPECT_FALSE(tabs[0]->IsOn());
  ui.Click(150, 20);  // the tab that is on stays on
  EXPECT_TRUE(tabs[1]->IsOn());
  // Tab 0 went on and then off again when tab 1 took over, which makes two calls. Tab 1 changed
  // once, since the second click on it altered nothing and so must not notify.
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
  group.allowSwitchOff = true;
  ui.Click(150, 20);
  EXPECT_FALSE(group.AnyTogglesOn());
  // The second argument suppresses the listeners, yet the group still learns about the change.
  tabs[2]->SetIsOn(true, false);
  EXPECT_EQ(changes[2], 0);  // silent restore
  EXPECT_EQ(group.ActiveToggle(), tabs[2]);
  group.SetAllTogglesOff();
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(ToggleGroupTest, OutlivedOrDestroyedMembersAreSafe) {
  Ui ui;
  // Held by pointer so that it can be destroyed while a toggle that belonged to it lives on.
  auto group = std::make_unique<ToggleGroup>();
  auto& a = ui.Place<Toggle>(ui.canvas, {0, 0, 50, 50});
  auto& b = ui.Place<Toggle>(ui.canvas, {60, 0, 50, 50});
  a.SetGroup(group.get());
  b.SetGroup(group.get());
  b.Detach();  // destroyed with the screen it was on
  // One member left out of two shows that b took itself out of the group; b is not touched again.
  EXPECT_EQ(group->Toggles().size(), 1u);
  group.reset();
  EXPECT_EQ(a.Group(), nullptr);
  // Switching on normally involves the group, so a pointer left over from the destroyed one would
  // be followed here.
  a.SetIsOn(true);
  EXPECT_TRUE(a.IsOn());
}

namespace {
// An input field that is already focused, with its visible text and a log of its callbacks.
// Members are initialised in the order they are declared, so the Ui must stay first: the field is
// created in its canvas, and the text in the field.
struct Field {
  Ui ui;
  InputField& field = ui.Place<InputField>(ui.canvas, {0, 0, 300, 40});
  Text& shown = field.Add<Text>("shown");
  std::vector<std::string> ended, changed;
  Field() {
    field.textComponent = &shown;
    // The callbacks hold this pointer, so a Field must stay where it was built and not be copied
    // or moved.
    field.onEndEdit.push_back([this](const std::string& s) { ended.push_back(s); });
    field.onValueChanged.push_back([this](const std::string& s) { changed.push_back(s); });
    // Clicking inside the 300 × 40 field gives it the focus, which the tests rely on before they
    // type.
    ui.Click(10, 10);
  }
  // A char32_t holds a whole code point, so Cyrillic letters arrive one event each, not as
  // separate UTF-8 bytes.
  void Type(const std::u32string& s) {
    for (char32_t c : s) ui.canvas.events.Text(c);
  }
  void Key(UiKey k, bool ctrl = false) { ui.canvas.events.Key({k, ctrl, false}); }
};
}  // namespace

TEST(InputFieldTest, EditsAtTheCaret) {
  Field f;
  ASSERT_TRUE(f.field.IsFocused());
  f.Type(U"Крипта");
  f.Key(UiKey::Home);
  f.Type(U"Х");
  f.Key(UiKey::End);
  f.Key(UiKey::Backspace);
  // The text is now ХКрипт with the caret at 6. Two steps left put it at 4, before п, and Delete
  // removes that letter without moving the caret. Positions count characters: ХКрит takes ten
  // bytes in UTF-8.
  f.Key(UiKey::Left);
  f.Key(UiKey::Left);
  f.Key(UiKey::Delete);
  EXPECT_EQ(f.field.GetText(), "ХКрит");
  EXPECT_EQ(f.field.Caret(), 4);
  f.Type(U"\x07\n\t");  // control characters never enter a field
  EXPECT_EQ(f.field.GetText(), "ХКрит");
  EXPECT_EQ(f.shown.GetText(), "ХКрит");
  EXPECT_FALSE(f.shown.style.richText);
}

TEST(InputFieldTest, CharacterLimitAppliesToTypingPastingAndSetting) {
  Field f;
  f.field.characterLimit = 5;
  f.Type(U"abcdefg");
  EXPECT_EQ(f.field.GetText(), "abcde");
  // Emptied so that the paste has the whole limit of five characters to itself.
  f.field.SetText("");
  f.field.clipboard = [] { return std::string("12\n34567"); };
  f.Key(UiKey::V, true);
  EXPECT_EQ(f.field.GetText(), "12");  // only the first line of the clipboard
  // Three places are left after 12, so only 345 gets in.
  f.field.Paste("3456789");
  EXPECT_EQ(f.field.GetText(), "12345");
  // Each euro sign takes three bytes in UTF-8, so keeping five of them shows that the limit counts
  // characters.
  f.field.SetText("€€€€€€€€");
  EXPECT_EQ(f.field.GetText(), "€€€€€");
}

TEST(InputFieldTest, PasswordsAreMaskedAndNumbersFiltered) {
  Field f;
  f.field.contentType = ContentType::Password;
  f.Type(U"s3cret");
  EXPECT_EQ(f.field.GetText(), "s3cret");
  EXPECT_EQ(f.field.DisplayText(), "••••••");
  // The masking concerns what is shown: six bullets for six letters, while GetText still returns
  // what was typed.
  EXPECT_EQ(f.shown.GetText(), "••••••");
  f.field.contentType = ContentType::IntegerNumber;
  // The letter and the second minus are dropped; the minus at the front is kept.
  f.field.SetText("-12a3-4");
  EXPECT_EQ(f.field.GetText(), "-1234");
}

TEST(InputFieldTest, EndOfEditOnEnterOrLosingFocus) {
  Field f;
  std::vector<std::string> submitted;
  f.field.onSubmit.push_back([&](const std::string& s) { submitted.push_back(s); });
  f.Type(U"hero");
  // Enter reports the text twice, through onSubmit and onEndEdit, and releases the focus.
  f.Key(UiKey::Enter);
  EXPECT_EQ(submitted, (std::vector<std::string>{"hero"}));
  EXPECT_EQ(f.ended, (std::vector<std::string>{"hero"}));
  EXPECT_FALSE(f.field.IsFocused());
  EXPECT_FALSE(f.ui.canvas.events.Text(U'x'));  // unfocused: typing goes nowhere
  f.ui.Click(10, 10);
  f.Type(U"!");
  f.ui.Click(900, 900);  // a click elsewhere ends the edit
  EXPECT_EQ(f.ended.back(), "hero!");
  // One change for each typed character, four for hero and one for the exclamation mark. Enter and
  // the focus changes add none.
  EXPECT_EQ(f.changed.size(), 5u);
}

TEST(InputFieldTest, ClosingThePanelOfAFocusedFieldDropsTheFocus) {
  Ui ui;
  auto& panel = ui.Place<Widget>(ui.canvas, {0, 0, 500, 500});
  auto& inner = ui.Place<Widget>(panel, {0, 0, 500, 500});
  auto& field = ui.Place<InputField>(inner, {0, 0, 300, 40});
  ui.Click(10, 10);
  ASSERT_EQ(ui.canvas.events.Focused(), &field);
  // The focused field sits two levels below the panel, so the focus must be dropped for
  // descendants too. The widget references above are dead after this line.
  ui.canvas.DestroyChildren();
  EXPECT_EQ(ui.canvas.events.Focused(), nullptr);
  EXPECT_FALSE(ui.canvas.events.Text(U'x'));
}

TEST(ScrollViewTest, WheelDragAndBarStayInRange) {
  Ui ui;
  auto& view = ui.Place<ScrollView>(ui.canvas, {0, 0, 200, 100});
  // The content is 400 high in a view of 100, which gives a range of 300 and a bar that fills a
  // quarter of its track.
  view.content->layout.preferredHeight = 400;
  auto& item = ui.Place<Image>(*view.content, {0, 0, 200, 50});
  auto& bar = ui.Place<Scrollbar>(ui.canvas, {200, 0, 20, 100});
  view.scrollbar = &bar;
  ui.canvas.Layout();
  EXPECT_FLOAT_EQ(view.ScrollRange(), 300);
  EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1);
  EXPECT_NEAR(bar.size, 0.25f, 1e-5);
  // Two steps move the view by 80, so one step is 40. The next scroll would ask for 4000 and is
  // held at 300.
  EXPECT_TRUE(ui.canvas.events.Scroll(Ui::Px(50, 50), {0, -2}));  // two steps down
  EXPECT_FLOAT_EQ(view.Offset(), 80);
  ui.canvas.events.Scroll(Ui::Px(50, 50), {0, -100});
  EXPECT_FLOAT_EQ(view.Offset(), 300);
  EXPECT_FLOAT_EQ(bar.Value(), 0);
  // At offset 0 the content's bottom lay 300 below the view. The ray needs the item's rectangle
  // after scrolling, hence another layout.
  ui.canvas.Layout();
  // The item at the content's bottom is now in view.
  EXPECT_EQ(ui.canvas.Raycast(Ui::Px(50, 25)), &item);
  // Dragging down by 50 pixels pulls the content back.
  ui.canvas.events.PointerDown({Ui::Px(50, 50)});
  // The second vector is the movement in window pixels, where y grows downwards. 30 and 20 add up
  // to 50, taking the offset from 300 to 250.
  ui.canvas.events.PointerMove({Ui::Px(50, 20), {0, 30}});
  ui.canvas.events.PointerMove({Ui::Px(50, 0), {0, 20}});
  ui.canvas.events.PointerUp({Ui::Px(50, 0)});
  EXPECT_FLOAT_EQ(view.Offset(), 250);
  // The link works both ways: the view moves the bar, and setting the bar to 1 returns the view to
  // the top.
  bar.SetValue(1);
  EXPECT_FLOAT_EQ(view.Offset(), 0);
  EXPECT_FALSE(ui.canvas.events.Scroll(Ui::Px(900, 900), {0, 1}));
}
