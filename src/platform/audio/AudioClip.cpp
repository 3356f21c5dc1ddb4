/*
 * Makes clips in four ways that share one private constructor, which gives each its id: from a
 * sound file's header, from given samples, from a computed tone, or from a bare length. Open
 * returns null on failure; the others have no such path. The length in seconds is settled here,
 * whichever way is used.
 */
#include "platform/audio/AudioClip.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <system_error>

namespace cryptmoor::platform {

namespace {
// Counting starts at 1, and the atomic lets clips be made on several threads without sharing an
// id.
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip() : id(nextClipId++) {}

std::unique_ptr<AudioClip> AudioClip::Open(const std::filesystem::path& file, std::string name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    spdlog::info("Sound clip not found, skipped: {}", file.string());
    return nullptr;
  }
  sf::InputSoundFile input;
  // A zero rate or channel count is refused here because the length below divides by both.
  if (!input.openFromFile(file.string()) || input.getSampleRate() == 0 || input.getChannelCount() == 0) {
    spdlog::warn("Sound clip unreadable, skipped: {}", file.string());
    return nullptr;
  }
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->name = name.empty() ? file.stem().string() : std::move(name);
  clip->file = file;
  clip->sampleRate = input.getSampleRate();
  clip->channelCount = input.getChannelCount();
  // The sample count covers all channels together: 88200 samples in 2 channels at 44100 Hz last 1
  // second.
  clip->length = static_cast<double>(input.getSampleCount()) / clip->channelCount / clip->sampleRate;
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, uint32_t sampleRate,
                                                  uint32_t channelCount) {
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->name = std::move(name);
  clip->sampleRate = sampleRate == 0 ? 44100 : sampleRate;
  clip->channelCount = channelCount == 0 ? 1 : channelCount;
  clip->length = static_cast<double>(samples.size()) / clip->channelCount / clip->sampleRate;
  // Moved last, as the length above still needs the count.
  clip->samples = std::move(samples);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, double seconds, float frequency, uint32_t sampleRate) {
  // Cut down to whole samples; a negative length gives none.
  const auto count = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
    samples[i] = static_cast<int16_t>(8000.0 * std::sin(phase));
  }
  return FromSamples(std::move(name), std::move(samples), sampleRate, 1);
}

std::unique_ptr<AudioClip> AudioClip::Placeholder(std::string name, double seconds) {
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->name = std::move(name);
  clip->length = std::max(0.0, seconds);
  return clip;
}

}  // namespace cryptmoor::platform
