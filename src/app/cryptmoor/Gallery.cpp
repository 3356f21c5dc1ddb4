/*
 * Shows the widgets, icons, materials and camera effects of the game on one screen, in a window or
 * without one. Loading builds a world of nodes and cameras once, while the widget tree is built
 * anew when the screen turns between landscape and portrait. RunGallery turns elapsed time into
 * fixed ticks through Step, and BuildFrame then lays out the canvas, fits the cameras into their
 * slots and fills a draw list for a backend. The slots and the cameras are matched by position and
 * name, so their order must agree. Load and SetScreenSize have to come before the first frame.
 */
#include "Gallery.h"

#include "platform/AppServices.h"
#include "platform/Paths.h"
#include "platform/draw/CountingBackend.h"
#include "platform/draw/SfmlBackend.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <SFML/Graphics.hpp>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <optional>

namespace cryptmoor::app {

using namespace platform;

namespace {
// The palette: warm darks for surfaces, parchment for text, gold and ember for what can be used.
const Color INK = Color::Rgb8(236, 222, 196);
const Color MUTED = Color::Rgb8(176, 156, 128);
const Color GOLD = Color::Rgb8(240, 192, 96);
const Color EMBER = Color::Rgb8(232, 120, 60);

// The text fills its parent and takes no pointer hits, so a click on a label reaches the widget
// behind it. Callers change the returned text when they need another rectangle or style.
Text& AddText(Widget& parent, const std::string& s, float size, Color color = INK, FontFace face = FontFace::Body,
              TextAlign align = TextAlign::Center) {
  Text& t = parent.Add<Text>("Text", s, size);
  t.style.color = color;
  t.style.face = face;
  t.style.align = align;
  t.rect = RectTransform::Stretch();
  t.raycastTarget = false;
  return t;
}

// The picture fills its parent and is nine-sliced unless told otherwise, so one small sprite can
// frame a box of any size with its borders kept.
Image& AddImage(Widget& parent, const std::string& sprite, Color color = Color::White(),
                ImageType type = ImageType::Sliced) {
  Image& img = parent.Add<Image>("Image", sprite, color);
  img.type = type;
  img.rect = RectTransform::Stretch();
  img.borderScale = 0.6f;
  return img;
}

// The face is drawn first and the label over it. The face takes the hits and is also the graphic
// that shows the button's state, so Refresh comes last, once it is connected.
Button& AddButton(Widget& parent, const std::string& label, const std::string& sprite = "ui/button",
                  float size = 20) {
  Button& b = parent.Add<Button>("Button");
  Image& face = AddImage(b, sprite);
  face.raycastTarget = true;
  b.targetGraphic = &face;
  AddText(b, label, size, INK, FontFace::Body).style.bold = true;
  b.Refresh();
  return b;
}

// Despite the name, this is a column when vertical is true. The object is a BoxLayoutGroup behind
// the plain Widget reference, which is why callers can static_cast it back to reach the layout
// settings.
Widget& Row(Widget& parent, bool vertical, float spacing) {
  auto& box = parent.Add<BoxLayoutGroup>("Row", vertical);
  box.rect = RectTransform::Stretch();
  box.spacing = spacing;
  box.childForceExpandWidth = box.childForceExpandHeight = true;
  return box;
}

// A framed panel with its title; its body is what the caller fills.
Widget& Panel(Widget& parent, const std::string& title, float w, float h) {
  Image& panel = parent.Add<Image>("Panel", "ui/panel", Color{1, 1, 1, 0.94f});
  panel.type = ImageType::Sliced;
  panel.borderScale = 0.8f;
  panel.layout.preferredWidth = w;
  panel.layout.preferredHeight = h;
  // A size of zero or less means "take what is left". The icon panel passes width 0 and a fixed
  // height, so it stretches across its column but keeps its height.
  panel.layout.flexibleWidth = w <= 0 ? 1.0f : 0.0f;
  panel.layout.flexibleHeight = h <= 0 ? 1.0f : 0.0f;
  Text& t = AddText(panel, title, 30, GOLD, FontFace::Title, TextAlign::Left);
  t.rect = RectTransform::Stretch(28, 0, 28, 14);
  // Moving the lower anchor to the top edge turns the stretched rectangle into a strip. It runs
  // from 58 to 14 units below the top, so the title is 44 high.
  t.rect.anchorMin = {0, 1};
  t.rect.SetOffsets({28, -58}, {-28, -14});
  Widget& body = panel.Add<Widget>("Body");
  // The top inset of 64 starts the body 6 units below the title strip. Callers get the body, and
  // reach the frame through its Parent().
  body.rect = RectTransform::Stretch(24, 22, 24, 64);
  return body;
}

// One cell of the widget grid with its caption.
Widget& Cell(Widget& grid, const std::string& caption) {
  Image& cell = grid.Add<Image>("Cell", "ui/slot", Color{1, 1, 1, 0.9f});
  cell.type = ImageType::Sliced;
  cell.borderScale = 0.6f;
  Text& t = AddText(cell, caption, 17, MUTED, FontFace::Body, TextAlign::Left);
  // The caption strip is 24 units high, from 30 to 6 below the top edge, and the body's top inset
  // of 34 keeps clear of it.
  t.rect.anchorMin = {0, 1};
  t.rect.SetOffsets({12, -30}, {-12, -6});
  Widget& body = cell.Add<Widget>("Body");
  body.rect = RectTransform::Stretch(12, 10, 12, 34);
  return body;
}

// Bars filled sideways, dials filled round and a bar filled upwards.
void AddFillCells(Widget& grid) {
  {  // bars
    Widget& b = Cell(grid, "Filled bars");
    Widget& col = Row(b, true, 8);
    struct BarLook {
      float fill;
      Color color;
      const char* label;
    };
    // The labels are fixed texts that agree with the fill by hand: 35 of 50 is 0.7. Change one and
    // the other has to follow.
    for (BarLook bar : {BarLook{0.7f, Color::Rgb8(206, 52, 44), "35 / 50"},
                        BarLook{0.35f, Color::Rgb8(70, 170, 220), "LV 3  ·  35%"},
                        BarLook{0.9f, Color::Rgb8(120, 190, 80), "Food 90%"}}) {
      Image& frame = AddImage(col, "ui/bar-frame");
      Image& fill = AddImage(frame, "ui/bar-fill", bar.color);
      // The fill sits 4 units inside the frame, so the frame's border stays visible around it at
      // any amount.
      fill.rect = RectTransform::Stretch(4, 4, 4, 4);
      fill.type = ImageType::Filled;
      fill.fillMethod = FillMethod::Horizontal;
      fill.fillAmount = bar.fill;
      AddText(frame, bar.label, 15, INK).style.bold = true;
    }
  }
  {  // dials
    Widget& b = Cell(grid, "Radial and vertical fill");
    auto& row = static_cast<BoxLayoutGroup&>(Row(b, false, 14));
    // Without forced width the dials keep their preferred 92 units and stay round, and the group
    // centres them.
    row.childForceExpandWidth = false;
    row.childAlignment = ChildAlignment::MiddleCenter;
    for (float amount : {0.62f, 0.25f}) {
      Widget& dial = row.Add<Widget>("Dial");
      dial.layout.preferredWidth = 92;
      dial.layout.preferredHeight = 92;
      // The dial is built from back to front: dark disc, coloured ring, smaller disc, number. The
      // last disc is inset by 16, so on a dial of 92 it is 60 across and leaves a band 16 wide.
      AddImage(dial, "ui/circle", Color::Rgb8(30, 22, 18), ImageType::Simple);
      // The colour follows the amount: 0.62 is above one half and gets gold, 0.25 gets ember.
      Image& ring = AddImage(dial, "ui/circle", amount > 0.5f ? GOLD : EMBER, ImageType::Filled);
      ring.fillMethod = FillMethod::Radial360;
      ring.fillOrigin = 2;
      ring.fillAmount = amount;
      Image& hole = AddImage(dial, "ui/circle", Color::Rgb8(34, 26, 22), ImageType::Simple);
      hole.rect = RectTransform::Stretch(16, 16, 16, 16);
      AddText(dial, std::to_string(int(amount * 100)) + "%", 20, INK).style.bold = true;
    }
    Image& vframe = AddImage(row, "ui/bar-frame");
    vframe.layout.preferredWidth = 28;
    vframe.layout.preferredHeight = 92;
    Image& vfill = AddImage(vframe, "ui/bar-fill", Color::Rgb8(150, 110, 210), ImageType::Filled);
    vfill.rect = RectTransform::Stretch(4, 4, 4, 4);
    // The same bar sprites as in the first cell, here filled along the other axis.
    vfill.fillMethod = FillMethod::Vertical;
    vfill.fillAmount = 0.55f;
  }
}

// Nine-slice frames with and without their centre, and a scroll view with its bar.
void AddFrameCells(Widget& grid) {
  {  // nine-slice frames
    Widget& b = Cell(grid, "Nine-slice ± centre");
    Widget& row = Row(b, false, 10);
    Image& parchment = AddImage(row, "ui/panel-parchment");
    AddText(parchment, "A note", 20, Color::Rgb8(60, 36, 20), FontFace::Title);
    Image& frame = AddImage(row, "ui/panel");
    // With the centre left out only the border is drawn, and the cell shows through behind the
    // word.
    frame.fillCenter = false;
    AddText(frame, "Frame", 20, INK, FontFace::Title);
  }
  {  // scroll view
    Widget& b = Cell(grid, "Scroll view");
    ScrollView& sv = b.Add<ScrollView>("Scroll");
    // The right inset of 22 leaves room for the bar, which is 16 wide, and a gap of 6.
    sv.rect = RectTransform::Stretch(0, 0, 22, 0);
    auto& list = sv.content->Add<BoxLayoutGroup>("List", true);
    list.rect = RectTransform::Stretch();
    list.spacing = 4;
    list.childForceExpandWidth = true;
    list.childForceExpandHeight = false;
    // The height is set by hand. Twelve lines of 26 and eleven gaps of 4 make 356, which fits in
    // 360. If the line count, height or spacing changes, this has to change too, or the last lines
    // cannot be scrolled to.
    sv.content->layout.preferredHeight = 12 * 30;
    for (int i = 1; i <= 12; ++i) {
      Image& line = AddImage(list, "", i % 2 ? Color::Rgb8(52, 40, 32) : Color::Rgb8(44, 34, 28), ImageType::Simple);
      line.layout.preferredHeight = 26;
      AddText(line, "Floor " + std::to_string(i) + "  ·  " + std::to_string(8 + i * 2) + " rooms", 16, INK,
              FontFace::Body, TextAlign::Left)
          .rect = RectTransform::Stretch(8, 0, 8, 0);
    }
    Scrollbar& bar = b.Add<Scrollbar>("Bar", true);
    // Anchors at both ends of the right edge make the bar as tall as the cell's body, and the
    // pivot on the right keeps its width inside.
    bar.rect.anchorMin = {1, 0};
    bar.rect.anchorMax = {1, 1};
    bar.rect.pivot = {1, 0.5f};
    bar.rect.sizeDelta = {16, 0};
    AddImage(bar, "ui/scroll-track").raycastTarget = false;
    Image& handle = AddImage(bar, "ui/scroll-handle");
    handle.raycastTarget = false;
    // The handle is both the part the bar moves and the graphic that shows its state. The view is
    // given the bar only after the handle is connected.
    bar.handle = &handle;
    bar.targetGraphic = &handle;
    sv.scrollbar = &bar;
  }
}

// Rich text, wrapping and alignment, automatic size, a faded locked group, and both languages.
void AddTextCells(Widget& grid) {
  {
    Widget& b = Cell(grid, "Rich text");
    Text& t = AddText(
        b, "<b>Bold</b>, <color=#f0c050>gold</color> and <color=#e05050>blood</color>.\nA sword costs <b>25 ₴</b>",
        20);
    t.style.align = TextAlign::Left;
  }
  {
    Widget& b = Cell(grid, "Wrapping and alignment");
    Widget& col = Row(b, true, 2);
    for (auto [s, a] : {std::pair{"Left, wrapped over two lines of text", TextAlign::Left},
                        std::pair{"Centre", TextAlign::Center}, std::pair{"Right", TextAlign::Right}}) {
      Text& t = AddText(col, s, 17, INK, FontFace::Body, a);
      t.layout.flexibleHeight = 1;
    }
  }
  {
    Widget& b = Cell(grid, "Auto size (10 to 40)");
    Widget& col = Row(b, true, 4);
    Text& big = AddText(col, "Short", 24, GOLD, FontFace::Title);
    big.layout.preferredHeight = 40;
    // Both texts ask for size 24 but have the same range of 10 to 40, so the box and the length of
    // the text decide the size.
    big.autoSize = true;
    big.minFontSize = 10, big.maxFontSize = 40;
    Text& small = AddText(col, "A much longer sentence shrinks until every word fits inside its box.", 24);
    small.layout.preferredHeight = 50;
    small.autoSize = true;
    small.minFontSize = 10, small.maxFontSize = 40;
  }
  {
    Widget& b = Cell(grid, "Canvas group 45%, locked");
    Widget& holder = b.Add<Widget>("Group");
    holder.rect = RectTransform::Stretch();
    // The group is set on the holder, not on the button, so its fade and lock reach everything
    // placed beneath it.
    holder.group = CanvasGroup{0.45f, false, true};
    Widget& col = Row(holder, true, 8);
    AddButton(col, "Can't touch this", "ui/button-primary", 18);
    AddText(col, "Everything inside fades and ignores clicks.", 16, INK);
  }
  {
    Widget& b = Cell(grid, "Українська");
    Widget& col = Row(b, true, 2);
    // Wrapping is off so the large title stays on one line even if the cell is narrow.
    AddText(col, "Крипта", 36, GOLD, FontFace::Title).wrap = false;
    AddText(col, "Ласкаво просимо, мандрівнику! Меч коштує 25 ₴.", 17);
  }
  {
    Widget& b = Cell(grid, "English");
    Widget& col = Row(b, true, 2);
    AddText(col, "Cryptmoor", 36, GOLD, FontFace::Title).wrap = false;
    AddText(col, "Welcome, wanderer! A sword costs 25 ₴.", 17);
  }
}

// Builds a field from a background, the typed text and a hint. The text and the hint share one
// rectangle, so the hint stands exactly where typing will appear.
InputField& AddField(Widget& parent, const std::string& value, ContentType type, int limit, const std::string& hint) {
  InputField& f = parent.Add<InputField>("Field");
  Image& bg = AddImage(f, "ui/input");
  f.targetGraphic = &bg;
  Text& shown = AddText(f, "", 20, Color::Rgb8(40, 26, 16), FontFace::Body, TextAlign::Left);
  shown.rect = RectTransform::Stretch(12, 0, 12, 0);
  shown.wrap = false;
  Text& ph = AddText(f, hint, 20, Color::Rgb8(110, 86, 60), FontFace::Body, TextAlign::Left);
  ph.rect = shown.rect;
  f.textComponent = &shown;
  f.placeholderComponent = &ph;
  // The content type and the limit are set before the first value, so that value is already
  // handled under the field's own rules.
  f.contentType = type;
  f.characterLimit = limit;
  f.clipboard = [] {
    return std::string(sf::Clipboard::getString().toUtf8().begin(), sf::Clipboard::getString().toUtf8().end());
  };
  f.SetText(value, false);
  f.Refresh();
  return f;
}

}  // namespace

Gallery::Gallery() {
  // The canvas keeps a pointer to the gallery's own font member, so a Gallery must not be copied
  // or moved after construction.
  canvas.fonts = &fonts;
}

// Fonts are the one thing it cannot do without: it returns false when they fail to load. Missing
// icons only give a warning, and BuildIconPanel then shows a message where they would be.
bool Gallery::Load(const std::filesystem::path& contentDir, const std::filesystem::path& iconDir) {
  if (!fonts.LoadSystemFonts()) return false;
  if (!art.LoadIcons(iconDir))
    spdlog::warn("gallery: icons not installed at {} (run scripts/setup-deps)", iconDir.string());
  art.LoadCatalog(contentDir / "art" / "sprites.json");
  // The world is built once here and survives a turn of the screen; only the widgets are built
  // again.
  BuildWorld();
  BuildWidgets();
  return true;
}

// A square screen counts as landscape. The height-to-width ratio is a whole-number division: 1600
// by 900 gives 1 and a match of 0.5, while 2160 by 1080 gives 2 and 0.45.
void Gallery::SetScreenSize(Vec2 pixels) {
  const bool wasPortrait = portrait;
  screen = pixels;
  portrait = pixels.x < pixels.y;
  canvas.SetScreenSize(pixels);
  // Tall phones get a little more height in the scale, as the screens will.
  canvas.matchWidthOrHeight = (portrait && int(pixels.y) / std::max(1, int(pixels.x)) >= 2) ? 0.45f : 0.5f;
  // Cell sizes and stacking are fixed while building, so a turned screen needs new widgets. A
  // resize that keeps the orientation is handled by layout alone.
  if (wasPortrait != portrait) BuildWidgets();
}

// The gallery is a list of panels, each a list of cells that show one kind of widget in its states.
void Gallery::BuildWidgets() {
  // The slots point at widgets that are destroyed here, so the list is emptied at once and filled
  // again by BuildEffectPanel. Skipping that would leave PlaceCameras with dead pointers.
  canvas.DestroyChildren();
  viewportSlots.clear();
  BuildHeader();
  Widget& root = BuildContent();
  Widget& grid = BuildWidgetPanel(root);
  AddButtonCells(grid);
  AddToggleCells(grid);
  AddInputCells(grid);
  AddFillCells(grid);
  AddFrameCells(grid);
  AddTextCells(grid);
  // The side column has to exist before its two panels. In portrait it is the root itself, and the
  // panels follow the widgets.
  Widget& side = SideColumn(root);
  BuildIconPanel(side);
  BuildEffectPanel(side);
  canvas.MarkDirty();
}

void Gallery::BuildHeader() {
  Widget& header = canvas.Add<Widget>("Header");
  header.rect.anchorMin = {0, 1};
  // The header spans the full width and hangs from the top edge by its pivot, 84 units high.
  header.rect.anchorMax = {1, 1};
  header.rect.pivot = {0.5f, 1};
  header.rect.sizeDelta = {0, 84};
  Text& title = AddText(header, "Cryptmoor  ·  Крипта", 52, GOLD, FontFace::Title, TextAlign::Left);
  title.rect = RectTransform::Stretch(32, 0, 32, 8);
  Text& sub = AddText(header, "gallery of widgets, icons, materials and effects", 22, MUTED, FontFace::Body,
                      TextAlign::Right);
  sub.rect = RectTransform::Stretch(32, 0, 32, 8);
  // Title and subtitle share one rectangle and differ only in alignment, so on a narrow screen
  // they would run into each other.
  sub.active = !portrait;
}

Widget& Gallery::BuildContent() {
  // The orientation is passed as the direction of the group: a column in portrait, a row in
  // landscape.
  auto& root = canvas.Add<BoxLayoutGroup>("Content", portrait);
  // The top inset of 92 is the header's 84 and a gap of 8.
  root.rect = RectTransform::Stretch(20, 20, 20, 92);
  root.spacing = 18;
  // Children are stretched across the stacking direction only: full height side by side in
  // landscape, full width stacked in portrait.
  root.childForceExpandHeight = !portrait;
  root.childForceExpandWidth = portrait;
  content = &root;
  return root;
}

Widget& Gallery::BuildWidgetPanel(Widget& root) {
  const float cellW = portrait ? 236 : 250, cellH = portrait ? 140 : 192;
  // In landscape the width is fixed: 1088 less the body's insets of 48 leaves 1040, enough for
  // four cells of 250 with three gaps of 12, which is 1036. In portrait the height is fixed for
  // four rows: 4 times 152 plus 90 is 698. Sixteen cells fill that grid, so another one needs new
  // numbers.
  Widget& wbody = Panel(root, "Widgets", portrait ? 0 : 1088, portrait ? 4 * (cellH + 12) + 90 : 0);
  // Panel returned the body, so its parent is the framed panel itself.
  widgetPanel = wbody.Parent();
  auto& grid = wbody.Add<GridLayoutGroup>("Grid");
  grid.rect = RectTransform::Stretch();
  grid.cellSize = {cellW, cellH};
  grid.spacing = {12, 12};
  grid.childAlignment = ChildAlignment::UpperCenter;
  return grid;
}

// Buttons in their four states, the ember call to action and icon buttons.
void Gallery::AddButtonCells(Widget& grid) {
  {  // buttons in their four states
    Widget& b = Cell(grid, "Button states");
    auto& g = b.Add<GridLayoutGroup>("States");
    g.rect = RectTransform::Stretch();
    g.cellSize = {100, 46};
    g.spacing = {6, 8};
    g.childAlignment = ChildAlignment::MiddleCenter;
    Button& normal = AddButton(g, "Normal", "ui/button", 17);
    Button& hover = AddButton(g, "Hover", "ui/button", 17);
    Button& pressed = AddButton(g, "Pressed", "ui/button", 17);
    Button& disabled = AddButton(g, "Disabled", "ui/button", 17);
    (void)normal;
    // The states are made by sending the buttons the same events a pointer would. No leave or
    // release follows, so they stay hovered and pressed. The pressed one is entered first, as with
    // a real pointer.
    PointerEvent e;
    hover.OnPointerEnter(e);
    pressed.OnPointerEnter(e);
    pressed.OnPointerDown(e);
    disabled.SetInteractable(false);
  }
  {  // the interactive things stand out: an ember call to action and icon buttons
    Widget& b = Cell(grid, "Primary and icon buttons");
    Widget& col = Row(b, true, 8);
    Button& go = AddButton(col, "Enter the crypt", "ui/button-primary", 20);
    // The value of the tween is ignored; the click only keeps the canvas redrawing for 0.6
    // seconds.
    go.AddListener([this] { time.tweens.Value(0, 1, 0.6f, [this](float) { canvas.MarkDirty(); }); });
    auto& icons = static_cast<BoxLayoutGroup&>(Row(col, false, 8));
    for (const char* id : {"ui/settings", "ui/inventory", "ui/skills", "ui/wait"}) {
      // Put together by hand instead of with AddButton, because a picture takes the place of the
      // label. The icon takes no hits, so the button under it gets them.
      Button& ib = icons.Add<Button>("IconButton");
      Image& face = AddImage(ib, "ui/button");
      ib.targetGraphic = &face;
      Image& icon = AddImage(ib, id, Color::White(), ImageType::Simple);
      icon.preserveAspect = true;
      icon.raycastTarget = false;
      icon.rect = RectTransform::Stretch(6, 4, 6, 4);
      ib.Refresh();
    }
  }
}

// Check boxes, and tabs as an exclusive toggle group.
void Gallery::AddToggleCells(Widget& grid) {
  {  // toggles
    Widget& b = Cell(grid, "Toggles");
    Widget& col = Row(b, true, 6);
    int i = 0;
    for (auto [label, on] : {std::pair{"Sound", true}, std::pair{"Music", false}, std::pair{"Blur (locked)", true}}) {
      Toggle& t = col.Add<Toggle>("Toggle");
      Image& box = AddImage(t, "ui/toggle-box");
      // The box is 30 units wide at the left edge, and the label starts at 40, which leaves a gap
      // of 10.
      box.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {30, 30});
      t.targetGraphic = &box;
      Image& check = AddImage(box, "check-mark", GOLD, ImageType::Simple);
      check.rect = RectTransform::Stretch(3, 3, 3, 3);
      check.raycastTarget = false;
      // The check mark is the graphic that goes with the on state. It is hidden before SetIsOn so
      // that it starts from off whatever the value.
      t.graphic = &check;
      Text& l = AddText(t, label, 19, INK, FontFace::Body, TextAlign::Left);
      l.rect = RectTransform::Stretch(40, 0, 0, 0);
      check.active = false;
      t.SetIsOn(on, false);
      // The counter picks the third entry, the one whose label says it is locked.
      if (i++ == 2) t.SetInteractable(false);
      t.Refresh();
    }
  }
  {  // tabs: an exclusive toggle group
    Widget& b = Cell(grid, "Tabs (toggle group)");
    auto& row = static_cast<BoxLayoutGroup&>(Row(b, false, 4));
    row.childForceExpandHeight = false;
    row.childAlignment = ChildAlignment::MiddleCenter;
    int i = 0;
    for (const char* label : {"Casual", "Regular", "Extreme"}) {
      Toggle& t = row.Add<Toggle>("Tab");
      t.layout.preferredHeight = 52;
      Image& face = AddImage(t, "ui/tab", Color{0.75f, 0.7f, 0.66f, 1});
      t.targetGraphic = &face;
      // The lit copy lies over the dull face and is the toggle's on graphic, so the chosen tab is
      // the one where it shows.
      Image& lit = AddImage(t, "ui/tab", Color::Rgb8(255, 190, 120));
      lit.raycastTarget = false;
      lit.active = false;
      t.graphic = &lit;
      AddText(t, label, 16, INK).style.bold = true;
      // A tab joins the group before one of them is switched on, so the group knows of the choice.
      // The counter picks the second, Regular. The group is a member of the gallery, not of the
      // widget tree.
      t.SetGroup(&tabs);
      if (i++ == 1) t.SetIsOn(true, false);
      t.Refresh();
    }
  }
}

