#pragma once
// One full-screen line of story: a click anywhere, Enter or Space goes on. The run's wake-up slide goes
// on through the named action, so a recording replays it.
#include "ui/screens/ScreenView.h"

namespace cryptmoor {

namespace platform {
class Text;
}

class SlideScreen : public ScreenView {
 public:
  explicit SlideScreen(ViewContext& context);
  void Update(bool cancelPressed) override;
  void Refresh() override;
  void OnProceed();

 protected:
  void Build(platform::Widget& root, bool portrait) override;

 private:
  platform::Text* line = nullptr;
  bool proceeded = false;
};

}  // namespace cryptmoor
