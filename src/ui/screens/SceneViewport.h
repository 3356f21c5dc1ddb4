#pragma once
// A piece of the world seen through its own camera inside the interface, drawn where the widget sits in
// the tree (over the panels below it, under the widgets above it) and faded with its canvas group: the
// new-game screen's hero on its stage. The camera's viewport follows the widget's rectangle; the owner
// sets what it looks at (position, size, the layers it shows). The picture is cut to the widget's own
// rectangle only, so it does not belong inside a scroll view.
#include "platform/draw/Camera.h"
#include "platform/ui/Widget.h"

namespace cryptmoor {

namespace platform {
class Node;
class SceneRenderer;
}  // namespace platform

class SceneViewport : public platform::Widget {
 public:
  SceneViewport(platform::SceneRenderer& renderer, const platform::Node& world, std::string name = "Viewport");

  void Draw(platform::UiDrawContext& ctx) const override;

  platform::Camera camera;

 private:
  platform::SceneRenderer& renderer;
  const platform::Node& world;
};

}  // namespace cryptmoor
