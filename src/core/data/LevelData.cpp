/*
 * Measures how much of a floor has been discovered.
 */
#include "core/data/LevelData.h"

namespace cryptmoor {

float LevelData::GetLevelDiscoveredSize() const {
  if (rooms.empty()) return 0.0f;
  int32_t discovered = 0;
  for (const auto& room : rooms) {
    // A null room is not discovered but still counts in the total: 5 of 20 entries give 0.25.
    if (room && room->isVisible && room->type != RoomType::Unknown) ++discovered;
  }
  return static_cast<float>(discovered) / static_cast<float>(rooms.size());
}

}  // namespace cryptmoor
