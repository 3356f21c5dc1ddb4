#pragma once
// A place sounds play from, on one channel: a main clip with volume, pitch, looping and a playback
// position, plus any number of overlapping one-shots. Its state advances in the engine's virtual time, so
// "is it still playing" and "where is it now" answer the same in the window, headless and in tests.
#include "platform/audio/AudioChannel.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace cryptmoor::platform {

class AudioClip;
class AudioEngine;
class AudioVoice;

class AudioSource {
 public:
  // One-shots beyond this on one source drop the oldest: a burst of effects in one frame cannot exhaust the
  // device's voices.
  static constexpr size_t MAX_ONE_SHOTS = 32;

  AudioSource(AudioEngine& engine, AudioChannel channel);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  AudioChannel Channel() const { return channel; }

  // Changing the clip stops the main clip and rewinds it.
  void SetClip(const AudioClip* clip);
  const AudioClip* Clip() const { return clip; }
  void SetVolume(float volume);  // 0..1
  float Volume() const { return volume; }
  void SetPitch(float pitch);  // playback speed, clamped to a sane range
  float Pitch() const { return pitch; }
  void SetLoop(bool loop);
  bool Loop() const { return loop; }
  // Playback position of the main clip, seconds.
  void SetTime(double seconds);
  double Time() const { return time; }

  // An inactive source plays nothing and refuses to start.
  void SetActive(bool active);
  bool IsActive() const { return active; }

  // Starts the main clip from the current position.
  void Play();
  // Stops the main clip (rewinding it) and every one-shot.
  void Stop();
  // Plays `clip` once over whatever the source is doing, at the source's volume times `volumeScale`.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

  // True while the main clip or any one-shot is sounding.
  bool IsPlaying() const { return mainPlaying || !oneShots.empty(); }
  bool IsMainPlaying() const { return mainPlaying; }
  size_t OneShotCount() const { return oneShots.size(); }

  // Engine side.
  void Update(double deltaSeconds);
  void RefreshVoices();
  void Detach();

 private:
  struct OneShot {
    const AudioClip* clip = nullptr;
    float volumeScale = 1.0f;
    double elapsed = 0.0;
    std::unique_ptr<AudioVoice> voice;
  };
  float ChannelGain() const;
  void StopMain();

  AudioEngine* engine;
  AudioChannel channel;
  const AudioClip* clip = nullptr;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool active = true;
  bool mainPlaying = false;
  double time = 0.0;
  std::unique_ptr<AudioVoice> mainVoice;
  std::vector<OneShot> oneShots;
};

}  // namespace cryptmoor::platform