// Text fields: one focused, one empty with its hint, a password with a limit.
void Gallery::AddInputCells(Widget& grid) {
  {
    Widget& b = Cell(grid, "Input: focused, empty");
    Widget& col = Row(b, true, 10);
    InputField& name = AddField(col, "Adventurer", ContentType::Standard, 16, "Nickname…");
    AddField(col, "", ContentType::Standard, 16, "Nickname…");
    // The focus is given again at every build, because a rebuild replaces the field that had it.
    canvas.events.SetFocus(&name);
  }
  {
    Widget& b = Cell(grid, "Password, 12 max");
    Widget& col = Row(b, true, 10);
    // The sample is eight characters long, so four more can be typed before the limit of 12.
    AddField(col, "hunter22", ContentType::Password, 12, "Password");
    // Rich text is switched off here, otherwise the tag in the sentence would be read as markup
    // instead of shown.
    AddText(col, "Typed text is never read as tags: <b>", 15, MUTED).style.richText = false;
  }
}

// Landscape puts the icons and the effects in a column beside the widgets; portrait stacks everything.
Widget& Gallery::SideColumn(Widget& root) {
  // Portrait returns the root unchanged, so callers can add to the result without asking which way
  // the screen is turned.
  Widget* side = &root;
  if (!portrait) {
    auto& column = root.Add<BoxLayoutGroup>("Side", true);
    column.spacing = 18;
    column.childForceExpandWidth = true;
    // The widget panel has a fixed width in landscape, so this column takes the rest of the row.
    column.layout.flexibleWidth = 1;
    side = &column;
  }
  return *side;
}

