/*
 * Draws the level's heads-up display and turns its keys into popups and queued actions. Build
 * creates the labels empty, and Refresh fills them from the game manager and the level console, so
 * all their content comes from there. Update reads the keys and depends on whether a popup is
 * open. The HUD flag is only stored when toggled and takes effect at the next Refresh.
 */
#include "ui/screens/GameUI.h"

#include "characters/Player.h"
#include "core/actions/PlayerAction.h"
#include "core/game/Game.h"
#include "core/game/GameManager.h"
#include "input/CameraBehavior.h"
#include "input/KeyBindings.h"
#include "platform/NumberFormat.h"
#include "platform/ui/BoxLayoutGroup.h"
#include "ui/UIManager.h"
#include "ui/screens/GameMenuPopup.h"
#include "ui/screens/InventoryPopup.h"
#include "ui/screens/Theme.h"

#include <cmath>

namespace cryptmoor {

using namespace platform;
using namespace theme;

GameUI::GameUI(ViewContext& context) : ScreenView(context, ScreenType::GameLevel) {
  showTime = 0.5f;
  showDelay = 0.0f;
  hideTime = 0.3f;
  hotkeys = {"Skip turn", "Inventory", "Skills tree", "Character", "Mining", "Menu"};
}

void GameUI::Build(Widget& root, bool portrait) {
  Widget& layer = root.Add<Widget>("Hud");
  layer.rect = RectTransform::Stretch();
  hud = &layer;

  Image& bar = AddImage(layer, "ui/panel", platform::Color{1, 1, 1, 0.92f});
  bar.raycastTarget = true;
  bar.rect = RectTransform::At({0, 1}, {0, 1}, {20, -20}, portrait ? Vec2{760, 150} : Vec2{760, 120});
  auto& row = bar.Add<BoxLayoutGroup>("Stats", false);
  row.rect = RectTransform::Stretch(28, 10, 28, 10);
  row.spacing = 24;
  row.childForceExpandWidth = true;
  floorText = &AddText(row, "", 34, GOLD, FontFace::Title);
  floorText->tooltipKey = "FLOOR";
  turnText = &AddText(row, "", 32, INK);
  turnText->tooltipKey = "TURN";
  healthText = &AddText(row, "", 32, platform::Color::Rgb8(232, 110, 96));
  healthText->tooltipKey = "MAXHEALTH";
  for (Text* t : {floorText, turnText, healthText}) {
    t->raycastTarget = true;
    const std::string key = t->tooltipKey;
    // The key is translated when the tooltip is asked for, so it follows the current language.
    t->tooltip = [key] { return TooltipText{Tr(key), {}, {}}; };
  }

  Widget& buttons = layer.Add<Widget>("Buttons");
  buttons.rect = RectTransform::At({1, 1}, {1, 1}, {-20, -20}, {250, 120});
  Button& wait = AddIconButton(buttons, "ui/wait", "SKIP_TURN", ctx.bindings.KeyLabel("Skip turn"));
  wait.rect = RectTransform::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {115, 115});
  wait.AddListener([this] { ctx.game.actions.Enqueue(ActionNames::SKIP_TURN); });
  // The button shows the key bound to "Cancel", since that is what opens this menu in Update; the
  // "Menu" binding opens the inventory.
  Button& menu = AddIconButton(buttons, "ui/menu", "LABEL_GAME_MENU", ctx.bindings.KeyLabel("Cancel"));
  menu.rect = RectTransform::At({1, 0.5f}, {1, 0.5f}, {0, 0}, {115, 115});
  menu.AddListener([this] {
    if (ctx.gameMenu) ctx.gameMenu->Show(true);
  });

