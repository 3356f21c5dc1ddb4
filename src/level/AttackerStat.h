#pragma once
// The fighting figures of a reference attacker, for balancing estimates.
#include "core/JsonReader.h"

namespace cryptmoor {

struct AttackerStat {
  float damage = 0.0f;
  float critChance = 0.0f;  // percent
  float critMultiplier = 0.0f;
  float defence = 0.0f;
  float evasion = 0.0f;  // percent

  float Dps() const { return damage * (critChance / 100.0f * (critMultiplier - 1.0f) + 1.0f); }

  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