void Gallery::BuildIconPanel(Widget& side) {
  // Icons the content uses
  Widget& ibody = Panel(side, "Icons", 0, portrait ? 420 : 430);
  iconPanel = ibody.Parent();
  auto& igrid = ibody.Add<GridLayoutGroup>("Icons");
  igrid.rect = RectTransform::Stretch();
  igrid.cellSize = {portrait ? 54.0f : 48.0f, portrait ? 54.0f : 48.0f};
  igrid.spacing = {5, 5};
  igrid.childAlignment = ChildAlignment::UpperCenter;
  // One picture is made for each entry of the art catalog, named by its id, so new art appears
  // here without a change to this code.
  if (art.Icons().Loaded()) {
    for (auto& [id, look] : art.Catalog().All()) {
      Image& icon = igrid.Add<Image>(id, id);
      icon.preserveAspect = true;
    }
  } else {
    AddText(ibody, "Icons are not installed: run scripts/setup-deps", 24, EMBER);
  }
}

void Gallery::BuildEffectPanel(Widget& side) {
  // Materials and full-screen effects: frames the world cameras draw into
  Widget& ebody = Panel(side, "Materials and effects", 0, portrait ? 0 : 0);
  effectPanel = ebody.Parent();
  Widget& ecol = Row(ebody, true, 10);
  auto& views = ecol.Add<GridLayoutGroup>("Views");
  // The views and the materials slot share the spare height two to one, after the button row has
  // had its 48.
  views.layout.flexibleHeight = 2;
  views.cellSize = portrait ? Vec2{508, 190} : Vec2{372, 128};
  views.spacing = {10, 10};
  // Two columns for four slots make two rows, whatever the width of the panel.
  views.constraint = GridConstraint::FixedColumnCount;
  views.constraintCount = 2;
  views.childAlignment = ChildAlignment::UpperCenter;
  for (const char* name : {"Blur", "Grayscale", "Twirl", "Vignette"}) {
    Image& slot = views.Add<Image>(name, "ui/slot");
    slot.type = ImageType::Sliced;
    // The slot is only a frame. Its place on the screen tells PlaceCameras where the camera of the
    // same name should draw.
    slot.fillCenter = false;
    slot.borderScale = 0.5f;
    // The order in this list is what PlaceCameras relies on: the four effects first, then the
    // materials as fifth.
    viewportSlots.push_back(&slot);
  }
  Image& matSlot = ecol.Add<Image>("Materials", "ui/slot");
  matSlot.type = ImageType::Sliced;
  matSlot.fillCenter = false;
  matSlot.borderScale = 0.5f;
  matSlot.layout.flexibleHeight = 1;
  viewportSlots.push_back(&matSlot);
  auto& buttons = static_cast<BoxLayoutGroup&>(Row(ecol, false, 10));
  buttons.layout.preferredHeight = 48;
  buttons.childForceExpandHeight = true;
  Button& shake = AddButton(buttons, "Shake (hard)", "ui/button-primary", 18);
  shake.AddListener([this] {
    // Every camera shakes, the one behind the interface included.
    for (auto& cam : scene.cameras) cam->shake.ShakeOnce({12, 5, 0.5f, 1.0f, {1, 0.8f}, 0.1f});
  });
  Button& dissolve = AddButton(buttons, "Dissolve and return", "ui/button", 18);
  dissolve.AddListener(
      [this] { time.tweens.Value(0, 1, 2.4f, [this](float v) { dissolveValue = v < 0.5f ? v * 2 : (1 - v) * 2; }); });
  Button& grey = AddButton(buttons, "Wobble", "ui/button", 18);
  grey.AddListener([this] {
    // Rounding down makes the drawing jump in whole phases from 0 to 12 instead of gliding. All
    // samples are visited, but only the doodle one is changed.
    time.tweens.Value(0, 12, 1.5f, [this](float v) {
      for (Node* n : materialNodes) {
        if (n->sprite && n->sprite->material.kind == MaterialKind::Doodle) n->sprite->material.phase = std::floor(v);
      }
    });
  });
}

