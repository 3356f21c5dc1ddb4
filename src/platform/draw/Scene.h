#pragma once
// One world: the node tree, the cameras that look at it and the names of its render layers.
#include "platform/draw/Camera.h"
#include "platform/draw/Node.h"
#include "platform/draw/RenderLayers.h"

#include <memory>
#include <string>
#include <vector>

namespace cryptmoor::platform {

class Scene {
 public:
  Camera& AddCamera(std::string name) {
    cameras.push_back(std::make_unique<Camera>());
    cameras.back()->name = std::move(name);
    return *cameras.back();
  }
  Camera* FindCamera(const std::string& name) const {
    for (auto& c : cameras) {
      if (c->name == name) return c.get();
    }
    return nullptr;
  }
  // End of tick: free the nodes destroyed during it.
  int CollectDestroyed() { return root.CollectDestroyed(); }

  Node root{"root"};
  std::vector<std::unique_ptr<Camera>> cameras;
  RenderLayers layers;
};

}  // namespace cryptmoor::platform
