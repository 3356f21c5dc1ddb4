/*
 * Drives the UI manager with stub screens and popups on a stepped clock, checking which screen,
 * popup or dialog is active and who gets the back key. Showing and hiding start fades that advance
 * as the clock is stepped, so a screen being left stays active until its fade is over. Dialogs
 * appear on the step after ShowDialog, and closed ones stay in the list until CollectClosed.
 * Popups and cancellable dialogs share one count, and while it is above zero the back key goes to
 * them instead of the screen. Console routing, snapshots, settings and the static helpers are
 * checked too.
 */
#include "ui/UIManager.h"

#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace cryptmoor;

namespace {

class TestScreen : public UIScreen {
 public:
  explicit TestScreen(ScreenType t) : type(t) {}
  void UpdateLanguage() override {}
  // Counting the calls lets a test tell a refresh from a screen that was merely left as it was.
  void UpdateData() override { ++updates; }
  ScreenType GetScreenType() const override { return type; }
  ScreenType type;
  int updates = 0;
};

class TestPopup : public UIPopup {
 public:
  void UpdateLanguage() override {}
  void UpdateData() override {}
};

struct UITest : ::testing::Test {
  void SetUp() override {
    // Settings are read from these process-wide preferences, so each test starts with nothing
    // stored.
    platform::SetGlobalPreferences(platform::Preferences());
    platform::Localization loc;
    loc.AddLanguage("en", {{"MESSAGE_NOTE_1", "first"},
                           {"MESSAGE_NOTE_2", "second"},
                           {"MESSAGE_NOTE_3", "third"},
                           {"MESSAGE_FOUND_NOTE", "You found a note"},
                           {"CONTINUE", "Continue"},
                           {"TITLE_MODAL_DIALOG", "Crypt"},
                           {"A", "a"},
                           {"B", "b"},
                           {"C", "c"}});
    platform::SetGlobalLocalization(std::move(loc));
    ui.hooks.screenChanged = [this](ScreenType t) { changes.push_back(t); };
    // The manager owns the screens; these pointers are borrowed and last as long as ui. The cast
    // is sound because the object handed in is a TestScreen.
    menu = static_cast<TestScreen*>(&ui.AddScreen(std::make_unique<TestScreen>(ScreenType::MainMenu)));
    level = static_cast<TestScreen*>(&ui.AddScreen(std::make_unique<TestScreen>(ScreenType::GameLevel)));
    roulette = static_cast<TestScreen*>(&ui.AddScreen(std::make_unique<TestScreen>(ScreenType::Roulette)));
    credits = static_cast<TestScreen*>(&ui.AddScreen(std::make_unique<TestScreen>(ScreenType::Credits)));
    // Where the back key leads from the credits screen.
    credits->fallbackScreen = menu;
    ui.Start();
  }
  // Declared before ui, which is built on it: members are destroyed in reverse order, so the clock
  // outlives the manager.
  platform::TimeServices time;
  UIManager ui{time};
  TestScreen *menu, *level, *roulette, *credits;
  // Collects what screenChanged reports. The opening screen set by Start is not reported, so the
  // list begins with the first real switch.
  std::vector<ScreenType> changes;
};

}  // namespace

TEST_F(UITest, SetScreenSwitchesAndFades) {
  EXPECT_TRUE(menu->IsActive());
  EXPECT_EQ(menu->updates, 1);
  ui.SetScreen(ScreenType::GameLevel, true);
  EXPECT_EQ(ui.CurrentScreen(), ScreenType::GameLevel);
  EXPECT_EQ(ui.PreviousScreen(), ScreenType::MainMenu);
  EXPECT_TRUE(level->IsActive());
  EXPECT_FALSE(level->canvasGroup.alpha > 0.5f);  // fading in after its 0.2 s delay
  EXPECT_TRUE(menu->IsActive());                  // still fading out
  // Long enough for the 0.2 s delay and both fades to finish.
  time.StepSeconds(1.3);
  EXPECT_FLOAT_EQ(level->canvasGroup.alpha, 1.0f);
  EXPECT_FALSE(menu->IsActive());

  // The current screen again: shown again, data refreshed, no change reported.
  int before = level->updates;
  ui.SetScreen(ScreenType::GameLevel, false);
  EXPECT_EQ(level->updates, before + 1);
  // Two calls named the level screen, but just the first was a change, so there is one entry.
  EXPECT_EQ(changes, (std::vector<ScreenType>{ScreenType::GameLevel}));

  // The overload taking a plain integer must lead to the same switch as the enum.
  ui.SetScreen(static_cast<int>(ScreenType::Roulette));
  EXPECT_FALSE(ui.IsLevelSceneActive());
  ui.SetScreen(ScreenType::GameLevel, false);
  EXPECT_TRUE(ui.IsLevelSceneActive());
}

