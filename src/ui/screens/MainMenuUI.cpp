/*
 * Builds the title menu and runs the floor behind it. Building keeps pointers to the Continue
 * button and the face of Play, which later data updates switch according to whether a save exists.
 * Showing the menu generates, rebuilds or reuses the background floor and starts the camera
 * drifting over it; hiding it stops the drift. The seed and the level state are kept together
 * between visits, since rebuilding the floor needs both.
 */
#include "ui/screens/MainMenuUI.h"

#include "core/actions/PlayerAction.h"
#include "core/content/ContentSet.h"
#include "core/data/LevelData.h"
#include "core/data/SaveLoad.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/CameraBehavior.h"
#include "level/Level.h"
#include "level/LevelInfo.h"
#include "platform/AppServices.h"
#include "platform/Random.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/screens/AchievementsPopup.h"
#include "ui/screens/GameMenuPopup.h"
#include "ui/screens/SettingsPopup.h"
#include "ui/screens/Theme.h"

#include <chrono>
#include <limits>

namespace cryptmoor {

using namespace platform;
using namespace theme;

MainMenuUI::MainMenuUI(ViewContext& context) : ScreenView(context, ScreenType::MainMenu) {
  showTime = 0.6f;
  showDelay = 0.0f;
  hideTime = 0.3f;
}

MainMenuUI::~MainMenuUI() = default;

void MainMenuUI::Build(Widget& root, bool portrait) {
  // A shade over the floor so the title and the buttons read on any room.
  Image& shade = AddImage(root, "ui/glow", platform::Color{0.03f, 0.02f, 0.02f, 0.78f}, ImageType::Simple);
  shade.rect = portrait ? RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1400, 1900})
                        : RectTransform::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1500, 1300});

  Widget& title = root.Add<Widget>("Title");
  title.rect = portrait ? RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -140}, {1000, 260})
                        : RectTransform::At({0.5f, 1}, {0.5f, 1}, {0, -90}, {1200, 230});
  Text& name = AddText(title, "CRYPTMOOR", portrait ? 150 : 150, GOLD, FontFace::Title);
  name.rect = RectTransform::Stretch(0, 70, 0, 0);
  name.autoSize = true;
  name.maxFontSize = 150;
  Text& tagline = AddTerm(title, "TITLE_TAGLINE", 36, MUTED);
  tagline.rect = RectTransform::Stretch(0, 0, 0, 170);

  // The buttons hang below the title and shrink towards their minimum when the window is short.
  auto& column = root.Add<BoxLayoutGroup>("Buttons", true);
  const ButtonKind kind = ButtonKindOf(ctx.game.Content(), "menu");
  // Portrait widens the buttons to at least 720 units: a kind 500 wide becomes 720, one 800 wide
  // stays 800. Landscape takes the kind's width as it is.
  const float width = portrait ? std::max(720.0f, kind.Width()) : kind.Width();
  column.rect.anchorMin = {0.5f, 0};
  column.rect.anchorMax = {0.5f, 1};
  column.rect.pivot = {0.5f, 1};
  // The column is anchored to both the bottom and the top, so its height follows the window. Its
  // top edge clears the title: in portrait the title ends 140 + 260 = 400 below the top and the
  // column starts at 440; in landscape 90 + 230 = 320 against 345.
  column.rect.SetOffsets({-width / 2, 70}, {width / 2, portrait ? -440.0f : -345.0f});
  column.spacing = portrait ? 22 : 14;
  column.childForceExpandWidth = true;
  column.childAlignment = ChildAlignment::UpperCenter;
  const float height = portrait ? 112 : 80;
  // Returns the button so that a caller can keep it or name it. The lambda captures Build's locals
  // by reference, so it must not outlive this call; the listeners it is given capture only the
  // menu itself.
  auto add = [&](const std::string& key, bool primary, std::function<void()> action) -> Button& {
    Button& b = AddButton(column, key, primary, kind);
    b.layout.preferredHeight = height;
    // Eight landscape buttons prefer 8 * 80 + 7 * 14 = 738 units, but a canvas 1080 high leaves
    // the column 1080 - 345 - 70 = 665. The minimum lets them shrink, down to 8 * 54 + 98 = 530 in
    // total.
    b.layout.minHeight = 54;
    b.AddListener(std::move(action));
    return b;
  };
  continueButton = &add("CONTINUE", true, [this] { ContinueGame(); });
  Button& play = add("PLAY", true, [this] { StartGame(); });
  // Null when the button's target graphic is not an Image; UpdateData then leaves the face alone.
  playFace = dynamic_cast<Image*>(play.targetGraphic);
  add("DAILY_CHALLENGE", false, [this] { manager->SetScreen(ScreenType::DailyChallenge, false); });
  add("HIGH_SCORES", false, [this] { manager->SetScreen(ScreenType::HighScores, false); }).name = "HighScores";
  add("ACHIEVEMENTS", false, [this] {
    if (ctx.achievements) ctx.achievements->Show(true);
  }).name = "Achievements";
  add("OPTIONS", false, [this] {
    if (ctx.settings) ctx.settings->Show(true);
  });
  add("CREDITS", false, [this] { manager->SetScreen(ScreenType::Credits, false); });
  add("EXIT", false, [this] {
    if (ctx.quit) ctx.quit();
  });

  Text& version = AddText(root, VersionText(), 24, MUTED, FontFace::Body, TextAlign::Right);
  version.rect = RectTransform::At({1, 0}, {1, 0}, {-28, 18}, {600, 40});
}

