#pragma once
// Sound timing through the game object's delayed calls, so the playlist's pending step is the game's one
// remembered music delay and everything stops with the game object.
#include "core/timing/DelayedCalls.h"
#include "presentation/ISoundTiming.h"

namespace cryptmoor {

class DelayedCallsSoundTiming : public ISoundTiming {
 public:
  explicit DelayedCallsSoundTiming(DelayedCalls& calls) : calls(calls) {}

  void DelayFunction(std::function<void()> function, float delay) override {
    calls.DelayFunction(std::move(function), delay);
  }
  void DelayMusicPlaylist(std::function<void()> function, float delay) override {
    calls.DelayMusicPlaylist(std::move(function), delay);
  }
  void StopDelayMusicPlaylist() override { calls.StopDelayMusicPlaylist(); }
  bool HasPendingMusicStep() const { return calls.IsMusicDelayPending(); }

 private:
  DelayedCalls& calls;
};

}  // namespace cryptmoor