TEST_F(UITest, LeavingTheLevelScreenTakesTheMapMarkersDown) {
  LevelMapModes& modes = ui.MapModes();
  // Two hooks are enough: one places the cancel marker, the other gives the cells to mark, and no
  // marker is tapped here.
  modes.hooks.playerRoom = [] { return Cell(1, 1); };
  modes.hooks.revealLocations = [] { return std::vector<Cell>{Cell(1, 2)}; };
  ui.SetScreen(ScreenType::GameLevel, false);
  modes.ToggleRoomTransform(true, std::string("treasury"));
  ui.SetScreen(ScreenType::GameLevel, false);
  EXPECT_TRUE(modes.IsRoomTransform()) << "showing the level screen again is no leaving";
  ui.SetScreen(ScreenType::Roulette, false);
  EXPECT_FALSE(modes.IsRoomTransform());
  EXPECT_TRUE(modes.Markers().empty());
  EXPECT_FALSE(modes.CancelMarker().shown);
}

TEST_F(UITest, DialogButtonsWaitOutTheClickDelayAndCloseBeforeTheirAction) {
  std::vector<std::string> order;
  ModalDialog& dialog = ui.ShowDialog(ModalDialogDetails(
      "Sleep here?", EventButtonDetails("Yes", [&] { order.push_back(ui.TopDialog() ? "open" : "closed"); }),
      EventButtonDetails("No"), false, false));
  EXPECT_FALSE(dialog.IsActive());  // shown at the end of the frame
  time.Step();
  ASSERT_TRUE(dialog.IsActive());
  EXPECT_EQ(dialog.title, "Crypt");
  EXPECT_TRUE(dialog.Buttons()[0].visible);
  EXPECT_TRUE(dialog.Buttons()[1].visible);
  EXPECT_FALSE(dialog.Buttons()[2].visible);
  EXPECT_FALSE(dialog.PressButton(0));  // too soon
  time.StepSeconds(0.3);
  // Still refused 0.3 s after the dialog appeared and accepted after 0.1 s more, so the delay ends
  // between the two.
  EXPECT_FALSE(dialog.PressButton(0));
  time.StepSeconds(0.1);
  EXPECT_TRUE(dialog.PressButton(0));
  EXPECT_EQ(order, std::vector<std::string>{"closed"});
  // The dialog is destroyed here, so the reference taken above must not be used from this point
  // on.
  ui.CollectClosed();
  EXPECT_TRUE(ui.Dialogs().empty());
}

TEST_F(UITest, BackKeyGoesToPopupsAndCancellableDialogsFirst) {
  ui.SetScreen(ScreenType::Credits, false);
  // A dialog without cancel permission is not counted: the screen under it takes the back key.
  ModalDialog& stuck = ui.ShowDialog(ModalDialogDetails("?", EventButtonDetails("Ok"), false, false));
  time.Step();
  EXPECT_EQ(ui.activePopupsNum, 0);
  // The second argument is the back key. The count is zero, so the key goes to the credits screen,
  // which falls back to the menu.
  ui.Update(1 / 60.0f, true);
  EXPECT_EQ(ui.CurrentScreen(), ScreenType::MainMenu);
  EXPECT_TRUE(stuck.IsActive());

  ui.SetScreen(ScreenType::Credits, false);
  auto& popup = ui.AddPopup(std::make_unique<TestPopup>());
  popup.Show(false);
  EXPECT_EQ(ui.activePopupsNum, 1);
  ui.Update(1 / 60.0f, true);
  EXPECT_FALSE(popup.IsActive());
  EXPECT_EQ(ui.activePopupsNum, 0);
  EXPECT_EQ(ui.CurrentScreen(), ScreenType::Credits);  // the key was spent on the popup
  popup.Hide(false);                                   // hiding twice never drives the count negative
  EXPECT_EQ(ui.activePopupsNum, 0);
}

