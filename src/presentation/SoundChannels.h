#pragma once
// The four audio sources sounds are routed to by their type. The game object owns one set; a headless tool
// or a test makes its own over its audio engine.
#include "core/Enums.h"
#include "platform/audio/AudioSource.h"

namespace cryptmoor {

struct SoundChannels {
  explicit SoundChannels(platform::AudioEngine& engine)
      : uiSource(engine, platform::AudioChannel::UI),
        sfxSource(engine, platform::AudioChannel::SFX),
        ambientSource(engine, platform::AudioChannel::Ambient),
        musicSource(engine, platform::AudioChannel::Music) {}

  platform::AudioSource& For(SoundType type) {
    switch (type) {
      case SoundType::SFX: return sfxSource;
      case SoundType::Ambient: return ambientSource;
      case SoundType::Music: return musicSource;
      case SoundType::UI: break;
    }
    return uiSource;
  }

  platform::AudioSource uiSource;
  platform::AudioSource sfxSource;
  platform::AudioSource ambientSource;
  platform::AudioSource musicSource;
};

}  // namespace cryptmoor
