#pragma once
// Where the widgets that float over the map go: a floor cell's room as a rectangle of the canvas, from the
// level camera as it stands this tick. The bars, the markers and whatever else follows the map read it, so
// they stay on their rooms while the map pans and zooms.
#include "core/Cell.h"
#include "platform/draw/Geometry.h"

#include <functional>

namespace cryptmoor {

namespace platform {
class Canvas;
}

class MapPlacement {
 public:
  // A room's size in world units.
  static constexpr platform::Vec2 ROOM_SIZE{250, 150};

  // Both are kept by reference: the camera's mapping may be set after the views are built.
  MapPlacement(const platform::Canvas& canvas, const std::function<platform::Vec2(platform::Vec2)>& worldToScreen)
      : canvas(canvas), worldToScreen(worldToScreen) {}
  // The room of `cell` in canvas units (bottom-left corner, y up); empty without a camera.
  platform::Rect CellRect(Cell cell) const;

 private:
  const platform::Canvas& canvas;
  const std::function<platform::Vec2(platform::Vec2)>& worldToScreen;
};

}  // namespace cryptmoor