// Fills the scene on two layers: the floor on one for the background camera, the effect rooms and
// materials on the other for the cameras in the slots. The layer masks keep the two from showing
// in each other's views.
void Gallery::BuildWorld() {
  const int level = scene.layers.Index("Level"), views = scene.layers.Index("Level UI");
  // The floor behind everything: stone rooms in the level grid, torchlight pooled here and there.
  Node& floor = scene.root.CreateChild("Floor");
  // The grid has 13 columns and 9 rows around the origin, 117 rooms. Tiles of 246 by 146 on steps
  // of 250 by 150 leave gaps of 4.
  for (int y = -4; y <= 4; ++y) {
    for (int x = -6; x <= 6; ++x) {
      Node& room = floor.CreateChild("Room");
      room.layer = level;
      room.position = {x * 250.0f, y * 150.0f};
      room.sprite = SpriteRenderer{};
      room.sprite->spriteId = "ui/room-tile";
      room.sprite->size = {246, 146};
      room.sprite->color = Color{0.55f, 0.5f, 0.46f, 1};
      // Scatters the torches in a fixed pattern: room (1, 1) gives 10 and gets one, room (1, 0)
      // gives 7 and does not. Negative sums work too, since a multiple of five leaves zero
      // whatever its sign.
      if ((x * 7 + y * 3) % 5 == 0) {
        Node& glow = room.CreateChild("Torch");
        glow.layer = level;
        // The glow is larger than its room and sorted above the tiles, so its light spills over
        // the neighbours.
        glow.sortingOrder = 5;
        glow.sprite = SpriteRenderer{};
        glow.sprite->spriteId = "ui/glow";
        glow.sprite->size = {420, 320};
        glow.sprite->color = Color{1.0f, 0.6f, 0.25f, 0.28f};
      }
    }
  }
  Camera& bg = scene.AddCamera("Background");
  bg.size = 420;
  bg.depth = 0;
  bg.cullingMask = 1u << level;
  bg.clearColor = Color::Rgb8(14, 10, 9);

  // Makes a sprite node on the views layer. A node left on the level layer would not be drawn by
  // the cameras below.
  auto sprite = [&](Node& parent, const std::string& id, Vec2 pos, Vec2 size, int order) -> Node& {
    Node& n = parent.CreateChild(id);
    n.layer = views;
    n.position = pos;
    n.sortingOrder = order;
    n.sprite = SpriteRenderer{};
    n.sprite->spriteId = id;
    n.sprite->size = size;
    return n;
  };
  auto label = [&](Node& parent, const std::string& s, Vec2 pos, float size) {
    Node& n = parent.CreateChild("Label");
    n.layer = views;
    n.position = pos;
    // The order of 200 is above any sprite in these rooms, so the name is never covered.
    n.sortingOrder = 200;
    n.text = TextMesh{};
    n.text->text = s;
    n.text->fontSize = size;
    n.text->style.color = INK;
    n.text->style.bold = true;
  };
  // One small room per full-screen effect, each seen by its own camera.
  const char* names[] = {"Blur", "Grayscale", "Twirl", "Vignette"};
  for (int i = 0; i < 4; ++i) {
    Node& room = scene.root.CreateChild(names[i]);
    // The rooms stand 1000 apart, starting at 10000, far beyond the floor and each other, so a
    // camera sees its own room alone.
    room.position = {10000.0f + i * 1000.0f, 0};
    Node& tile = sprite(room, "ui/room-tile", {0, 0}, {250, 150}, 0);
    tile.sprite->color = Color{0.8f, 0.74f, 0.68f, 1};
    Node& glow = sprite(room, "ui/glow", {-60, 10}, {260, 200}, 1);
    glow.sprite->color = Color{1.0f, 0.62f, 0.3f, 0.45f};
    Node& hero = sprite(room, "hero/warrior", {-50, -8}, {70, 70}, 10);
    hero.sprite->overlay = Material::Highlight();
    Node& enemy = sprite(room, "enemy/skeleton", {55, -8}, {64, 64}, 10);
    enemy.scale = {-1, 1};  // faces the hero
    sprite(room, "item/chest", {95, 40}, {36, 36}, 5);
    label(room, names[i], {0, 56}, 20);
    Camera& cam = scene.AddCamera(names[i]);
    cam.position = room.position;
    cam.size = 78;
    // The depths 10 to 13 lie between the background's 0 and the materials' 20, and BuildFrame
    // draws the views in that order.
    cam.depth = 10 + i;
    cam.cullingMask = 1u << views;
    cam.clearColor = Color::Rgb8(18, 13, 11);
    // Each camera gets exactly one effect, chosen by the index that also gives its name.
    if (i == 0) cam.effects.blur = 5;
    if (i == 1) cam.effects.grayscale = 1;
    if (i == 2) cam.effects.twirl = 220, cam.effects.twirlRadius = 0.6f;
    if (i == 3) cam.effects.vignette = 0.85f;
  }
  // The materials, side by side.
  Node& row = scene.root.CreateChild("Materials");
  // The row is moved up by 10000 where the effect rooms are moved sideways, so none of their
  // cameras can see it.
  row.position = {0, 10000};
  struct Sample {
    const char* id;
    const char* name;
    Material material;
  };
  const Sample samples[] = {{"enemy/goblin", "Colourful", Material{MaterialKind::Colourful, 0.35f, 0, 0, {}}},
                            {"enemy/goblin", "Grayscale", Material::Grayscale()},
                            {"hero/catgirl", "Highlight", Material::Highlight({1.0f, 0.85f, 0.4f, 1.0f}, 3)},
                            {"enemy/ghost", "Dissolve", Material::Dissolve(0.45f)},
                            {"enemy/troll", "Burn", Material::Burn(0.5f)},
                            {"enemy/slime", "Doodle", Material::Doodle(3, 2.0f)}};
  // Six samples at steps of 130 stand from -390 to 260. The loop leaves x at 390, where the mask
  // goes, so the seven are centred on the camera.
  float x = -390;
  for (const Sample& s : samples) {
    Node& n = sprite(row, s.id, {x, 12}, {92, 92}, 10);
    n.sprite->material = s.material;
    // These pointers are used by BuildFrame and the wobble button for as long as the gallery runs,
    // so the nodes must not be destroyed.
    materialNodes.push_back(&n);
    label(row, s.name, {x, -52}, 16);
    x += 130;
  }
  // A sprite mask: the hero is cut to the window of his cell.
  Node& maskNode = row.CreateChild("Mask");
  maskNode.position = {x, 12};
  // The window is 80 by 56 and the hero 96 square, so his edges are cut. The frame of 86 by 62
  // shows 3 units outside the window on each side; it is not masked, because only the hero asks
  // for it.
  maskNode.mask = SpriteMask{{80, 56}};
  Node& frame = sprite(maskNode, "ui/slot", {0, 0}, {86, 62}, 4);
  frame.sprite->color = Color{1, 1, 1, 0.8f};
  Node& masked = sprite(maskNode, "hero/goth", {0, -14}, {96, 96}, 10);
  masked.sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
  label(row, "Mask", {x, -52}, 16);
  Camera& mats = scene.AddCamera("Materials");
  mats.position = {0, 10000};
  mats.size = 76;
  mats.depth = 20;
  mats.cullingMask = 1u << views;
  mats.clearColor = Color::Rgb8(20, 15, 13);
}

