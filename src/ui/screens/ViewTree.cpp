/*
 * Keeps one root widget on a layer, lets the view's builder fill it, and copies the view's state
 * onto it through Mirror. The root starts inactive, so nothing shows until Mirror activates it. A
 * rebuild replaces the children but leaves the root and its group as they were.
 */
#include "ui/screens/ViewTree.h"

#include "platform/ui/Selectable.h"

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

// The old children are destroyed before `build` runs, so a view must replace every widget pointer
// it kept from the last build.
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
  // Worked out before the assignments below: `group` refers to the root's own group, so afterwards
  // it would already equal `wanted`.
  const bool relit = wanted.interactable != group.interactable || root->active != active;
  root->active = active;
  root->group = wanted;
  // Controls took their tint while the tree was asleep (greyed out); they look live again with it.
  if (relit) RefreshControls(*root);
  root->MarkDirty();
  return true;
}

void ViewTree::RefreshControls(platform::Widget& widget) {
  if (auto* control = dynamic_cast<platform::SelectableWidget*>(&widget)) control->Refresh();
  for (const auto& child : widget.Children()) RefreshControls(*child);
}

}  // namespace cryptmoor
