#pragma once
// A piece of recorded sound. A clip read from disk knows only its file and length until a device backend
// decodes it (effects) or streams it (music); a clip made in memory carries its samples. A clip without
// either is a placeholder of a known length: it plays silence, which is all headless runs and tests need.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cryptmoor::platform {

class AudioClip {
 public:
  // Reads only the file's header; null (and a logged line) when the file is missing or unreadable.
  static std::unique_ptr<AudioClip> Open(const std::filesystem::path& file, std::string name = {});
  static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, uint32_t sampleRate,
                                                uint32_t channelCount);
  // A sine tone, for smoke runs and benchmarks that must not depend on installed clips.
  static std::unique_ptr<AudioClip> Tone(std::string name, double seconds, float frequency,
                                         uint32_t sampleRate = 44100);
  static std::unique_ptr<AudioClip> Placeholder(std::string name, double seconds);

  const std::string& Name() const { return name; }
  const std::filesystem::path& File() const { return file; }
  bool HasFile() const { return !file.empty(); }
  // Interleaved 16-bit samples of an in-memory clip; empty for file clips and placeholders.
  const std::vector<int16_t>& Samples() const { return samples; }
  double Length() const { return length; }
  uint32_t SampleRate() const { return sampleRate; }
  uint32_t ChannelCount() const { return channelCount; }
  // Unique for the program run; caches key on it rather than on an address that may be reused.
  uint64_t Id() const { return id; }

 private:
  AudioClip();
  std::string name;
  std::filesystem::path file;
  std::vector<int16_t> samples;
  double length = 0.0;
  uint32_t sampleRate = 44100;
  uint32_t channelCount = 1;
  uint64_t id = 0;
};

}  // namespace cryptmoor::platform