// Fits each camera to the slot that shows it. It reads finished rectangles, so the layout has to
// be done first, and it divides by the screen size, which must not be zero.
void Gallery::PlaceCameras() {
  const float scale = canvas.Scale();
  auto place = [&](Camera& cam, Widget* slot, float inset) {
    const Rect r = slot->WorldRect();
    // Canvas units become pixels through the scale, then shares of the screen. At scale 1 on a
    // screen 1600 wide, a slot at 100 with inset 6 starts at 106 / 1600, or 0.06625.
    const float x = (r.x + inset) * scale, y = (r.y + inset) * scale;
    const float w = (r.w - 2 * inset) * scale, h = (r.h - 2 * inset) * scale;
    cam.viewport = {x / screen.x, y / screen.y, w / screen.x, h / screen.y};
    // A camera whose slot is hidden or at most 4 pixels wide or high is switched off, so it costs
    // no pass.
    cam.enabled = w > 4 && h > 4 && slot->ActiveInHierarchy();
  };
  // The names stand in the order in which BuildEffectPanel stores the slots; swapping two would
  // show an effect in the wrong frame.
  const char* names[] = {"Blur", "Grayscale", "Twirl", "Vignette", "Materials"};
  for (size_t i = 0; i < viewportSlots.size() && i < 5; ++i) {
    if (Camera* cam = scene.FindCamera(names[i])) place(*cam, viewportSlots[i], 6);
  }
  // The materials camera keeps the whole row in view whatever the slot's shape.
  if (Camera* mats = scene.FindCamera("Materials"); mats && viewportSlots.size() >= 5) {
    const Rect r = viewportSlots[4]->WorldRect();
    const float aspect = r.h > 0 ? r.w / r.h : 1;
    // The narrower the slot, the larger the size: an aspect of 2 gives 235, while one of 8 would
    // give 58.75 and is held at 76. The lower bound of 0.1 keeps the division finite.
    mats->size = std::max(76.0f, 470.0f / std::max(0.1f, aspect));
  }
  for (size_t i = 0; i < 4 && i < viewportSlots.size(); ++i) {
    if (Camera* cam = scene.FindCamera(names[i])) {
      const Rect r = viewportSlots[i]->WorldRect();
      const float aspect = r.h > 0 ? r.w / r.h : 1;
      // The same rule for the effect rooms: a square slot gives 135, and a slot of 372 by 128
      // would give about 46 and stays at 78.
      cam->size = std::max(78.0f, 135.0f / std::max(0.1f, aspect));
    }
  }
}