void MainMenuUI::UpdateData() {
  // Continue exists only while there is a run to continue, and then it is the one to press.
  const bool saved = SaveLoad::SaveExists();
  // Compared before writing, so the widget is marked dirty only when the save appears or
  // disappears.
  if (continueButton && continueButton->active != saved) {
    continueButton->active = saved;
    continueButton->MarkDirty();
  }
  if (playFace) {
    // With a save Play drops to the plain face, which leaves Continue as the highlighted choice;
    // without one Play takes the primary face.
    const std::string face = saved ? "ui/button" : "ui/button-primary";
    if (playFace->spriteId != face) {
      playFace->spriteId = face;
      playFace->MarkDirty();
    }
  }
}

void MainMenuUI::Show(bool isFading) {
  ScreenView::Show(isFading);
  ShowBackgroundFloor();
}

void MainMenuUI::Hide(bool isFading) {
  // Read before the base class hides the screen, which may clear the flag. Hiding a menu that was
  // not active leaves the camera's movement alone.
  const bool wasActive = active;
  ScreenView::Hide(isFading);
  if (wasActive) ctx.camera.StopAutoMove();
}

// Has three paths: the first visit generates a floor and keeps its state, a later visit rebuilds
// from that state if another level or none is loaded, and a floor that is still loaded is used as
// it stands. The camera is set up again in each case.
void MainMenuUI::ShowBackgroundFloor() {
  GameManager& game = ctx.game.Manager();
  ContentSet& content = ctx.game.Content();
  // Falls back to the test level's info when the content has no background level; with neither,
  // the menu shows without preparing a floor.
  LevelInfo* info = content.backgroundLevelInfo ? content.backgroundLevelInfo.get() : content.testLevelInfo.get();
  if (!info) return;
  // Laying the floor out draws from the game's generator: it gets its sequence back afterwards, so the
  // picture behind the menu never shifts a run.
  platform::RandomStateScope keep(ctx.game.random);
  if (!backgroundLevelData) {
    // The floor is only a picture: its seed comes from the clock, never from the run's generator.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The mask keeps the low 31 bits, so the seed fits an int32_t and cannot be negative:
    // 0x180000005 becomes 5.
    Random pick(static_cast<int32_t>(now & 0x7fffffff));
    // Kept in a member because the rebuild below must pass the same seed, both for the level and
    // for choosing its description.
    backgroundLevelSeed = pick.Range(1, std::numeric_limits<int32_t>::max());
    game.LoadTestLevel(info->number, backgroundLevelSeed, &info->Description(backgroundLevelSeed), false);
    if (Level* level = game.CurrentLevel()) {
      level->CreateSnapshot();
      // Taken after the snapshot is created. If no level was loaded this stays null, and the next
      // visit tries to generate one again.
      backgroundLevelData = level->GetState();
    }
  } else if (!game.CurrentLevel() || game.CurrentLevel()->GetState() != backgroundLevelData) {
    game.RebuildTestLevel(backgroundLevelData, info->Description(backgroundLevelSeed), backgroundLevelSeed);
  }
  Level* level = game.CurrentLevel();
  if (!level) return;
  CameraBehavior& camera = ctx.camera;
  // The lock from an earlier visit may still be on, so it is released before the zoom is changed
  // and set again after. StartGame and ContinueGame release it when they are pressed.
  camera.Unlock();
  camera.SetFarZoom(true, 0.7f);
  camera.Lock();
  camera.AutoMove(level->StartCell(), level->ExitCell(), false);
}

// Without a save this goes straight to the new game screen. With one, only the Yes button leads
// there; No has no action of its own.
void MainMenuUI::StartGame() {
  ctx.camera.Unlock();
  if (!SaveLoad::SaveExists()) {
    manager->SetScreen(ScreenType::NewGame, false);
    return;
  }
  manager->ShowDialog(ModalDialogDetails(Tr("MESSAGE_SAVE_EXISTS"),
                                         EventButtonDetails(Tr("YES"),
                                                            [this] {
                                                              // Checked when Yes is pressed, which happens after
                                                              // this method has returned.
                                                              if (manager)
                                                                manager->SetScreen(ScreenType::NewGame, false);
                                                            }),
                                         EventButtonDetails(Tr("NO")), false, true));
}

// Only queues the action; the screen is not changed here.
void MainMenuUI::ContinueGame() {
  ctx.camera.Unlock();
  ctx.game.actions.Enqueue(ActionNames::CONTINUE_GAME);
}

}  // namespace cryptmoor
