#pragma once
// One hero level above 1: the experience it takes and the bonuses offered for choice on reaching it.
#include <cstdint>
#include <vector>

#include "characters/StatModifier.h"
#include "core/JsonReader.h"

namespace cryptmoor {

struct PlayerLevel {
  int32_t experienceNeeded = 0;
  std::vector<StatModifier> statModifiers;

  static PlayerLevel FromJson(const JsonReader& reader);
};

}  // namespace cryptmoor
