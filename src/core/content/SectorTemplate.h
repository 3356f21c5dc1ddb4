#pragma once
// The template of one slice of the roulette wheel.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"

namespace cryptmoor {

struct SectorTemplate {
  std::string name;
  std::string sectorSprite;  // the 512 x 512 slice square
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
