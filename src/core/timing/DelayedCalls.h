#pragma once
// The game object's delayed calls: all pacing of animation steps, popups and the music playlist rests on
// these. They belong to the object that owns this component and stop with it.
#include "platform/Scheduler.h"

#include <functional>

namespace cryptmoor {

class DelayedCalls {
 public:
  explicit DelayedCalls(platform::Scheduler& scheduler) : sequences(scheduler) {}

  // After `delay` seconds calls `function`, then `callback` when given. A delay of exactly 0 calls both
  // before returning.
  void DelayFunction(std::function<void()> function, float delay, std::function<void()> callback = nullptr);
  // Calls `callback` at the end of the current frame.
  void DelayFunction(std::function<void()> callback);

  // The music playlist's next step: at once for 0, otherwise after `delay`, remembered so that it can be
  // called off. A new step replaces the remembered one only as the one to call off.
  void DelayMusicPlaylist(std::function<void()> function, float delay);
  void StopDelayMusicPlaylist();
  bool IsMusicDelayPending() const { return sequences.IsPending(musicDelay); }

  // Calls off everything pending.
  void StopAll() { sequences.StopAll(); }

 private:
  platform::SequenceOwner sequences;
  platform::TaskId musicDelay;
};

}  // namespace cryptmoor
