#pragma once
// A skill the character knows, at the level it was learned to.
#include <cstdint>
#include "core/Enums.h"
#include "core/IData.h"

namespace cryptmoor {

struct LearnedSkill : IData {
  SkillType type = SkillType::None;
  int32_t level = 1;

  LearnedSkill() = default;
  explicit LearnedSkill(SkillType type, int32_t level = 1) : type(type), level(level) {}
  friend bool operator==(const LearnedSkill& a, const LearnedSkill& b) {
    return a.type == b.type && a.level == b.level;
  }
};

}  // namespace cryptmoor
