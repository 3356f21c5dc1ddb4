#pragma once
// The two delayed calls sound playback needs from the game object: a plain delayed call (the pause between
// a fade-out and the next fade-in) and the one remembered playlist step, which new music cancels.
#include <functional>

namespace cryptmoor {

class ISoundTiming {
 public:
  virtual ~ISoundTiming() = default;
  virtual void DelayFunction(std::function<void()> function, float delay) = 0;
  // A delay of exactly 0 calls at once. Replaces nothing by itself: callers stop the previous step first.
  virtual void DelayMusicPlaylist(std::function<void()> function, float delay) = 0;
  virtual void StopDelayMusicPlaylist() = 0;
};

}  // namespace cryptmoor
