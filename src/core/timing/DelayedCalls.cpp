/*
 * Runs calls now or hands them to the sequence owner, which holds them until they are due or
 * stopped.
 */
#include "core/timing/DelayedCalls.h"

namespace cryptmoor {

void DelayedCalls::DelayFunction(std::function<void()> function, float delay, std::function<void()> callback) {
  if (delay == 0.0f) {
    if (function) function();
    if (callback) callback();
    return;
  }
  sequences.After(delay, [function = std::move(function), callback = std::move(callback)] {
    if (function) function();
    if (callback) callback();
  });
}

void DelayedCalls::DelayFunction(std::function<void()> callback) {
  sequences.AtEndOfFrame(std::move(callback));
}

void DelayedCalls::DelayMusicPlaylist(std::function<void()> function, float delay) {
  // This path leaves musicDelay alone, so a step scheduled earlier stays pending and can still be
  // called off.
  if (delay == 0.0f) {
    if (function) function();
    return;
  }
  musicDelay = sequences.After(delay, std::move(function));
}

void DelayedCalls::StopDelayMusicPlaylist() {
  sequences.Stop(musicDelay);
  musicDelay = {};
}

}  // namespace cryptmoor
