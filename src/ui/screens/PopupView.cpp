#include "ui/screens/PopupView.h"

namespace cryptmoor {

PopupView::PopupView(ViewContext& context, std::string popupName) : ctx(context), name(std::move(popupName)) {
  root = &ctx.popupLayer.Add<platform::Widget>(name);
  root->rect = platform::RectTransform::Stretch();
  root->group = platform::CanvasGroup{};
  root->active = false;
}

PopupView::~PopupView() {
  if (root) root->Detach();
}

void PopupView::Rebuild(bool portraitIn) {
  portrait = portraitIn;
  built = true;
  root->DestroyChildren();
  Build(*root, portrait);
  root->MarkDirty();
}

void PopupView::UpdateLanguage() {
  if (!built) return;
  Rebuild(portrait);
  UpdateData();
}

bool PopupView::Sync() {
  // A popup fading out no longer takes clicks: what it covered is live again at once.
  const bool open = IsOpen();
  platform::CanvasGroup wanted{canvasGroup.alpha, open, open};
  const bool changed = root->active != active || root->group->alpha != wanted.alpha ||
                       root->group->interactable != wanted.interactable ||
                       root->group->blocksRaycasts != wanted.blocksRaycasts;
  if (!changed) return false;
  root->active = active;
  root->group = wanted;
  root->MarkDirty();
  return true;
}

}  // namespace cryptmoor
