#pragma once
// The template of a passage between two rooms.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"

namespace cryptmoor {

struct ConnectionTemplate {
  std::string name;
  // 0..3: one-way passage by the direction of (from - to): Up, Right, Down, Left; 4: two-way vertical;
  // 5: two-way horizontal.
  std::vector<std::string> connectionSprites;
  std::string blockSprite;
  std::string lockSprite;
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
