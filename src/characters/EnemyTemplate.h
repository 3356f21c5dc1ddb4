#pragma once
// A monster kind: its rewards, its per-floor spawn weight and its decision rules.
#include <string>
#include <vector>

#include "characters/CharacterTemplate.h"
#include "core/Enums.h"
#include "core/LevelProperties.h"

namespace cryptmoor {

class CardInfo;

class EnemyTemplate : public CharacterTemplate {
 public:
  float experienceReward = 1.0f;
  float goldReward = 0.0f;
  FloatLevelProperties levelProbabilityModifiers;  // spawn weight per floor
  std::vector<AIType> aiTypes;                     // in priority order
  std::vector<std::string> inventoryIds;           // consumables it starts with, as written in content
  std::vector<const CardInfo*> inventory;          // resolved by the content loader

  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
