/*
 * Fills a skill tree node from JSON, touching no member unless ExpectObject returns true first.
 */
#include "core/content/SkillTreeNode.h"

namespace cryptmoor {

void SkillTreeNode::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.ReadEnum("skill", skill, true);
  reader.Read("position", position, true);
  reader.ReadEnum("parent", parent);
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
