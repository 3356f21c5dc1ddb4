#pragma once
#include <string>

#include "characters/ActiveSkillInfo.h"

namespace cryptmoor {

class RoarSkillInfo : public ActiveSkillInfo {
 public:
  std::string retreatSkillId;                         // as written in content
  const ActiveSkillInfo* retreatSkillInfo = nullptr;  // resolved by the content loader

  std::string_view Kind() const override { return "Roar"; }
  // A roar that scares the enemy off also waits for the retreat to play out.
  float TotalTime() const override;

 protected:
  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