TEST_F(UITest, APopupReopenedWhileFadingOutComesBackFromWhereItWas) {
  auto& popup = ui.AddPopup(std::make_unique<TestPopup>());
  popup.Show(false);
  popup.Hide(true);
  time.StepTicks(12);  // 0.2 s into the 0.7 s fade-out
  const float faded = popup.canvasGroup.alpha;
  EXPECT_GT(faded, 0.0f);
  EXPECT_LT(faded, 1.0f);
  // A popup that is fading out is still drawn but no longer counts as open, and its place in the
  // count is given up when the hiding starts.
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(ui.activePopupsNum, 0);
  popup.Show(true);
  // Starting the fade-in from 0 or from 1 would make the popup jump, so it must go on from the
  // alpha it had reached.
  EXPECT_FLOAT_EQ(popup.canvasGroup.alpha, faded);
  EXPECT_EQ(ui.activePopupsNum, 1);
  time.StepTicks(120);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_FLOAT_EQ(popup.canvasGroup.alpha, 1.0f);
  // Hidden again, it closes for good and its count goes with it once.
  popup.Hide(true);
  // One second at 60 ticks a second, longer than the 0.7 s fade.
  time.StepTicks(60);
  EXPECT_FALSE(popup.IsActive());
  EXPECT_EQ(ui.activePopupsNum, 0);
}

TEST_F(UITest, ClosingEveryDialogFreesThemAtTheFramesEnd) {
  ui.ShowDialog(ModalDialogDetails("one", EventButtonDetails("Ok"), false, false));
  ui.ShowDialog(ModalDialogDetails("two", EventButtonDetails("Ok"), false, true));
  time.Step();
  ASSERT_EQ(ui.Dialogs().size(), 2u);
  // Both dialogs are up, but only the second may be cancelled, so the count is one.
  EXPECT_EQ(ui.activePopupsNum, 1);
  ui.CloseDialogs();
  EXPECT_EQ(ui.TopDialog(), nullptr);
  EXPECT_EQ(ui.activePopupsNum, 0);
  ui.CollectClosed();
  EXPECT_TRUE(ui.Dialogs().empty());
}

TEST_F(UITest, RandomNotePicksAnExistingNote) {
  // MESSAGE_FOUND_NOTE is the heading, not a note, and must not be counted.
  EXPECT_EQ(ui.NotesCount(), 3);
  std::set<std::string> seen;
  // Forty seeds make a gap unlikely: with even picks, the chance that some note never comes up is
  // about 3 in ten million.
  for (int seed = 0; seed < 40; ++seed) {
    platform::Random random(seed);
    ui.ShowRandomNote(random);
    time.Step();
    ModalDialog* d = ui.TopDialog();
    ASSERT_NE(d, nullptr);
    // The text is copied now because the dialog is freed by CollectClosed at the end of each
    // round.
    seen.insert(d->questionText);
    EXPECT_EQ(d->Buttons()[0].title, "Continue");
    // Cancelling is accepted one step after the dialog appears, without the delay that holds back
    // its buttons.
    EXPECT_TRUE(d->PressCancel());
    ui.CollectClosed();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"You found a note:\n\"first\"", "You found a note:\n\"second\"",
                                         "You found a note:\n\"third\""}));
}

