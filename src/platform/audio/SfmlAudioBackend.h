#pragma once
// The sound device, through SFML (OpenAL underneath). Effects are decoded once per clip and shared by
// every voice that plays them; music streams from its file; music and ambience pass through the low-pass
// filter of their mixer group.
#include "platform/audio/AudioBackend.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

namespace sf {
class SoundBuffer;
}

namespace cryptmoor::platform {

class SfmlAudioBackend : public AudioBackend {
 public:
  // Null when no device opens (no sound card and no sound server); the reason is logged.
  static std::unique_ptr<SfmlAudioBackend> TryOpen();
  ~SfmlAudioBackend() override;

  std::string_view Name() const override { return "device"; }
  std::unique_ptr<AudioVoice> CreateVoice(const AudioClip& clip, AudioChannel channel, bool oneShot) override;
  void SetChannelCutoff(AudioChannel channel, float hertz) override;

  // Decodes an effect clip now rather than on its first play (a level can warm its sounds while loading).
  bool Preload(const AudioClip& clip);
  size_t DecodedCount() const { return decoded.size(); }

 private:
  SfmlAudioBackend();
  std::shared_ptr<const sf::SoundBuffer> Decoded(const AudioClip& clip);

  // Keeps the device open for the backend's lifetime: SFML closes it when its last resource goes.
  std::unique_ptr<sf::SoundBuffer> keepAlive;
  std::array<std::shared_ptr<std::atomic<float>>, AUDIO_CHANNEL_COUNT> cutoffs;
  std::unordered_map<uint64_t, std::shared_ptr<const sf::SoundBuffer>> decoded;  // by clip id; null: failed
};

}  // namespace cryptmoor::platform
