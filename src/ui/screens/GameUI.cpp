#include "ui/screens/GameUI.h"

#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "input/CameraBehavior.h"
#include "input/KeyBindings.h"
#include "ui/ModalDialog.h"
#include "ui/UIManager.h"
#include "ui/screens/GameMenuPopup.h"
#include "ui/screens/InventoryPopup.h"
#include "ui/screens/LevelMapOverlay.h"
#include "ui/screens/PlayerStatsPopup.h"
#include "ui/screens/SkillsPopup.h"

namespace cryptmoor {

using namespace platform;

GameUI::GameUI(ViewContext& context)
    : ScreenView(context, ScreenType::GameLevel),
      levelHud(context,
               LevelHud::Actions{[this] { OpenInventory(); }, [this] { OpenCharacter(); }, [this] { OpenSkills(); },
                                 [this] { ToggleMining(); }, [this] { SkipTurn(); }, [this] { OpenMenu(); }}) {
  showTime = 0.5f;
  showDelay = 0.0f;
  hideTime = 0.3f;
  hotkeys = {"Skip turn", "Inventory", "Skills tree", "Character", "Mining", "Menu"};
}

GameUI::~GameUI() = default;

void GameUI::Build(Widget& root, bool portrait) {
  overlay = std::make_unique<LevelMapOverlay>(ctx, root, portrait);
  Widget& layer = root.Add<Widget>("Hud");
  layer.rect = RectTransform::Stretch();
  layer.active = hudShown;
  hud = &layer;
  levelHud.Build(layer, portrait);
  levelHud.Refresh(true);
}

void GameUI::Show(bool isFading) {
  ScreenView::Show(isFading);
  ctx.camera.StopAutoMove();
  // A screen just shown has no old values to ease from.
  levelHud.Refresh(true);
}

void GameUI::UpdateData() {
  levelHud.Refresh(false);
}

void GameUI::Refresh() {
  if (overlay) overlay->Refresh(hudShown);
  if (hud && hud->active != hudShown) {
    hud->active = hudShown;
    hud->MarkDirty();
  }
  levelHud.Refresh(false);
}

void GameUI::HidePopups() {
  if (ctx.inventory) ctx.inventory->Hide(false);
  if (ctx.playerStats) ctx.playerStats->Hide(false);
  if (ctx.skills) ctx.skills->Hide(false);
}

void GameUI::OpenInventory() {
  if (ctx.inventory) ctx.inventory->Show(true);
}

void GameUI::OpenCharacter() {
  if (ctx.playerStats) ctx.playerStats->Show(true);
}

void GameUI::OpenSkills() {
  if (ctx.skills) ctx.skills->Show(true);
}

void GameUI::ToggleMining() {
  if (levelHud.MineShown()) ctx.game.actions.Enqueue(ActionNames::TOGGLE_MINING);
}

void GameUI::SkipTurn() {
  ctx.game.actions.Enqueue(ActionNames::SKIP_TURN);
}

void GameUI::OpenMenu() {
  if (ctx.gameMenu) ctx.gameMenu->Show(true);
}

void GameUI::Update(bool cancelPressed) {
  if (!manager) return;
  // A question on screen is answered first: no key acts on the map behind it (a skipped turn under a
  // level-up would be a turn the player never chose).
  for (const auto& dialog : manager->Dialogs())
    if (!dialog->Destroyed() && dialog->IsActive()) return;
  const bool inventoryKey = ctx.input.WasPressed("Inventory") || ctx.input.WasPressed("Menu");
  const bool characterKey = ctx.input.WasPressed("Character");
  const bool skillsKey = ctx.input.WasPressed("Skills tree");
  if (manager->activePopupsNum != 0) {
    // The key that opened a popup closes it again.
    if (inventoryKey && ctx.inventory && ctx.inventory->IsOpen()) ctx.inventory->Hide(true);
    if (characterKey && ctx.playerStats && ctx.playerStats->IsOpen()) ctx.playerStats->Hide(true);
    if (skillsKey && ctx.skills && ctx.skills->IsOpen()) ctx.skills->Hide(true);
    return;
  }
  // Only the first input of a tick counts.
  if (cancelPressed) {
    if (overlay && overlay->Cancel()) return;
    OpenMenu();
  } else if (inventoryKey) {
    OpenInventory();
  } else if (skillsKey) {
    OpenSkills();
  } else if (characterKey) {
    OpenCharacter();
  } else if (ctx.input.WasPressed("Mining")) {
    ToggleMining();
  } else if (ctx.input.WasPressed("Skip turn")) {
    SkipTurn();
  }
}

}  // namespace cryptmoor
