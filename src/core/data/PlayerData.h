#pragma once
// The hero's record.
#include <cstdint>
#include <memory>
#include <vector>
#include "core/data/CharacterData.h"
#include "core/data/InventoryData.h"
#include "core/data/LearnedSkill.h"

namespace cryptmoor {

struct PlayerData : CharacterData {
  bool isDummy = false;
  float experience = 0.0f;
  int32_t level = 0;
  float luck = 0.0f;
  float capacity = 0.0f;
  float hunger = 0.0f;
  int32_t skillPoints = 0;
  std::vector<std::shared_ptr<LearnedSkill>> learnedSkills;
  std::vector<int32_t> learnedSkillsCooldown;  // parallel to learnedSkills
  std::shared_ptr<InventoryData> inventory;    // holds a PlayerInventoryData
  float specialRolls = 0.0f;
  float maxRolls = 0.0f;
  float bonusCardsLuck = 0.0f;
  int32_t lastSleepTurn = 0;
  bool isAlreadyDead = false;
  // Levels whose bonus choice was still open when the run was saved; offered again when it continues.
  std::vector<int32_t> pendingLevelUps;
};

}  // namespace cryptmoor
