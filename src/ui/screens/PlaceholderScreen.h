#pragma once
// A screen whose own page comes later: its title, a line saying so, and the way back. In a run the back
// key opens the game menu, so the player can always save and leave.
#include "ui/screens/ScreenView.h"

#include <string>

namespace cryptmoor {

class PlaceholderScreen : public ScreenView {
 public:
  PlaceholderScreen(ViewContext& context, ScreenType type, std::string titleKey, bool inRun);
  void Update(bool cancelPressed) override;
  bool ShowsWorld() const override { return inRun; }

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  std::string titleKey;
  bool inRun;
};

}  // namespace cryptmoor
