/*
 * Fills one setting from JSON; when ExpectObject fails it returns early, and a fresh object's type
 * still says SettingType::Blur.
 */
#include "core/content/SettingInfo.h"

namespace cryptmoor {

void SettingInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.ReadEnum("type", type, true);
  reader.Read("key", key, true);
  reader.Read("defaultValue", defaultValue);
  reader.Read("blockedOnMobile", blockedOnMobile);
  reader.Read("blockedOnPC", blockedOnPC);
  reader.Read("devOnly", devOnly);
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
