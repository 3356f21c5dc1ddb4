#pragma once
// What every character keeps: template, place in the room grid, stats and statuses.
#include <memory>
#include <string>
#include <vector>
#include "core/Cell.h"
#include "core/Enums.h"
#include "core/IData.h"
#include "core/data/StatusData.h"

namespace cryptmoor {

struct CharacterData : IData {
  std::string templateName;  // the character's object template
  Cell currentRoomLocation;
  Cell previousRoomLocation;
  Direction roomOrientation = Direction::Up;
  float health = 0.0f;
  float maxHealth = 0.0f;
  float damage = 0.0f;
  float evasion = 0.0f;
  float accuracy = 0.0f;
  float critMultiplier = 0.0f;
  float critChance = 0.0f;
  float defence = 0.0f;
  std::vector<std::shared_ptr<StatusData>> statuses;
};

}  // namespace cryptmoor
