#pragma once
// The game menu over a run: continue, options, and save-and-quit (quit in a daily challenge). The run
// waits behind it; the back key closes it.
#include "ui/screens/PopupView.h"

namespace cryptmoor {

namespace platform {
class Text;
}

class GameMenuPopup : public PopupView {
 public:
  explicit GameMenuPopup(ViewContext& context);
  void UpdateData() override;
  void SaveAndQuit();

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  platform::Text* quitLabel = nullptr;
};

}  // namespace cryptmoor
