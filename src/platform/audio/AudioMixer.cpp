#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

namespace {
constexpr std::string_view MASTER_VOLUME = "MasterVolume";
constexpr std::string_view MUSIC_VOLUME = "MusicVolume";

// UI, SFX, Ambient, Music. Effects stay clear under the low-pass mix: it is the world behind the screen
// that moves away, not the buttons the player presses.
const AudioMixer::SnapshotSettings NORMAL{
    {0.0f, 0.0f, 0.0f, 0.0f},
    {AudioMixer::OPEN_CUTOFF, AudioMixer::OPEN_CUTOFF, AudioMixer::OPEN_CUTOFF, AudioMixer::OPEN_CUTOFF}};
const AudioMixer::SnapshotSettings LOW_PASS{{0.0f, 0.0f, -4.0f, -3.0f},
                                            {AudioMixer::OPEN_CUTOFF, AudioMixer::OPEN_CUTOFF, 700.0f, 800.0f}};
}  // namespace

AudioMixer::AudioMixer() = default;

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  const float value = std::isnan(decibels) ? OFF_DB : std::clamp(decibels, OFF_DB, MAX_DB);
  if (name == MASTER_VOLUME) {
    masterVolume = value;
    return true;
  }
  if (name == MUSIC_VOLUME) {
    musicVolume = value;
    return true;
  }
  return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
  if (name == MASTER_VOLUME) return masterVolume;
  if (name == MUSIC_VOLUME) return musicVolume;
  return std::nullopt;
}

void AudioMixer::TransitionTo(Snapshot snapshot, float seconds) {
  target = snapshot;
  if (!(seconds > 0.0f)) {
    blend = TargetBlend();
    blendSpeed = 0.0f;
    return;
  }
  // A transition started halfway through another one still takes the time asked for.
  blendSpeed = std::abs(TargetBlend() - blend) / seconds;
}

bool AudioMixer::TransitionTo(std::string_view snapshotName, float seconds) {
  if (snapshotName == "Normal") {
    TransitionTo(Snapshot::Normal, seconds);
    return true;
  }
  if (snapshotName == "LowPass") {
    TransitionTo(Snapshot::LowPass, seconds);
    return true;
  }
  return false;
}

void AudioMixer::Update(double deltaSeconds) {
  const float goal = TargetBlend();
  if (blend == goal) return;
  const float step = blendSpeed * static_cast<float>(deltaSeconds);
  blend = blend < goal ? std::min(goal, blend + step) : std::max(goal, blend - step);
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (decibels <= OFF_DB) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

const AudioMixer::SnapshotSettings& AudioMixer::Settings(Snapshot snapshot) {
  return snapshot == Snapshot::LowPass ? LOW_PASS : NORMAL;
}

float AudioMixer::ChannelGain(AudioChannel channel) const {
  if (masterVolume <= OFF_DB) return 0.0f;
  if (channel == AudioChannel::Music && musicVolume <= OFF_DB) return 0.0f;
  const size_t i = ChannelIndex(channel);
  const float snapshotDb = NORMAL.volumeDb[i] + (LOW_PASS.volumeDb[i] - NORMAL.volumeDb[i]) * blend;
  float total = masterVolume + snapshotDb;
  if (channel == AudioChannel::Music) total += musicVolume;
  return DecibelsToGain(std::max(total, OFF_DB + 1.0f));
}

float AudioMixer::ChannelCutoff(AudioChannel channel) const {
  const size_t i = ChannelIndex(channel);
  // Pitch is heard on a log scale, so the cutoff glides evenly in octaves rather than in hertz.
  const float from = std::log(NORMAL.cutoffHz[i]);
  const float to = std::log(LOW_PASS.cutoffHz[i]);
  return std::exp(from + (to - from) * blend);
}

}  // namespace cryptmoor::platform
