// The cost of a busy frame: 100 one-shots started in one tick through the sound manager (clip pick, pitch
// draw, voice start), on the silent backend (the game's own logic) and on the sound device (OpenAL's null
// output where the machine has no sound card).
#include "platform/Random.h"
#include "platform/TimeServices.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SfmlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "core/timing/DelayedCalls.h"
#include "presentation/DelayedCallsSoundTiming.h"
#include "presentation/SoundChannels.h"
#include "presentation/SoundManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace cryptmoor {
namespace {

constexpr int BURST = 100;

struct Stack {
  explicit Stack(std::unique_ptr<platform::AudioBackend> backend) : engine(std::move(backend)) {
    for (int i = 0; i < 8; ++i) clips.push_back(platform::AudioClip::Tone("hit", 0.3, 300.0f + 50.0f * i));
    for (int i = 0; i < 4; ++i) {
      auto sound = std::make_unique<SoundEntity>();
      sound->type = i % 2 ? SoundType::SFX : SoundType::UI;
      sound->randomizePitch = true;
      for (auto& clip : clips) sound->clips.push_back(clip.get());
      sounds.push_back(std::move(sound));
    }
  }
  void Burst() {
    for (int i = 0; i < BURST; ++i) manager.Play(sounds[static_cast<size_t>(i) % sounds.size()].get());
  }
  void Quiet() {
    channels.uiSource.Stop();
    channels.sfxSource.Stop();
    engine.Update(1.0 / 60.0);
  }

  platform::AudioEngine engine;
  platform::TimeServices time;
  SoundChannels channels{engine};
  DelayedCalls delayedCalls{time.scheduler};
  DelayedCallsSoundTiming timing{delayedCalls};
  platform::Random random;
  SoundManager manager{channels, time.tweens, timing, random};
  std::vector<std::unique_ptr<platform::AudioClip>> clips;
  std::vector<std::unique_ptr<SoundEntity>> sounds;
};

void HundredOneShotsSilent(benchmark::State& state) {
  Stack stack(std::make_unique<platform::SilentAudioBackend>());
  for (auto _ : state) {
    stack.Burst();
    state.PauseTiming();
    stack.Quiet();
    static_cast<platform::SilentAudioBackend&>(stack.engine.Backend()).ClearRecords();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * BURST);
}
BENCHMARK(HundredOneShotsSilent)->Unit(benchmark::kMicrosecond);

void HundredOneShotsDevice(benchmark::State& state) {
  if (!std::filesystem::exists("/dev/snd")) setenv("ALSOFT_DRIVERS", "null", 0);
  auto device = platform::SfmlAudioBackend::TryOpen();
  if (!device) {
    state.SkipWithError("no sound device");
    return;
  }
  Stack stack(std::move(device));
  // Clips are decoded once, when a level loads; the burst measures starting voices only.
  for (auto& clip : stack.clips) static_cast<platform::SfmlAudioBackend&>(stack.engine.Backend()).Preload(*clip);
  for (auto _ : state) {
    stack.Burst();
    state.PauseTiming();
    stack.Quiet();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * BURST);
}
BENCHMARK(HundredOneShotsDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cryptmoor

BENCHMARK_MAIN();
