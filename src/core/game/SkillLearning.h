#pragma once
// What the skill tree allows: a node waits for its parent, and "learned" means learned. A worn vision ring
// lends the hero NightVision's sight (`Player::HasSkill`), but it teaches nothing, so the tree and the
// learn action both read the learned list.
#include <cstdint>

#include "core/Enums.h"

namespace cryptmoor {

class ContentSet;
class Player;
class SkillInfo;

class SkillLearning {
 public:
  // The node's parent in the tree, or None for a root (and for a skill the tree does not show).
  static SkillType TreeParent(const ContentSet& content, SkillType skill);
  static bool IsLearned(const Player& player, SkillType skill);
  // The level the next learning buys: 1 for a skill not learned yet.
  static int32_t NextLevel(const Player& player, SkillType skill);
  static bool ParentLearned(const Player& player, const ContentSet& content, SkillType skill);
  // The learn button's rule: a next level exists, its price is covered and the parent is learned.
  static bool CanLearn(const Player& player, const ContentSet& content, const SkillInfo& skill);
};

}  // namespace cryptmoor