  // The level log: the newest line last, at the bottom edge.
  Image& log = AddImage(layer, "", platform::Color{0.05f, 0.035f, 0.03f, 0.72f}, ImageType::Simple);
  log.rect = portrait ? RectTransform::At({0.5f, 0}, {0.5f, 0}, {0, 20}, {1040, 250})
                      : RectTransform::At({0, 0}, {0, 0}, {20, 20}, {900, 230});
  auto& lines = log.Add<BoxLayoutGroup>("Lines", true);
  lines.rect = RectTransform::Stretch(20, 12, 20, 12);
  lines.childForceExpandWidth = true;
  lines.childForceExpandHeight = true;
  for (auto& line : logLines) {
    line = &AddText(lines, "", portrait ? 30 : 27, INK, FontFace::Body, TextAlign::Left);
    line->wrap = false;
    line->autoSize = true;
    line->minFontSize = 14;
    line->maxFontSize = portrait ? 30 : 27;
  }
}

void GameUI::Show(bool isFading) {
  ScreenView::Show(isFading);
  ctx.camera.StopAutoMove();
}

void GameUI::UpdateData() {
  Refresh();
}

void GameUI::Refresh() {
  // Build makes all the labels together, so this one stands for the rest: before it has run there
  // is nothing to fill.
  if (!floorText) return;
  GameManager& game = ctx.game.Manager();
  // Compared with the layer itself, so a layer rebuilt while the HUD is off is hidden here too,
  // and it is marked dirty only on a change.
  if (hud && hud->active != hudShown) {
    hud->active = hudShown;
    hud->MarkDirty();
  }
  floorText->SetText(Tr("FLOOR") + " " + std::to_string(game.CurrentLevelNumber()) + "|" +
                     std::to_string(game.MaxLevel()));
  turnText->SetText(Tr("TURN") + " " + std::to_string(game.TurnNumber()));
  if (const Player* hero = game.GetPlayer()) {
    // Health is rounded up, so a hero with 0.3 left shows 1 and not 0, and anything below zero
    // shows 0. The maximum is cut to a whole number.
    healthText->SetText("♥ " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, hero->Health())))) + " / " +
                        std::to_string(static_cast<int>(hero->MaxHealth())));
  }
  // The log lines are the level console's, already in the current language.
  for (const auto& console : ctx.game.ui.Consoles()) {
    if (console->Type() != ConsoleType::Level) continue;
    const auto& shown = console->Lines();
    // Each label takes the console line of the same index, so Lines() must hold at least as many
    // entries as there are labels, which is five.
    for (size_t i = 0; i < logLines.size(); ++i) {
      logLines[i]->SetText(shown[i].field.text);
      const auto c = shown[i].color;
      const platform::Color color = platform::Color::Rgb8(c.r, c.g, c.b, c.a);
      // The colour is written only when it differs, which avoids marking five labels dirty on each
      // refresh.
      if (!(logLines[i]->style.color == color)) {
        logLines[i]->style.color = color;
        logLines[i]->MarkDirty();
      }
    }
    // Only the first level console is shown.
    break;
  }
}

void GameUI::HidePopups() {
  if (ctx.inventory) ctx.inventory->Hide(false);
}

void GameUI::Update(bool cancelPressed) {
  if (!manager) return;
  // Both bindings do the same thing: open the inventory, or close it when it is open.
  const bool inventoryKey = ctx.input.WasPressed("Inventory") || ctx.input.WasPressed("Menu");
  if (manager->activePopupsNum != 0) {
    // The key that opened a popup closes it again.
    if (inventoryKey && ctx.inventory && ctx.inventory->IsOpen()) ctx.inventory->Hide(true);
    // While any popup is open the level's own keys are ignored, so a turn cannot be skipped behind
    // it.
    return;
  }
  // Only the first input of a tick counts.
  if (cancelPressed) {
    if (ctx.gameMenu) ctx.gameMenu->Show(true);
  } else if (inventoryKey) {
    if (ctx.inventory) ctx.inventory->Show(true);
  } else if (ctx.input.WasPressed("Skip turn")) {
    ctx.game.actions.Enqueue(ActionNames::SKIP_TURN);
  }
}

}  // namespace cryptmoor
