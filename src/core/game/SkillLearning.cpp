/*
 * Decides whether a skill can be learned from the player's learned list and the content's skill
 * tree, without changing either. CanLearn combines the other helpers.
 */
#include "core/game/SkillLearning.h"

#include "characters/Player.h"
#include "characters/SkillInfo.h"
#include "core/content/ContentSet.h"

namespace cryptmoor {

// Scans the nodes in order, and the first match decides.
SkillType SkillLearning::TreeParent(const ContentSet& content, SkillType skill) {
  for (const SkillTreeNode& node : content.skillTree) {
    if (node.skill == skill) return node.parent;
  }
  return SkillType::None;
}

bool SkillLearning::IsLearned(const Player& player, SkillType skill) {
  return player.GetSkill(skill) != nullptr;
}

int32_t SkillLearning::NextLevel(const Player& player, SkillType skill) {
  const LearnedSkill* learned = player.GetSkill(skill);
  return learned ? learned->level + 1 : 1;
}

bool SkillLearning::ParentLearned(const Player& player, const ContentSet& content, SkillType skill) {
  const SkillType parent = TreeParent(content, skill);
  return parent == SkillType::None || IsLearned(player, parent);
}

// The level check comes first so that no price is asked for a level past the maximum. With
// MaxLevel() 3, a skill at level 2 is priced for level 3, while one at level 3 stops here.
bool SkillLearning::CanLearn(const Player& player, const ContentSet& content, const SkillInfo& skill) {
  const int32_t next = NextLevel(player, skill.type);
  return next <= skill.MaxLevel() && player.SkillPoints() >= skill.SkillPointsNeeded(next) &&
         ParentLearned(player, content, skill.type);
}

}  // namespace cryptmoor
