#pragma once
// One sound of the game as content describes it: its clips and how they play. Music entities also carry
// where they stopped, so a track that was interrupted picks up again from there.
#include "core/Enums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cryptmoor {

namespace platform {
class AudioClip;
class Random;
}  // namespace platform

class SoundEntity {
 public:
  using ClipPtr = const platform::AudioClip*;

  std::string name;
  std::vector<ClipPtr> clips;          // the clips that were found; may be empty
  std::vector<std::string> clipFiles;  // as content lists them, found or not
  float volumeScale = 1.0f;
  bool randomizePitch = false;
  SoundType type = SoundType::UI;
  bool isLooping = false;
  bool isResumable = false;
  float resumedTime = 0.0f;
  ClipPtr resumedClip = nullptr;

  bool IsMusicPlaylist() const { return type == SoundType::Music && clips.size() > 1 && isLooping; }
  // Draws from the game's random generator.
  ClipPtr RandomClip(platform::Random& random) const;
  ClipPtr FirstClip() const { return clips.empty() ? nullptr : clips.front(); }
  // The clip RandomClip gives from a generator just seeded with `seed` (one of its own: no run's draws move).
  ClipPtr Clip(int32_t seed) const;
  // Playlists only: the clip after `current`, wrapping; the second clip when `current` is not in the list.
  ClipPtr NextPlaylistClip(ClipPtr current) const;
  void Reset();
};

}  // namespace cryptmoor
