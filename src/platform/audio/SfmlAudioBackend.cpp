/*
 * Turns clips into SFML sounds or filtered streams, depending on the channel and on where the
 * clip's data lives. TryOpen is the way in: it probes the device and gives back a backend only if
 * SFML had nothing to complain about. CreateVoice then picks the kind of playback, taking decoded
 * buffers from a cache keyed by clip id. Each channel has one atomic cutoff, which
 * SetChannelCutoff writes and the running streams of that channel read.
 */
#include "platform/audio/SfmlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/FilteredStream.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <sstream>

namespace cryptmoor::platform {

namespace {

// SFML reports device trouble on its error stream; while we probe, that text is ours to read, not the
// player's terminal's.
class ErrCapture {
 public:
  // Installing the new buffer returns the old one, which the destructor puts back, so captures
  // must end in reverse order of their start.
  ErrCapture() : previous(sf::err().rdbuf(text.rdbuf())) {}
  ~ErrCapture() { sf::err().rdbuf(previous); }
  std::string Text() const { return text.str(); }

 private:
  // Declared before `previous`, whose initializer already uses this stream's buffer.
  std::ostringstream text;
  std::streambuf* previous;
};

// SFML volumes run from 0 to 100, so 0.5 becomes 50. Gains above 1, which the mixer can produce
// with positive decibels, are held at 100.
float SfmlVolume(float gain) {
  return std::clamp(gain, 0.0f, 1.0f) * 100.0f;
}

class SoundVoice : public AudioVoice {
 public:
  // The sound is bound through `this->buffer` because the parameter of the same name has already
  // been moved from. The pointer must not be null.
  explicit SoundVoice(std::shared_ptr<const sf::SoundBuffer> buffer)
      : buffer(std::move(buffer)), sound(*this->buffer) {}
  ~SoundVoice() override { sound.stop(); }
  void SetGain(float gain) override { sound.setVolume(SfmlVolume(gain)); }
  void SetPitch(float pitch) override { sound.setPitch(pitch); }
  void SetLoop(bool loop) override { sound.setLoop(loop); }
  void Start(double position) override {
    sound.play();
    if (position > 0.0) sound.setPlayingOffset(sf::seconds(static_cast<float>(position)));
  }
  void Seek(double position) override { sound.setPlayingOffset(sf::seconds(static_cast<float>(position))); }
  void Stop() override { sound.stop(); }
  bool DeviceSounding() const override { return sound.getStatus() == sf::SoundSource::Playing; }

 private:
  std::shared_ptr<const sf::SoundBuffer> buffer;  // before `sound`: the sound must go first
  sf::Sound sound;
};

// Owns its stream, whose destructor stops playback, so dropping the voice is enough to silence it.
class StreamVoice : public AudioVoice {
 public:
  explicit StreamVoice(std::unique_ptr<FilteredStream> stream) : stream(std::move(stream)) {}
  void SetGain(float gain) override { stream->setVolume(SfmlVolume(gain)); }
  void SetPitch(float pitch) override { stream->setPitch(pitch); }
  void SetLoop(bool loop) override { stream->setLoop(loop); }
  void Start(double position) override {
    // play() rewinds a stopped stream, so the position can only be set once it runs.
    stream->play();
    if (position > 0.0) stream->setPlayingOffset(sf::seconds(static_cast<float>(position)));
  }
  void Seek(double position) override { stream->setPlayingOffset(sf::seconds(static_cast<float>(position))); }
  void Stop() override { stream->stop(); }
  bool DeviceSounding() const override { return stream->getStatus() == sf::SoundSource::Playing; }