// Fills the list from back to front: the background, then the canvas, then the slot cameras, which
// therefore draw over the interface. The list is cleared first, so one can be used again for every
// frame.
void Gallery::BuildFrame(DrawList& out) {
  out.Clear();
  out.SetWhiteUv(atlas.WhiteUv());
  for (Node* n : materialNodes) {
    // The dissolve amount is taken over here on every frame, so whatever was set when the material
    // was built does not last.
    if (n->sprite && n->sprite->material.kind == MaterialKind::Dissolve) n->sprite->material.amount = dissolveValue;
  }
  // Layout comes before PlaceCameras, which would otherwise fit the cameras to the slots of the
  // last frame.
  canvas.Layout();
  PlaceCameras();
  if (Camera* bg = scene.FindCamera("Background")) renderer.BuildCamera(scene.root, *bg, screen, out);
  canvas.Draw(out, fonts, art);
  std::vector<Camera*> views;
  for (auto& c : scene.cameras) {
    if (c->enabled && c->name != "Background") views.push_back(c.get());
  }
  // The sort is stable, so cameras of equal depth keep the order in which they were added.
  std::stable_sort(views.begin(), views.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  for (Camera* c : views) renderer.BuildCamera(scene.root, *c, screen, out);
}

// The clock gathers real time and says how many whole ticks are due, which may be none. The count
// is returned so that the caller can hold it against its frame limit.
int Gallery::RunDueTicks(double realSeconds) {
  const int due = time.clock.AccumulateRealTime(realSeconds);
  for (int i = 0; i < due; ++i) Step();
  return due;
}

void Gallery::Step() {
  // Time moves first, so that the shakes below use the delta of this tick.
  time.Step();
  bool shaking = false;
  for (auto& c : scene.cameras) {
    // Asked before the update, so the tick in which a shake ends still marks the canvas, and the
    // picture is drawn once more at rest.
    shaking |= c->shake.Active();
    c->shake.Update(float(time.clock.DeltaTime()));
  }
  if (shaking || time.Animating()) canvas.MarkDirty();
  // Destroyed nodes are removed at the end, when nothing in this tick still walks over them.
  scene.CollectDestroyed();
}

// Tells the main loop whether to keep drawing and how long to sleep, so it must cover both the
// shakes and the tweens.
bool Gallery::Animating() const {
  for (auto& c : scene.cameras) {
    if (c->shake.Active()) return true;
  }
  return time.Animating();
}

namespace {
// A key without a match gives nothing and is not offered to the widgets. Only three letters are
// here, because ordinary typing arrives as text events.
std::optional<UiKey> MapKey(sf::Keyboard::Key k) {
  switch (k) {
    case sf::Keyboard::Tab: return UiKey::Tab;
    case sf::Keyboard::Enter: return UiKey::Enter;
    case sf::Keyboard::Escape: return UiKey::Escape;
    case sf::Keyboard::Space: return UiKey::Space;
    case sf::Keyboard::Backspace: return UiKey::Backspace;
    case sf::Keyboard::Delete: return UiKey::Delete;
    case sf::Keyboard::Left: return UiKey::Left;
    case sf::Keyboard::Right: return UiKey::Right;
    case sf::Keyboard::Up: return UiKey::Up;
    case sf::Keyboard::Down: return UiKey::Down;
    case sf::Keyboard::Home: return UiKey::Home;
    case sf::Keyboard::End: return UiKey::End;
    case sf::Keyboard::A: return UiKey::A;
    case sf::Keyboard::C: return UiKey::C;
    case sf::Keyboard::V: return UiKey::V;
    default: return std::nullopt;
  }
}
}  // namespace

// Returns 0 after a normal end and 1 when loading, the window, the off-screen target or the
// writing of the screenshot fails.
int RunGallery(const AppOptions& options) {
  Gallery gallery;
  const std::filesystem::path iconDir = IconSet::DefaultDirectory();
  if (!gallery.Load(ContentDir(), iconDir)) return 1;
  sf::Vector2u size = options.portrait ? sf::Vector2u(900, 1600) : sf::Vector2u(1600, 900);
  DrawList list;

  if (options.headless) {
    // No window: build frames against the counting backend and say what a GPU would have been asked.
    CountingBackend counter;
    gallery.SetScreenSize({float(size.x), float(size.y)});
    // No frame limit means one frame here, since there is no window to close; a limit of 0 also
    // gives one.
    const long long frames = options.frames < 0 ? 1 : std::max(1LL, options.frames);
    for (long long i = 0; i < frames; ++i) {
      // Each frame is exactly one tick and no clock is read, so a headless run does not depend on
      // the speed of the machine.
      gallery.Step();
      gallery.BuildFrame(list);
      counter.Submit(list, gallery.Atlas());
    }
    spdlog::info("gallery: {} draw calls, {} vertices, {} passes, {} atlas pages", counter.drawCalls,
                 counter.vertices, counter.passes, gallery.Atlas().PageCount());
    return 0;
  }

  sf::RenderWindow window(sf::VideoMode(size.x, size.y), "Cryptmoor gallery", sf::Style::Default);
  if (!window.isOpen()) {
    spdlog::critical("Cannot open a window (is there a display?)");
    return 1;
  }
  // The window may not get the size it asked for, so the real one is used from here on.
  size = window.getSize();
  gallery.SetScreenSize({float(size.x), float(size.y)});
  // A screenshot is drawn off-screen so it does not depend on the window being visible.
  std::unique_ptr<sf::RenderTexture> shot;
  if (!options.screenshot.empty()) {
    shot = std::make_unique<sf::RenderTexture>();
    if (!shot->create(size.x, size.y)) return 1;
  }
  // The backend draws to one target for its whole life. The texture is declared before it and so
  // outlives it.
  SfmlBackend backend(shot ? static_cast<sf::RenderTarget&>(*shot) : static_cast<sf::RenderTarget&>(window));
  if (!backend.ShadersAvailable()) spdlog::warn("gallery: shaders unavailable, materials drawn plain");

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  long long ticks = 0;
  uint64_t drawnRevision = 0;
  // Starts true so that the first pass draws even if nothing has changed yet.
  bool exposed = true;
  Vec2 lastMouse;
  while (window.isOpen()) {
    sf::Event e;
    while (window.pollEvent(e)) {
      auto& ev = gallery.GetCanvas().events;
      switch (e.type) {
        case sf::Event::Closed: window.close(); break;
        case sf::Event::Resized:
          // A screenshot has a fixed size from the start, so a resized window must not change the
          // layout it is drawn with.
          if (shot) break;
          size = {e.size.width, e.size.height};
          window.setView(sf::View(sf::FloatRect(0, 0, float(size.x), float(size.y))));
          gallery.SetScreenSize({float(size.x), float(size.y)});
          exposed = true;
          break;
        case sf::Event::GainedFocus:
        case sf::Event::MouseEntered: exposed = true; break;
        case sf::Event::MouseMoved: {
          Vec2 p{float(e.mouseMove.x), float(e.mouseMove.y)};
          // The event carries the position and how far the pointer moved since the last one.
          ev.PointerMove({p, p - lastMouse});
          lastMouse = p;
          break;
        }
        case sf::Event::MouseButtonPressed:
          if (e.mouseButton.button == sf::Mouse::Left &&
              !ev.PointerDown({{float(e.mouseButton.x), float(e.mouseButton.y)}, {}, 0, 0})) {
            gallery.OnWorldTap();  // the interface did not take it: the world would
          }
          break;
        case sf::Event::MouseButtonReleased:
          if (e.mouseButton.button == sf::Mouse::Left)
            ev.PointerUp({{float(e.mouseButton.x), float(e.mouseButton.y)}, {}, 0, 0});
          break;
        case sf::Event::MouseWheelScrolled:
          ev.Scroll({float(e.mouseWheelScroll.x), float(e.mouseWheelScroll.y)}, {0, e.mouseWheelScroll.delta});
          break;
        case sf::Event::TouchBegan:
          // Fingers are numbered from 1, because 0 is the mouse; otherwise the first finger and
          // the mouse would be taken for one pointer.
          if (!ev.PointerDown({{float(e.touch.x), float(e.touch.y)}, {}, int(e.touch.finger) + 1, 0}))
            gallery.OnWorldTap();
          break;
        case sf::Event::TouchMoved:
          ev.PointerMove({{float(e.touch.x), float(e.touch.y)}, {}, int(e.touch.finger) + 1, 0});
          break;
        case sf::Event::TouchEnded:
          ev.PointerUp({{float(e.touch.x), float(e.touch.y)}, {}, int(e.touch.finger) + 1, 0});
          break;
        case sf::Event::KeyPressed: {
          auto key = MapKey(e.key.code);
          // The interface is asked first. Escape closes the window only when no widget had a use
          // for it.
          bool taken = key && ev.Key({*key, e.key.control, e.key.shift});
          if (!taken && e.key.code == sf::Keyboard::Escape) window.close();
          break;
        }
        case sf::Event::TextEntered:
          // Control characters below 32, such as the 8 of Backspace, and 127 for Delete are
          // dropped, since those keys already arrive through MapKey.
          if (e.text.unicode >= 32 && e.text.unicode != 127) ev.Text(static_cast<char32_t>(e.text.unicode));
          break;
        default: break;
      }
    }
    // A window closed by an event ends the loop before another frame is drawn to it.
    if (!window.isOpen()) break;

    auto now = Clock::now();
    ticks += gallery.RunDueTicks(std::chrono::duration<double>(now - last).count());
    last = now;
    // Ticks are counted, not drawn pictures. A negative limit never ends the loop, and a limit of
    // 0 ends it after the first pass.
    const bool framesDone = options.frames >= 0 && ticks >= options.frames;
    // Nothing is drawn while the picture would stay the same. The last pass of a limited run
    // always draws, so a screenshot shows its final state.
    if (exposed || gallery.Revision() != drawnRevision || gallery.Animating() || framesDone) {
      gallery.BuildFrame(list);
      if (shot) {
        shot->clear(sf::Color::Black);
        backend.Submit(list, gallery.Atlas());
        // The texture has to be finished with display() before it can be shown in the window or
        // copied to a file.
        shot->display();
        window.clear();
        window.draw(sf::Sprite(shot->getTexture()));
      } else {
        window.clear(sf::Color::Black);
        backend.Submit(list, gallery.Atlas());
      }
      window.display();
      // Remembered after the drawing, so a change made while building the frame does not by itself
      // cause another one.
      drawnRevision = gallery.Revision();
      exposed = false;
    }
    if (framesDone || QuitRequested()) {
      // The picture is written from the texture, on the way out of the loop, and a failed write
      // turns the result into 1.
      if (shot && !shot->getTexture().copyToImage().saveToFile(options.screenshot)) {
        spdlog::error("Screenshot: cannot write {}", options.screenshot);
        return 1;
      }
      break;
    }
    // Idle: look at the event queue a few dozen times a second and otherwise sleep.
    sf::sleep(sf::seconds(gallery.Animating() ? 1.0f / 120.0f : 1.0f / 30.0f));
  }
  return 0;
}

}  // namespace cryptmoor::app
