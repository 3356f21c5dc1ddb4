#pragma once
// A hand-made group of rooms that the generator stamps into a floor, in one or more variations. Cells are
// local to a variation, (0, 0) at its lower left.
#include <string>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"
#include "level/StructPosition.h"

namespace cryptmoor {

class Level;

class LevelStructInfo {
 public:
  // One room of a variation; its items are named by item template.
  struct StructRoom {
    Cell location;
    RoomType type = RoomType::Unknown;
    std::vector<std::string> items;
  };
  struct StructConnection {
    Cell from;
    Cell to;
    bool isBilateral = true;
    bool isLocked = false;
    bool isLockable = false;
    bool isBlock = false;
  };
  struct LevelStruct {
    std::vector<StructRoom> rooms;
    std::vector<StructConnection> connections;
    std::vector<StructConnection> exitConnections;
    bool isMirroredHorizontal = false;
    bool isMirroredVertical = false;

    // Bounds in cells: one past the largest room coordinate on each axis.
    Vector2 Size() const;

    // Fitting a variation into a floor (LevelStructFit.cpp).
    Cell InvertLocalCell(Cell cell, bool invertHorizontal, bool invertVertical) const;
    // The outside end of an exit connection: its `to` when that lies outside the bounds, else its `from`.
    Cell OutsideEnd(const StructConnection& connection) const;
    Cell GetWorldCoordinate(Cell alignTo, bool isInline, bool invertHorizontal, bool invertVertical) const;
    bool IsLocationValid(Cell location, const Level& level, const std::vector<Cell>& excludedCells, bool isInline,
                         bool invertHorizontal, bool invertVertical) const;

   private:
    mutable Vector2 size;
  };

  std::string id;
  bool isInline = false;
  bool allowInlineStructsOnTop = false;
  bool allowAlignStructsOnTop = false;
  std::vector<LevelStruct> structVariations;

  void Read(const JsonReader& reader);

  // Every fitting position for one anchor cell, in variation order, each variation plain, left-right,
  // top-bottom, both (LevelStructFit.cpp).
  std::vector<StructPosition> TryFit(Cell alignTo, const Level& level, const std::vector<Cell>& excludedCells) const;
};

}  // namespace cryptmoor
