/*
 * Fills an achievement from its JSON object; only localId is required, and unknown members are
 * reported last.
 */
#include "core/content/AchievementInfo.h"

namespace cryptmoor {

void AchievementInfo::Read(const JsonReader& reader) {
  if (!reader.ExpectObject()) return;
  reader.Read("localId", localId, true);
  reader.Read("googleId", googleId);
  reader.Read("image", image);
  reader.Read("isHidden", isHidden);
  reader.ReportUnknownFields();
}

}  // namespace cryptmoor
