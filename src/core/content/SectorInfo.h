#pragma once
// The colour and picture of a room type's slice on the roulette wheel.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"

namespace cryptmoor {

struct SectorInfo {
  RoomType type = RoomType::Unknown;
  Color color;
  std::string image;
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
