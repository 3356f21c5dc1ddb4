#pragma once
// The widget tree of one screen or popup: a root on its canvas layer, built for an orientation and rebuilt
// when that or the language changes, and the state's alpha, interactivity and activity copied onto the
// root's canvas group.
#include "platform/ui/Widget.h"

#include <functional>
#include <string>

namespace cryptmoor {

class ViewTree {
 public:
  using Builder = std::function<void(platform::Widget& root, bool portrait)>;

  ViewTree(platform::Widget& layer, const std::string& name);
  ~ViewTree();
  ViewTree(const ViewTree&) = delete;
  ViewTree& operator=(const ViewTree&) = delete;

  void Rebuild(bool portrait, const Builder& build);
  // Rebuilds for the orientation it has; false when it was never built.
  bool RebuildAgain(const Builder& build);
  // True when something visible changed.
  bool Mirror(bool active, const platform::CanvasGroup& wanted);
  platform::Widget& Root() { return *root; }
  bool Portrait() const { return portrait; }

 private:
  static void RefreshControls(platform::Widget& widget);

  platform::Widget* root = nullptr;
  bool portrait = false;
  bool built = false;
};

}  // namespace cryptmoor
