#pragma once
// One level of a skill: its price in skill points and what it gives.
#include <cstdint>
#include <vector>

#include "characters/StatModifier.h"
#include "core/JsonReader.h"

namespace cryptmoor {

struct SkillLevel {
  int32_t pointsPrice = 0;
  std::vector<StatModifier> statModifiers;
  int32_t coolDown = 0;        // battle turns
  float successChance = 0.0f;  // percent

  static SkillLevel FromJson(const JsonReader& reader);
};

}  // namespace cryptmoor
