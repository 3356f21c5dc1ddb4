/*
 * Feeds SFML chunks of up to 4096 samples, taken from an open file or a shared decoded buffer, and
 * low-passes each one just before handing it over. The factories check the format, size the chunk
 * and call initialize before returning a stream, so a caller can play it at once. From then on
 * SFML pulls data through onGetData and moves the read position through onSeek.
 */
#include "platform/audio/FilteredStream.h"

#include <algorithm>
#include <cstring>

namespace cryptmoor::platform {

namespace {
// About 1/20 s at 44.1 kHz stereo: short enough that a cutoff glide is heard as smooth.
constexpr size_t CHUNK_SAMPLES = 4096;
}  // namespace

std::unique_ptr<FilteredStream> FilteredStream::FromFile(const std::filesystem::path& path,
                                                         std::shared_ptr<const std::atomic<float>> cutoff) {
  std::unique_ptr<FilteredStream> stream(new FilteredStream(std::move(cutoff)));
  if (!stream->file.openFromFile(path.string())) return nullptr;
  stream->fromFile = true;
  stream->rate = stream->file.getSampleRate();
  stream->channels = stream->file.getChannelCount();
  if (stream->rate == 0 || stream->channels == 0 || stream->channels > LowPassFilter::MAX_CHANNELS) return nullptr;
  stream->chunk.resize(CHUNK_SAMPLES);
  stream->initialize(stream->channels, stream->rate);
  return stream;
}

std::unique_ptr<FilteredStream> FilteredStream::FromBuffer(std::shared_ptr<const sf::SoundBuffer> buffer,
                                                           std::shared_ptr<const std::atomic<float>> cutoff) {
  if (!buffer || buffer->getSampleRate() == 0 || buffer->getChannelCount() == 0 ||
      buffer->getChannelCount() > LowPassFilter::MAX_CHANNELS) {
    return nullptr;
  }
  std::unique_ptr<FilteredStream> stream(new FilteredStream(std::move(cutoff)));
  stream->rate = buffer->getSampleRate();
  stream->channels = buffer->getChannelCount();
  // Moved only after the rate and channel count are read, as the parameter is null from here on.
  stream->buffer = std::move(buffer);
  stream->chunk.resize(CHUNK_SAMPLES);
  stream->initialize(stream->channels, stream->rate);
  return stream;
}

FilteredStream::~FilteredStream() {
  stop();
}

bool FilteredStream::onGetData(Chunk& data) {
  // Whole frames only, so the filter's channel index stays aligned from chunk to chunk.
  const size_t want = CHUNK_SAMPLES - CHUNK_SAMPLES % channels;
  size_t got = 0;
  if (fromFile) {
    got = static_cast<size_t>(file.read(chunk.data(), want));
  } else {
    const uint64_t total = buffer->getSampleCount();
    // The inner min keeps the unsigned subtraction from wrapping. With 10000 samples and an offset
    // of 8192, a stereo stream gets the last 1808.
    got = static_cast<size_t>(std::min<uint64_t>(want, total - std::min(total, bufferOffset)));
    // Copied because the filter works in place and the decoded buffer is shared with other voices.
    if (got > 0) std::memcpy(chunk.data(), buffer->getSamples() + bufferOffset, got * sizeof(int16_t));
    bufferOffset += got;
  }
  // Read once per chunk. Relaxed order is enough, since no other data is published along with the
  // value.
  filter.SetCutoff(cutoff->load(std::memory_order_relaxed), rate);
  filter.Process(chunk.data(), got, channels);
  data.samples = chunk.data();
  data.sampleCount = got;
  // A short chunk returns false, which tells SFML the data has ended; a looping stream is then
  // sent back to the start through onSeek.
  return got == want;
}

void FilteredStream::onSeek(sf::Time timeOffset) {
  // Rounded down to a whole frame, then scaled to samples: 1.5 s at 44100 Hz stereo is frame
  // 66150, sample 132300.
  const auto frame = static_cast<uint64_t>(std::max(0.0f, timeOffset.asSeconds()) * rate);
  if (fromFile) {
    file.seek(frame * channels);
  } else {
    bufferOffset = std::min<uint64_t>(frame * channels, buffer->getSampleCount());
  }
}

}  // namespace cryptmoor::platform
