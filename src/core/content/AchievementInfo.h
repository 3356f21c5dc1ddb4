#pragma once
// One achievement. Its unlocked flag lives in the preference store.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/JsonReader.h"
#include "core/Vector2.h"

namespace cryptmoor {

struct AchievementInfo {
  std::string localId;   // the id game code unlocks it by
  std::string googleId;  // the id at the outside achievements service; empty: none
  std::string image;
  bool isHidden = false;  // its name shows as question marks until unlocked
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
