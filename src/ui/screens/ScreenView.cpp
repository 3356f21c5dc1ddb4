#include "ui/screens/ScreenView.h"

#include "core/EnumNames.h"
#include "platform/ui/Canvas.h"

namespace cryptmoor {

ScreenView::ScreenView(ViewContext& context, ScreenType screenType) : ctx(context), type(screenType) {
  root = &ctx.screenLayer.Add<platform::Widget>(std::string(EnumName(screenType)));
  root->rect = platform::RectTransform::Stretch();
  root->group = platform::CanvasGroup{};
  root->active = false;
}

ScreenView::~ScreenView() {
  if (root) root->Detach();
}

void ScreenView::Rebuild(bool portraitIn) {
  portrait = portraitIn;
  built = true;
  root->DestroyChildren();
  Build(*root, portrait);
  root->MarkDirty();
}

void ScreenView::UpdateLanguage() {
  if (!built) return;
  Rebuild(portrait);
  UpdateData();
}

bool ScreenView::Sync(bool interfaceShown) {
  const bool shown = active && interfaceShown;
  platform::CanvasGroup wanted{canvasGroup.alpha, canvasGroup.interactable, canvasGroup.blocksRaycasts && shown};
  const bool changed = root->active != shown || root->group->alpha != wanted.alpha ||
                       root->group->interactable != wanted.interactable ||
                       root->group->blocksRaycasts != wanted.blocksRaycasts;
  if (!changed) return false;
  root->active = shown;
  root->group = wanted;
  root->MarkDirty();
  return true;
}

}  // namespace cryptmoor
