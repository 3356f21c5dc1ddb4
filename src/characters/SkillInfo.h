#pragma once
// The definition of a skill with its levels. Passive and active skills differ in what they add; the
// content writes the kind as "kind": "Passive", "Active", "Attack" or "Roar".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/SkillLevel.h"
#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"

namespace cryptmoor {

class SkillInfo {
 public:
  virtual ~SkillInfo() = default;

  std::string id;
  SkillType type = SkillType::None;
  std::string pic;
  Color picColor;
  std::vector<SkillLevel> skillLevels;  // entry i describes level i + 1

  int32_t MaxLevel() const { return static_cast<int32_t>(skillLevels.size()); }
  // 2147483647 beyond the last level, so "can afford" checks fail there.
  int32_t SkillPointsNeeded(int32_t level) const;
  const StatModifier* GetStatModifier(StatType statType, int32_t level) const;
  std::string NameLanguageKey() const;
  std::string DescriptionLanguageKey() const;
  std::string LevelDescriptionLanguageKey(int32_t level) const;
  virtual bool IsSkillActive() const { return false; }
  virtual bool IsAffectingBattle() const { return false; }
  virtual std::string_view Kind() const = 0;

  // Builds the definition class named by "kind"; none (with an error) for an unknown kind.
  static std::unique_ptr<SkillInfo> FromJson(const JsonReader& reader);

 protected:
  virtual void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
