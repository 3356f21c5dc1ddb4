#pragma once
// The backend of headless runs and tests: no device, no decoding. Every voice writes down what would have
// been heard, so a test can ask what played, on which channel, how loud, at which pitch and from where.
#include "platform/audio/AudioBackend.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace cryptmoor::platform {

class SilentAudioBackend : public AudioBackend {
 public:
  struct PlayRecord {
    double time = 0.0;  // engine time when the voice started
    AudioChannel channel = AudioChannel::UI;
    std::string clip;
    double position = 0.0;  // where in the clip it started
    float gain = 0.0f;      // linear, after the mixer
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
  };
  // What a voice is doing now.
  struct VoiceState {
    AudioChannel channel = AudioChannel::UI;
    std::string clip;
    float gain = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool sounding = false;
  };

  std::string_view Name() const override { return "silent"; }
  std::unique_ptr<AudioVoice> CreateVoice(const AudioClip& clip, AudioChannel channel, bool oneShot) override;
  void SetChannelCutoff(AudioChannel channel, float hertz) override { cutoffs[ChannelIndex(channel)] = hertz; }
  void Update(double now) override { time = now; }

  const std::vector<PlayRecord>& Records() const { return records; }
  std::vector<PlayRecord> RecordsOn(AudioChannel channel) const;
  void ClearRecords() { records.clear(); }
  // Voices alive and started, on one channel.
  std::vector<VoiceState> Sounding(AudioChannel channel) const;
  float ChannelCutoff(AudioChannel channel) const { return cutoffs[ChannelIndex(channel)]; }

 private:
  class Voice;
  friend class Voice;
  double time = 0.0;
  std::vector<PlayRecord> records;
  std::vector<std::weak_ptr<VoiceState>> voices;
  std::array<float, AUDIO_CHANNEL_COUNT> cutoffs{};
};

}  // namespace cryptmoor::platform
