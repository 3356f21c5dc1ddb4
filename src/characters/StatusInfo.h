#pragma once
// The definition of one kind of timed condition on a character.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/StatModifier.h"
#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"

namespace cryptmoor {

struct StatusInfo {
  std::string id;
  StatusType type = StatusType::NeedRest;
  std::string pic;
  Color picColor;
  bool isPermanent = false;
  int32_t minDuration = 0;
  int32_t maxDuration = 0;
  bool forLevel = false;
  bool forBattle = false;
  bool decayInLevel = false;
  bool decayInBattle = false;
  float battlePerformDelay = 0.0f;
  std::vector<StatModifier> statModifiers;

  std::string NameLanguageKey() const;  // "STATUS_NAME_" + id in upper case
  const StatModifier* GetStatModifier(StatType statType) const { return StatModifier::Find(statModifiers, statType); }
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
