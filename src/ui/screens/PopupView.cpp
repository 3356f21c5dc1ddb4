#include "ui/screens/PopupView.h"

namespace cryptmoor {

PopupView::PopupView(ViewContext& context, std::string popupName)
    : ctx(context), name(std::move(popupName)), tree(context.popupLayer, name) {}

PopupView::~PopupView() = default;

void PopupView::Rebuild(bool portrait) {
  tree.Rebuild(portrait, [this](platform::Widget& root, bool p) { Build(root, p); });
}

void PopupView::UpdateLanguage() {
  if (tree.RebuildAgain([this](platform::Widget& root, bool p) { Build(root, p); })) UpdateData();
}

bool PopupView::Sync() {
  // A popup fading out no longer takes clicks: what it covered is live again at once.
  const bool open = IsOpen();
  return tree.Mirror(active, {canvasGroup.alpha, open, open});
}

}  // namespace cryptmoor
