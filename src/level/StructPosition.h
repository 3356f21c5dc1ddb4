#pragma once
// Where and how one variation of a level structure is placed: the grid cell of its local (0, 0) and
// whether it is flipped.
#include <cstdint>

#include "core/Cell.h"

namespace cryptmoor {

struct StructPosition {
  int32_t variationIndex = 0;
  Cell location;
  bool isInvertedVertical = false;
  bool isInvertedHorizontal = false;

  StructPosition() = default;
  StructPosition(int32_t structVariation, Cell location, bool isInvertedHorizontal, bool isInvertedVertical)
      : variationIndex(structVariation),
        location(location),
        isInvertedVertical(isInvertedVertical),
        isInvertedHorizontal(isInvertedHorizontal) {}

  friend bool operator==(const StructPosition&, const StructPosition&) = default;
};

}  // namespace cryptmoor
