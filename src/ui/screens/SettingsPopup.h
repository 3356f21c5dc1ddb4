#pragma once
// The options popup. Its switches arrive with the settings screen's own issue; until then it says so and
// closes with its button or the back key.
#include "ui/screens/PopupView.h"

namespace cryptmoor {

class SettingsPopup : public PopupView {
 public:
  explicit SettingsPopup(ViewContext& context);

 protected:
  void Build(platform::Widget& root, bool portrait) override;
};

}  // namespace cryptmoor
