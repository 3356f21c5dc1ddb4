#pragma once
// A popup of the drawn interface: the popup's state (UIPopup: fades, the counted back key) plus its widget
// tree on the popup layer, built and mirrored like a screen's.
#include "ui/UIPopup.h"
#include "ui/screens/ViewContext.h"
#include "ui/screens/ViewTree.h"

#include "platform/ui/Widget.h"

#include <string>

namespace cryptmoor {

class PopupView : public UIPopup {
 public:
  PopupView(ViewContext& context, std::string name);
  ~PopupView() override;

  std::string PopupType() const override { return name; }
  void UpdateLanguage() override;
  void UpdateData() override {}

  void Rebuild(bool portrait);
  platform::Widget& Root() { return tree.Root(); }
  bool Sync();
  virtual void Refresh() {}

 protected:
  virtual void Build(platform::Widget& root, bool portrait) = 0;
  ViewContext& ctx;

 private:
  std::string name;
  ViewTree tree;
};

}  // namespace cryptmoor
