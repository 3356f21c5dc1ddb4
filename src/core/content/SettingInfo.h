#pragma once
// One on/off setting of the settings popup: its preference key (which also names its caption term), its
// value while nothing is stored, and where it is not offered.
#include <string>

#include "core/Enums.h"
#include "core/JsonReader.h"

namespace cryptmoor {

struct SettingInfo {
  SettingType type = SettingType::Blur;
  std::string key;
  bool defaultValue = false;
  bool blockedOnMobile = false;
  bool blockedOnPC = false;
  bool devOnly = false;
  void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
