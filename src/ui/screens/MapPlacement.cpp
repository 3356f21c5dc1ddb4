/*
 * Projects two opposite corners of a cell's room onto the canvas; cell {2, 1} covers world x 375
 * to 625 and y 75 to 225.
 */
#include "ui/screens/MapPlacement.h"

#include "platform/ui/Canvas.h"

namespace cryptmoor {

using platform::Vec2;

platform::Rect MapPlacement::CellRect(Cell cell) const {
  if (!worldToScreen) return {};
  const Vec2 centre{cell.x * ROOM_SIZE.x, cell.y * ROOM_SIZE.y};
  const Vec2 a = canvas.ToCanvas(worldToScreen(centre - ROOM_SIZE * 0.5f));
  const Vec2 b = canvas.ToCanvas(worldToScreen(centre + ROOM_SIZE * 0.5f));
  return platform::Rect::FromCorners(a, b);
}

}  // namespace cryptmoor
