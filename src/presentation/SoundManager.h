#pragma once
// Plays sound entities: routes each to its channel by type, picks the clip, varies the pitch of effects,
// fades music and ambience in and out, remembers where resumable music stopped and steps background
// playlists with a pause between tracks.
#include "presentation/SoundEntity.h"

#include <array>
#include <cstdint>
#include <memory>

namespace cryptmoor {

namespace platform {
class AudioSource;
class Random;
class TweenManager;
}  // namespace platform

class ISoundTiming;
struct SoundChannels;

class SoundManager {
 public:
  static constexpr float FADE_TIME = 0.2f;
  static constexpr float MUSIC_PLAYLIST_DELAY = 3.0f;
  static constexpr float MIN_RANDOM_PITCH = 0.9f;
  static constexpr float MAX_RANDOM_PITCH = 1.1f;

  using ClipPtr = SoundEntity::ClipPtr;

  // Clip picks, start positions and pitches are drawn from `random`, the sound's own generator: when they
  // are drawn depends only on what plays, and what plays must never shift the run's draws.
  SoundManager(SoundChannels& channels, platform::TweenManager& tweens, ISoundTiming& timing,
               platform::Random& random);
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  void Play(SoundEntity* sound);
  void Play(SoundEntity* sound, ClipPtr specificClip);
  void Stop(const SoundEntity* sound);
  void PlayOneShot(platform::AudioSource* source, const SoundEntity* sound);
  void PlayLooping(platform::AudioSource* source, const SoundEntity* sound, bool randomizeStart);
  void PlayBackgroundMusic(SoundEntity* sound, ClipPtr specificClip, bool forcePlay);

  SoundEntity* CurrentMusicSound() const { return currentMusicSound; }
  SoundChannels& Channels() { return channels; }

 private:
  void OneShot(platform::AudioSource* source, const SoundEntity* sound, ClipPtr clip);
  void Looping(platform::AudioSource* source, const SoundEntity* sound, ClipPtr clip, float startTime, bool fade);
  void FadeIn(platform::AudioSource* source, ClipPtr clip, float volumeScale, float startTime);
  void PlaylistStep(SoundEntity* sound, ClipPtr clip, float startTime);
  // Every start and stop of a source's main clip moves its generation on, so a fade-in still waiting
  // for an earlier fade-out to finish knows it has been overtaken.
  uint64_t& Generation(const platform::AudioSource* source);

  SoundChannels& channels;
  platform::TweenManager& tweens;
  ISoundTiming& timing;
  platform::Random& random;
  SoundEntity* currentMusicSound = nullptr;
  std::array<uint64_t, 5> generations{};
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace cryptmoor
