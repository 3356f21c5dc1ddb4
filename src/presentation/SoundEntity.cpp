/*
 * Picks clips for a sound, at random, by seed or in playlist order, and forgets a resume point; an
 * entity without clips yields null.
 */
#include "presentation/SoundEntity.h"

#include "platform/Random.h"

#include <algorithm>

namespace cryptmoor {

SoundEntity::ClipPtr SoundEntity::RandomClip(platform::Random& random) const {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(random.Range(0, static_cast<int32_t>(clips.size())))];
}

SoundEntity::ClipPtr SoundEntity::Clip(int32_t seed) const {
  platform::Random seeded(seed);
  return RandomClip(seeded);
}

SoundEntity::ClipPtr SoundEntity::NextPlaylistClip(ClipPtr current) const {
  if (!IsMusicPlaylist()) return nullptr;
  const auto found = std::find(clips.begin(), clips.end(), current);
  // A clip that is not found counts as index 0. For the last of three clips, (2 + 1) % 3 leads
  // back to 0.
  const size_t index = found == clips.end() ? 0 : static_cast<size_t>(found - clips.begin());
  return clips[(index + 1) % clips.size()];
}

void SoundEntity::Reset() {
  resumedTime = 0.0f;
  resumedClip = nullptr;
}

}  // namespace cryptmoor
