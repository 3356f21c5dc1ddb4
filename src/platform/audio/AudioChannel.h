#pragma once
// The four channels every sound goes through. The mixer keeps one group per channel, so a channel can be
// turned down or filtered as a whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cryptmoor::platform {

enum class AudioChannel : int32_t { UI = 0, SFX = 1, Ambient = 2, Music = 3 };

inline constexpr size_t AUDIO_CHANNEL_COUNT = 4;
inline constexpr std::array<AudioChannel, AUDIO_CHANNEL_COUNT> ALL_AUDIO_CHANNELS = {
    AudioChannel::UI, AudioChannel::SFX, AudioChannel::Ambient, AudioChannel::Music};

inline constexpr size_t ChannelIndex(AudioChannel channel) {
  return static_cast<size_t>(channel);
}

inline constexpr std::string_view ChannelName(AudioChannel channel) {
  switch (channel) {
    case AudioChannel::UI: return "UI";
    case AudioChannel::SFX: return "SFX";
    case AudioChannel::Ambient: return "Ambient";
    case AudioChannel::Music: return "Music";
  }
  return "?";
}

}  // namespace cryptmoor::platform
