// Fitting level structures into a floor: flipping, alignment on an anchor cell and the fit test.
#include <algorithm>

#include "level/Level.h"
#include "level/LevelDescription.h"
#include "level/LevelStructInfo.h"
#include "level/Room.h"

namespace cryptmoor {

namespace {
bool Contains(const std::vector<Cell>& cells, Cell cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}
}  // namespace

// Mirrors a cell within the bounds: at width 3, x = 0 becomes 2 and x = 1 stays. A cell just
// outside stays outside on the other side, x = -1 becoming 3, so exit ends can be mirrored too.
Cell LevelStructInfo::LevelStruct::InvertLocalCell(Cell cell, bool invertHorizontal, bool invertVertical) const {
  const Vector2 bounds = Size();
  if (invertHorizontal) cell.x = static_cast<int32_t>(bounds.x) - 1 - cell.x;
  if (invertVertical) cell.y = static_cast<int32_t>(bounds.y) - 1 - cell.y;
  return cell;
}

Cell LevelStructInfo::LevelStruct::OutsideEnd(const StructConnection& connection) const {
  const Vector2 bounds = Size();
  const Cell to = connection.to;
  // The size is one past the last cell, so at width 3 a cell with x = 3 is already outside.
  const bool toOutside =
      to.x < 0 || to.y < 0 || static_cast<float>(to.x) >= bounds.x || static_cast<float>(to.y) >= bounds.y;
  return toOutside ? to : connection.from;
}

// Solves for the origin that puts one chosen cell on the anchor: the first room when inline,
// otherwise the outside end of the first exit. With that end at (-1, 0), width 2 and anchor (5,
// 5), the plain origin is (6, 5); mirrored left-right, the end becomes (2, 0) and the origin (3,
// 5).
Cell LevelStructInfo::LevelStruct::GetWorldCoordinate(Cell alignTo, bool isInline, bool invertHorizontal,
                                                      bool invertVertical) const {
  Cell alignment;
  if (isInline) {
    if (!rooms.empty()) alignment = rooms[0].location;
  } else if (!exitConnections.empty()) {
    alignment = OutsideEnd(exitConnections[0]);
  }
  return alignTo - InvertLocalCell(alignment, invertHorizontal, invertVertical);
}

bool LevelStructInfo::LevelStruct::IsLocationValid(Cell location, const Level& level,
                                                   const std::vector<Cell>& excludedCells, bool isInline,
                                                   bool invertHorizontal, bool invertVertical) const {
  // Mirrors first and shifts second, the same order GetWorldCoordinate solved for; otherwise the
  // aligned cell would miss the anchor.
  auto world = [&](Cell local) { return location + InvertLocalCell(local, invertHorizontal, invertVertical); };
  const LevelDescription* description = level.Description();
  const int32_t width = description ? description->dimensionX : level.DimensionX();
  const int32_t height = description ? description->dimensionY : level.DimensionY();
  for (const auto& room : rooms) {
    const Cell w = world(room.location);
    if (Contains(excludedCells, w)) return false;
    if (w.x < 0 || w.y < 0 || w.x >= width || w.y >= height) return false;
    const Room* existing = level.GetRoom(w);
    // An inline structure replaces rooms that are still Unknown, while any other needs its cells
    // empty.
    if (isInline) {
      if (!existing || existing->Type() != RoomType::Unknown) return false;
    } else if (existing) {
      return false;
    }
  }
  // The passages already on the floor must match the variation's in direction: a bilateral one
  // must be open both ways, a one-way one forward only. Locked and blocked passages count as
  // absent here.
  if (isInline) {
    for (const auto& connection : connections) {
      const Room* a = level.GetRoom(world(connection.from));
      const Room* b = level.GetRoom(world(connection.to));
      if (!a || !b) return false;
      const bool forward = a->IsConnected(b, false, false, false);
      const bool backward = b->IsConnected(a, false, false, false);
      if (connection.isBilateral ? !(forward && backward) : !(forward && !backward)) return false;
    }
    return true;
  }
  // The outside end of every exit must meet an existing room that is not excluded, or the
  // structure would hang loose.
  for (const auto& connection : exitConnections) {
    const Cell w = world(OutsideEnd(connection));
    if (Contains(excludedCells, w) || !level.GetRoom(w)) return false;
  }
  return true;
}

std::vector<StructPosition> LevelStructInfo::TryFit(Cell alignTo, const Level& level,
                                                    const std::vector<Cell>& excludedCells) const {
  std::vector<StructPosition> positions;
  for (size_t v = 0; v < structVariations.size(); ++v) {
    const LevelStruct& variation = structVariations[v];
    auto tryOrientation = [&](bool horizontal, bool vertical) {
      const Cell location = variation.GetWorldCoordinate(alignTo, isInline, horizontal, vertical);
      if (variation.IsLocationValid(location, level, excludedCells, isInline, horizontal, vertical)) {
        positions.emplace_back(static_cast<int32_t>(v), location, horizontal, vertical);
      }
    };
    // The order of attempts fixes the order of the results, which is part of the floor's identity.
    // A variation mirrored on both axes can add up to four entries, and symmetric ones are not
    // merged.
    tryOrientation(false, false);
    if (variation.isMirroredHorizontal) tryOrientation(true, false);
    if (variation.isMirroredVertical) tryOrientation(false, true);
    if (variation.isMirroredHorizontal && variation.isMirroredVertical) tryOrientation(true, true);
  }
  return positions;
}

}  // namespace cryptmoor
