#pragma once
// The audio side of the platform: one backend, the mixer, and every live source. The game steps it once
// per tick with the tick's length; that is the only clock sound follows.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

#include <memory>
#include <vector>

namespace cryptmoor::platform {

class AudioSource;

class AudioEngine {
 public:
  explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
  // Sources that outlive the engine are detached: they go quiet instead of reaching a freed backend.
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  AudioMixer& Mixer() { return mixer; }
  const AudioMixer& Mixer() const { return mixer; }
  AudioBackend& Backend() { return *backend; }
  double Time() const { return time; }

  // Sets one of the mixer's exposed values and passes the new gains on to what is sounding.
  bool SetFloat(std::string_view name, float decibels);

  void Update(double deltaSeconds);

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  size_t SourceCount() const { return sources.size(); }

 private:
  void PushMix();

  std::unique_ptr<AudioBackend> backend;
  AudioMixer mixer;
  std::vector<AudioSource*> sources;
  double time = 0.0;
};

// The sound device when one opens, else the silent backend (the reason is logged). `silent` forces the
// silent backend, as headless runs do.
std::unique_ptr<AudioBackend> OpenAudioBackend(bool silent);

}  // namespace cryptmoor::platform
