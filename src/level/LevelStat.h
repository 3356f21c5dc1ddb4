#pragma once
// The balancing estimate of one floor. Content sets only the reference player; the balancing tool fills
// the rest.
#include "core/StrFloatDictionary.h"
#include "level/AttackerStat.h"

namespace cryptmoor {

struct LevelStat {
  AttackerStat playerStat;
  float levelSize = 0.0f;
  float foodFromRooms = 0.0f;
  float foodPerRoom = 0.0f;
  float enemiesNum = 0.0f;
  float enemyTurnsToKill = 0.0f;
  float enemyDamagePerLife = 0.0f;
  float experienceFromEnemies = 0.0f;
  float experienceFromRevealedRooms = 0.0f;
  float totalExperience = 0.0f;
  float goldFromEnemies = 0.0f;
  float lootValue = 0.0f;
  float goldFromRooms = 0.0f;
  float totalValue = 0.0f;
  float totalCardsNumber = 0.0f;
  StrFloatDictionary lootNumber;
  StrFloatDictionary lootCategoryNumber;

  void Read(const JsonReader& reader);

  // Sums and quotients of the estimates (not of playerStat and totalCardsNumber) (LevelBalance.cpp).
  friend LevelStat operator+(const LevelStat& a, const LevelStat& b);
  friend LevelStat operator/(const LevelStat& a, float x);
};

}  // namespace cryptmoor
