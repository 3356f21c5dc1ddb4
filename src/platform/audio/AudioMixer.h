#pragma once
// The mixer: one group per channel under a master, two exposed volume values in decibels, and two snapshots
// (normal and low-pass) it can glide between. The low-pass snapshot really filters the music and ambient
// groups (their cutoff drops) and takes them down a little; it is what screens use to push the level into
// the background.
#include "platform/audio/AudioChannel.h"

#include <array>
#include <optional>
#include <string_view>

namespace cryptmoor::platform {

class AudioMixer {
 public:
  static constexpr float OFF_DB = -80.0f;
  static constexpr float ON_DB = 0.0f;
  static constexpr float MAX_DB = 20.0f;
  // A cutoff at or above this passes everything a listener can hear.
  static constexpr float OPEN_CUTOFF = 22000.0f;

  enum class Snapshot { Normal, LowPass };
  struct SnapshotSettings {
    std::array<float, AUDIO_CHANNEL_COUNT> volumeDb{};
    std::array<float, AUDIO_CHANNEL_COUNT> cutoffHz{};
  };

  AudioMixer();

  // The exposed values "MasterVolume" and "MusicVolume"; false for any other name. Values are clamped to
  // [OFF_DB, MAX_DB]; OFF_DB means silence.
  bool SetFloat(std::string_view name, float decibels);
  std::optional<float> GetFloat(std::string_view name) const;

  // Glides from wherever the mix is now to `snapshot` over `seconds` (0 or less: at once).
  void TransitionTo(Snapshot snapshot, float seconds);
  // By name: "Normal" or "LowPass"; false for an unknown name.
  bool TransitionTo(std::string_view snapshotName, float seconds);
  Snapshot Target() const { return target; }
  // 0 is fully normal, 1 fully low-pass.
  float LowPassBlend() const { return blend; }
  bool InTransition() const { return blend != TargetBlend(); }

  void Update(double deltaSeconds);

  // Linear gain of everything a channel plays: master, the music value for music, and the snapshot.
  float ChannelGain(AudioChannel channel) const;
  float ChannelCutoff(AudioChannel channel) const;

  static float DecibelsToGain(float decibels);
  static const SnapshotSettings& Settings(Snapshot snapshot);

 private:
  float TargetBlend() const { return target == Snapshot::LowPass ? 1.0f : 0.0f; }

  float masterVolume = ON_DB;
  float musicVolume = ON_DB;
  Snapshot target = Snapshot::Normal;
  float blend = 0.0f;
  float blendSpeed = 0.0f;  // blend units per second while gliding
};

}  // namespace cryptmoor::platform
