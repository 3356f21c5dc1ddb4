#pragma once
// The level screen. The floor itself is drawn by the interface's floor view behind it; this screen holds
// what sits over the map: the floor and turn, the hero's health, the level log, the menu and wait buttons,
// and the level's keys (the back key opens the game menu, Space waits a turn).
#include "ui/screens/ScreenView.h"

#include <array>
#include <string>

namespace cryptmoor {

namespace platform {
class Text;
}

class GameUI : public ScreenView {
 public:
  explicit GameUI(ViewContext& context);
  void Show(bool isFading) override;
  void Update(bool cancelPressed) override;
  void UpdateData() override;
  void HidePopups() override;
  void Refresh() override;
  bool ShowsWorld() const override { return true; }
  // F2: the heads-up display over the map.
  void ToggleHud() { hudShown = !hudShown; }
  bool HudShown() const { return hudShown; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  platform::Widget* hud = nullptr;
  platform::Text* floorText = nullptr;
  platform::Text* turnText = nullptr;
  platform::Text* healthText = nullptr;
  std::array<platform::Text*, 5> logLines{};
  bool hudShown = true;
};

}  // namespace cryptmoor