TEST_F(UITest, ConsoleRoutingAndSnapshot) {
  GameConsole& levelShown = ui.AddConsole(ConsoleType::Level);
  GameConsole& levelHidden = ui.AddConsole(ConsoleType::Level);
  GameConsole& battle = ui.AddConsole(ConsoleType::Battle);
  levelHidden.activeInScene = false;
  ui.WriteConsole("A", 0);                      // every active console, any type
  ui.WriteConsole(ConsoleType::Level, "B", 0);  // every Level console, hidden or not
  ui.WriteConsole(ConsoleType::Battle, ConsoleMessage("C"), 0);
  // The visible level console got A and B, the hidden one just B, and the battle console A and C.
  EXPECT_EQ(levelShown.Messages().size(), 2u);
  EXPECT_EQ(levelHidden.Messages().size(), 1u);
  EXPECT_EQ(battle.Messages().size(), 2u);

  levelShown.WriteMessage(ConsoleMessage("C"), 0);
  ui.CreateSnapshot();
  auto data = ui.GetState();
  ASSERT_EQ(data->consoleMessages.size(), 3u);
  EXPECT_EQ(data->consoleMessages[0].size(), 5u);
  // Each list has one slot per console line, so three messages leave two null slots.
  EXPECT_EQ(std::count(data->consoleMessages[0].begin(), data->consoleMessages[0].end(), nullptr), 2);

  platform::TimeServices otherTime;
  UIManager restored(otherTime);
  // Saved lists are matched to consoles by position, so these are added in the same order as in
  // the saved manager.
  for (ConsoleType t : {ConsoleType::Level, ConsoleType::Level, ConsoleType::Battle}) restored.AddConsole(t);
  restored.SetState(data);
  std::vector<std::string> keys;
  for (auto& m : restored.Consoles()[0]->Messages()) keys.push_back(m.message);
  // The empty slots must not come back as messages, so three keys are expected and not five.
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(restored.Consoles()[2]->Messages().size(), 2u);
  ui.ClearConsole(ConsoleType::Level);
  EXPECT_TRUE(levelShown.Messages().empty());
  EXPECT_EQ(battle.Messages().size(), 2u);
}

TEST_F(UITest, SettingsMovePacingAndStrips) {
  EXPECT_TRUE(ui.IsSettingActive(SettingType::ScaleUI));  // on while nothing is stored, whatever the default
  EXPECT_TRUE(ui.IsSettingActive(SettingType::MoveAnimation));
  platform::GlobalPreferences().SetInt("MoveAnimation", 0);
  platform::GlobalPreferences().SetInt("Fps", 2);
  // A stored 2 counts as on, so the test for on is not a comparison with 1.
  EXPECT_TRUE(ui.IsSettingActive(SettingType::Fps));
  ui.settings[1].devOnly = true;
  // Marking the entry as devOnly turns it off here although the stored value is still 2.
  EXPECT_FALSE(ui.IsSettingActive(SettingType::Fps));

  ui.OnPlayerMove();
  EXPECT_FALSE(ui.MoveAllowed());
  ui.Update(0.1f, false);
  EXPECT_FALSE(ui.MoveAllowed());
  // Frame times add up: 0.1 s after the move it is still blocked, and at 0.21 s the next one is
  // allowed.
  ui.Update(0.11f, false);
  EXPECT_TRUE(ui.MoveAllowed());

  ui.ToggleStrips(true, true);
  time.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(ui.StripsScaleY(), 1.0f);
  ui.ToggleStrips(false, false);
  // Without animation the scale takes its final value at once, so no time is stepped before the
  // check.
  EXPECT_FLOAT_EQ(ui.StripsScaleY(), 1.4f);
}

TEST(UIUtilities, RomanNumeralsAndCameraSizes) {
  // 1994 is built from M, CM, XC and IV, which covers three of the subtractive pairs. Zero gives
  // an empty string, and 3999 is the largest value accepted before the range error.
  EXPECT_EQ(UIManager::ToRoman(1994), "MCMXCIV");
  EXPECT_EQ(UIManager::ToRoman(0), "");
  EXPECT_EQ(UIManager::ToRoman(3999), "MMMCMXCIX");
  EXPECT_THROW(UIManager::ToRoman(4000), std::out_of_range);
  EXPECT_THROW(UIManager::ToRoman(-1), std::out_of_range);
  // A light background gets dark text and a darker one gets white, so the text stays readable on
  // both.
  EXPECT_EQ(UIManager::AdjustTextColorToBackground(Color{255, 255, 200, 255}), (Color{40, 40, 40, 255}));
  EXPECT_EQ(UIManager::AdjustTextColorToBackground(Color{100, 100, 100, 255}), (Color{255, 255, 255, 255}));
  EXPECT_FLOAT_EQ(UIManager::ScaleCameraSizeToFullHD(60, 1920, 1080), 60);
  EXPECT_FLOAT_EQ(UIManager::ScaleCameraSizeToFullHD(60, 900, 1600), 50);
}
