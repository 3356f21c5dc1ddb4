#pragma once
// A sound stream that runs its samples through the low-pass filter on the way to the device. Music reads
// its file from disk chunk by chunk; ambience reads a clip decoded once into memory. SFML calls OnGetData
// on its own streaming thread, so the only thing shared with the game thread is the cutoff, an atomic the
// mixer writes.
#include "platform/audio/LowPassFilter.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Audio/SoundStream.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

namespace cryptmoor::platform {

class FilteredStream : public sf::SoundStream {
 public:
  static std::unique_ptr<FilteredStream> FromFile(const std::filesystem::path& file,
                                                  std::shared_ptr<const std::atomic<float>> cutoff);
  static std::unique_ptr<FilteredStream> FromBuffer(std::shared_ptr<const sf::SoundBuffer> buffer,
                                                    std::shared_ptr<const std::atomic<float>> cutoff);
  // The streaming thread must stop before the members it reads go away.
  ~FilteredStream() override;

 protected:
  bool onGetData(Chunk& data) override;
  void onSeek(sf::Time timeOffset) override;

 private:
  explicit FilteredStream(std::shared_ptr<const std::atomic<float>> cutoff) : cutoff(std::move(cutoff)) {}

  std::shared_ptr<const std::atomic<float>> cutoff;
  sf::InputSoundFile file;
  bool fromFile = false;
  std::shared_ptr<const sf::SoundBuffer> buffer;
  uint64_t bufferOffset = 0;  // in samples
  uint32_t rate = 44100;
  uint32_t channels = 1;
  std::vector<int16_t> chunk;
  LowPassFilter filter;
};

}  // namespace cryptmoor::platform
