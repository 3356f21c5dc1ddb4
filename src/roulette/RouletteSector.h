#pragma once
// The drawable state of one wheel piece and of one row of the room list; the renderer reads these.
#include "core/Color.h"
#include "core/Enums.h"

#include <string>

namespace cryptmoor {

struct RouletteSectorInfo {
  RoomType type = RoomType::Unknown;
  Color color;
  std::string image;
};

struct RouletteSector {
  bool visible = false;
  RoomType type = RoomType::Unknown;
  float degree = 0.0f;  // arc of the piece
  float offset = 0.0f;  // where the arc starts, from the wheel's zero
  Color color;
  std::string image;
  float change = 0.0f;  // share gained or lost against the floor's base, in percent points
  bool captionShown = false;
  bool highlighted = false;
};

struct RouletteRow {
  RoomType type = RoomType::Unknown;
  float probability = 0.0f;
  bool hasCard = false;  // the hero holds a room card of this type
  bool hasSector = false;
};

}  // namespace cryptmoor