 private:
  std::unique_ptr<FilteredStream> stream;
};

}  // namespace

SfmlAudioBackend::SfmlAudioBackend() {
  // Shared ownership lets a stream keep reading its cutoff whatever happens to the backend's own
  // pointer.
  for (auto& cutoff : cutoffs) cutoff = std::make_shared<std::atomic<float>>(AudioMixer::OPEN_CUTOFF);
}

// Defined here, where sf::SoundBuffer is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
SfmlAudioBackend::~SfmlAudioBackend() = default;

std::unique_ptr<SfmlAudioBackend> SfmlAudioBackend::TryOpen() {
  std::unique_ptr<SfmlAudioBackend> backend(new SfmlAudioBackend());
  std::string problems;
  {
    ErrCapture capture;
    // Any audio resource opens the device; one sample of silence is the cheapest.
    const int16_t silence[2] = {0, 0};
    backend->keepAlive = std::make_unique<sf::SoundBuffer>();
    const bool loaded = backend->keepAlive->loadFromSamples(silence, 2, 1, 44100);
    problems = capture.Text();
    if (!loaded && problems.empty()) problems = "the device refused a sample buffer";
    // Text on the error stream counts as failure even when the load itself reported success.
    if (!problems.empty()) {
      backend->keepAlive.reset();  // still under the capture: its teardown complains about the missing device too
      backend.reset();
    }
  }
  // Logged after the capture has ended, with SFML's error stream back in place.
  if (!backend) {
    // Without a newline, find returns npos and substr takes the whole text.
    const auto firstLine = problems.substr(0, problems.find('\n'));
    spdlog::warn("Sound device unavailable: {}", firstLine);
  }
  return backend;
}

void SfmlAudioBackend::SetChannelCutoff(AudioChannel channel, float hertz) {
  // Running streams pick the value up at their next chunk. Voices on the UI and SFX channels are
  // plain sounds and do not read it.
  cutoffs[ChannelIndex(channel)]->store(hertz, std::memory_order_relaxed);
}

// Returns the cached buffer for a clip, decoding it on the first request. A file takes precedence
// over samples in memory, and a clip with neither yields null without a warning.
std::shared_ptr<const sf::SoundBuffer> SfmlAudioBackend::Decoded(const AudioClip& clip) {
  auto found = decoded.find(clip.Id());
  if (found != decoded.end()) return found->second;
  auto buffer = std::make_shared<sf::SoundBuffer>();
  bool ok = false;
  if (clip.HasFile()) {
    ok = buffer->loadFromFile(clip.File().string());
  } else if (!clip.Samples().empty()) {
    ok =
        buffer->loadFromSamples(clip.Samples().data(), clip.Samples().size(), clip.ChannelCount(), clip.SampleRate());
  }
  if (!ok) {
    if (clip.HasFile() || !clip.Samples().empty()) spdlog::warn("Sound clip could not be decoded: {}", clip.Name());
    buffer.reset();
  }
  // Failures are stored as null too, so a bad clip is tried and logged once rather than on every
  // play.
  decoded.emplace(clip.Id(), buffer);
  return buffer;
}

// Fills the cache CreateVoice reads from. A file clip played on the Music channel gains nothing
// from this, as it is streamed from disk instead.
bool SfmlAudioBackend::Preload(const AudioClip& clip) {
  return Decoded(clip) != nullptr;
}

// Music with a file gets its own stream from disk; other music and ambience stream from the
// decoded buffer, so both pass the filter; the remaining channels play the buffer directly. Null
// means no sound can be made, and AudioSource then keeps time without a voice.
std::unique_ptr<AudioVoice> SfmlAudioBackend::CreateVoice(const AudioClip& clip, AudioChannel channel, bool) {
  const auto& cutoff = cutoffs[ChannelIndex(channel)];
  if (channel == AudioChannel::Music && clip.HasFile()) {
    auto stream = FilteredStream::FromFile(clip.File(), cutoff);
    if (!stream) {
      spdlog::warn("Music clip could not be streamed: {}", clip.File().string());
      return nullptr;
    }
    return std::make_unique<StreamVoice>(std::move(stream));
  }
  auto buffer = Decoded(clip);
  if (!buffer) return nullptr;
  if (channel == AudioChannel::Music || channel == AudioChannel::Ambient) {
    auto stream = FilteredStream::FromBuffer(buffer, cutoff);
    if (!stream) return nullptr;
    return std::make_unique<StreamVoice>(std::move(stream));
  }
  return std::make_unique<SoundVoice>(std::move(buffer));
}

}  // namespace cryptmoor::platform
