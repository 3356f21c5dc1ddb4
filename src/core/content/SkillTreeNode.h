#pragma once
// One node of the skill tree screen: which skill sits where, and the node that must be learned first.
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"

namespace cryptmoor {

struct SkillTreeNode {
  SkillType skill = SkillType::None;
  Vector2 position;                    // centre of the node on the tree, reference pixels, y up
  SkillType parent = SkillType::None;  // None: a root, learnable from the start
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
