#pragma once
// The level screen. The floor itself is drawn by the interface's floor view behind it; this screen holds
// what sits over the map (the heads-up display, `LevelHud`) and the level's keys: the back key opens the
// game menu, and the inventory, skill tree, character, mining and skip-turn keys do what their buttons do.
#include "ui/screens/LevelHud.h"
#include "ui/screens/ScreenView.h"

#include <array>
#include <memory>
#include <string>

namespace cryptmoor {

class LevelMapOverlay;

class GameUI : public ScreenView {
 public:
  explicit GameUI(ViewContext& context);
  ~GameUI() override;
  void Show(bool isFading) override;
  void Update(bool cancelPressed) override;
  void UpdateData() override;
  void HidePopups() override;
  void Refresh() override;
  bool ShowsWorld() const override { return true; }
  // F2: the heads-up display over the map.
  void ToggleHud() { hudShown = !hudShown; }
  bool HudShown() const { return hudShown; }
  LevelHud& Hud() { return levelHud; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  void OpenInventory();
  void OpenCharacter();
  void OpenSkills();
  void ToggleMining();
  void SkipTurn();
  void OpenMenu();

  LevelHud levelHud;
  platform::Widget* hud = nullptr;
  bool hudShown = true;
  // The rooms' card bars, the map markers and the room panel.
  std::unique_ptr<LevelMapOverlay> overlay;
};

}  // namespace cryptmoor
