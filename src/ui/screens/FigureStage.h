#pragma once
// A hero's figure standing on its own spot of the world, seen through viewports inside the interface:
// the end-of-run popup's hero and the hall of fame's. The figure lives in the scene on the "Level UI"
// layer, far from the new-game previews, so no other camera sees it; the widgets that look at it are made
// anew whenever their tree is rebuilt, the figure stays.
#include "presentation/visuals/FigureLook.h"

#include <memory>
#include <optional>
#include <string>

namespace cryptmoor {

class CharacterView;
class Player;
class SceneViewport;
struct ViewContext;
namespace platform {
class Node;
class Widget;
}  // namespace platform

class FigureStage {
 public:
  // `spot` tells stages apart: each stands that many figure widths away from the others.
  FigureStage(ViewContext& context, int spot);
  ~FigureStage();
  FigureStage(const FigureStage&) = delete;
  FigureStage& operator=(const FigureStage&) = delete;

  // A viewport under `parent` that shows the figure large, its feet near the bottom.
  SceneViewport* AddView(platform::Widget& parent, const std::string& name = "Hero");
  // The figure to show; none hides it.
  void Show(const FigureLook* look);
  // A hero as it looked at the end of its run: its template wearing its weapon and armour.
  static std::optional<FigureLook> LookOf(const Player& hero);

 private:
  ViewContext& ctx;
  int layer = -1;
  float x = 0;
  platform::Node* root = nullptr;
  std::unique_ptr<CharacterView> figure;
};

}  // namespace cryptmoor
