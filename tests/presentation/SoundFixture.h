/*
 * Wires a SoundManager to an engine whose backend only records what was played, so a test can ask
 * afterwards which clip started, when and how loud. Time moves only through Tick and Run. Later
 * members are built from earlier ones, so their declaration order is also the order of
 * construction and must be kept.
 */
#pragma once
// A sound stack on the silent backend and a fake clock: the game's channels, its delayed calls and tweens.
#include "platform/Random.h"
#include "platform/TimeServices.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SilentAudioBackend.h"
#include "core/timing/DelayedCalls.h"
#include "presentation/DelayedCallsSoundTiming.h"
#include "presentation/SoundChannels.h"
#include "presentation/SoundEntity.h"
#include "presentation/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cryptmoor {

class SoundFixture : public ::testing::Test {
 protected:
  // The fixed seed makes runs repeatable, and a test can copy the generator to work out the draws
  // the manager will make.
  SoundFixture() : random(12345) {}

  const platform::AudioClip* MakeClip(const std::string& name, double seconds) {
    return clips.Add(platform::AudioClip::Placeholder(name, seconds));
  }
  SoundEntity MakeSound(SoundType type, std::vector<const platform::AudioClip*> soundClips, bool looping = false) {
    SoundEntity sound;
    sound.name = "test";
    sound.type = type;
    sound.clips = std::move(soundClips);
    sound.isLooping = looping;
    return sound;
  }
  // One game tick: timed work, then sound.
  void Tick() {
    time.Step();
    engine.Update(time.clock.DeltaTime());
  }
  void Run(double seconds) {
    // The length is turned into a whole number of ticks once, so no rounding error builds up over
    // a long run.
    for (int64_t i = 0, n = platform::GameClock::TicksFor(seconds); i < n; ++i) Tick();
  }
  double Now() const { return time.clock.Time(); }
  std::vector<platform::SilentAudioBackend::PlayRecord> On(platform::AudioChannel channel) const {
    return silent->RecordsOn(channel);
  }

  platform::TimeServices time;
  platform::Random random;  // the run's generator
  std::unique_ptr<platform::SilentAudioBackend> ownedBackend = std::make_unique<platform::SilentAudioBackend>();
  // Taken before the engine's initializer moves the owner away; from then on ownedBackend is empty
  // and the engine holds the backend.
  platform::SilentAudioBackend* silent = ownedBackend.get();
  platform::AudioEngine engine{std::move(ownedBackend)};
  platform::AudioClipLibrary clips;
  SoundChannels channels{engine};
  DelayedCalls delayedCalls{time.scheduler};
  DelayedCallsSoundTiming timing{delayedCalls};
  SoundManager sounds{channels, time.tweens, timing, random};
};

}  // namespace cryptmoor
