#include "ui/screens/ViewTree.h"

namespace cryptmoor {

ViewTree::ViewTree(platform::Widget& layer, const std::string& name) {
  root = &layer.Add<platform::Widget>(name);
  root->rect = platform::RectTransform::Stretch();
  root->group = platform::CanvasGroup{};
  root->active = false;
}

ViewTree::~ViewTree() {
  if (root) root->Detach();
}

void ViewTree::Rebuild(bool portraitIn, const Builder& build) {
  portrait = portraitIn;
  built = true;
  root->DestroyChildren();
  build(*root, portrait);
  root->MarkDirty();
}

bool ViewTree::RebuildAgain(const Builder& build) {
  if (!built) return false;
  Rebuild(portrait, build);
  return true;
}

bool ViewTree::Mirror(bool active, const platform::CanvasGroup& wanted) {
  const platform::CanvasGroup& group = *root->group;
  if (root->active == active && group.alpha == wanted.alpha && group.interactable == wanted.interactable &&
      group.blocksRaycasts == wanted.blocksRaycasts)
    return false;
  root->active = active;
  root->group = wanted;
  root->MarkDirty();
  return true;
}

}  // namespace cryptmoor
