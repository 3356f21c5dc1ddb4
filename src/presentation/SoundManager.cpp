/*
 * Turns a request for a sound into calls on an audio source. The play methods choose source, clip
 * and start time and hand over to OneShot or Looping; a faded Looping ends in FadeIn, at once on a
 * quiet source or through a delayed call on a busy one. Such calls can fire after things have
 * moved on, so a counter per source and the `alive` token decide whether they still count. A
 * playlist is a chain in which each PlaylistStep books the next one.
 */
#include "presentation/SoundManager.h"

#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/audio/AudioClip.h"
#include "presentation/ISoundTiming.h"
#include "presentation/SoundChannels.h"

#include <algorithm>

namespace cryptmoor {

SoundManager::SoundManager(SoundChannels& channels, platform::TweenManager& tweens, ISoundTiming& timing,
                           platform::Random& random)
    : channels(channels), tweens(tweens), timing(timing), random(random) {}

SoundManager::~SoundManager() {
  // Running fades hold raw pointers to these sources, so they end with the manager. Delayed calls
  // need no cancelling here: they find `alive` expired and return.
  for (const platform::AudioSource* source :
       {&channels.uiSource, &channels.sfxSource, &channels.ambientSource, &channels.musicSource}) {
    tweens.KillTweensOf(source);
  }
}

uint64_t& SoundManager::Generation(const platform::AudioSource* source) {
  if (source == &channels.uiSource) return generations[0];
  if (source == &channels.sfxSource) return generations[1];
  if (source == &channels.ambientSource) return generations[2];
  if (source == &channels.musicSource) return generations[3];
  // Sources outside the four channels share this slot. Only waiting fade-ins compare counters, and
  // those run on the ambient and music channels alone.
  return generations[4];
}

void SoundManager::Play(SoundEntity* sound) {
  if (!sound) return;
  switch (sound->type) {
    case SoundType::UI:
    case SoundType::SFX: OneShot(&channels.For(sound->type), sound, sound->RandomClip(random)); return;
    case SoundType::Ambient:
      if (sound->isLooping) {
        ClipPtr clip = sound->RandomClip(random);
        const float start = clip ? random.Range(0.0f, static_cast<float>(clip->Length())) : 0.0f;
        Looping(&channels.ambientSource, sound, clip, start, true);
      } else {
        OneShot(&channels.ambientSource, sound, sound->RandomClip(random));
      }
      return;
    case SoundType::Music:
      if (sound->isLooping) {
        PlayBackgroundMusic(sound, nullptr, false);
      } else {
        OneShot(&channels.musicSource, sound, sound->RandomClip(random));
      }
      return;
  }
}

// With a clip given, looping ambience starts at 0 without a fade. A null clip lets background
// music choose its own and makes the other kinds play nothing.
void SoundManager::Play(SoundEntity* sound, ClipPtr specificClip) {
  if (!sound) return;
  platform::AudioSource* source = &channels.For(sound->type);
  if (sound->isLooping && sound->type == SoundType::Ambient) {
    Looping(source, sound, specificClip, 0.0f, false);
  } else if (sound->isLooping && sound->type == SoundType::Music) {
    PlayBackgroundMusic(sound, specificClip, false);
  } else {
    OneShot(source, sound, specificClip);
  }
}

void SoundManager::Stop(const SoundEntity* sound) {
  if (!sound) return;
  platform::AudioSource& source = channels.For(sound->type);
  // A fade-in still waiting holds the old count and gives up; without this step it would start the
  // source again after the stop.
  ++Generation(&source);
  source.Stop();
}

void SoundManager::PlayOneShot(platform::AudioSource* source, const SoundEntity* sound) {
  if (!sound) return;
  OneShot(source, sound, sound->RandomClip(random));
}

void SoundManager::PlayLooping(platform::AudioSource* source, const SoundEntity* sound, bool randomizeStart) {
  if (!sound) return;
  ClipPtr clip = sound->RandomClip(random);
  float start = 0.0f;
  if (clip && randomizeStart) start = random.Range(0.0f, static_cast<float>(clip->Length()));
  Looping(source, sound, clip, start, false);
}

void SoundManager::OneShot(platform::AudioSource* source, const SoundEntity* sound, ClipPtr clip) {
  if (!source || !sound || !clip) return;
  float pitch = 1.0f;
  // Pitch belongs to the whole source, so a sound that joins others already playing there draws
  // none and sets it to 1.
  if (sound->randomizePitch && !source->IsPlaying()) {
    pitch = random.Range(MIN_RANDOM_PITCH, MAX_RANDOM_PITCH);
  }
  source->SetPitch(pitch);
  source->PlayOneShot(*clip, sound->volumeScale);
}

void SoundManager::Looping(platform::AudioSource* source, const SoundEntity* sound, ClipPtr clip, float startTime,
                           bool fade) {
  if (!source || !sound || !clip || !source->IsActive()) return;
  source->SetLoop(true);
  if (!fade) {
    // An old fade would keep overwriting the volume set below, and a waiting fade-in would replace
    // the clip, so both are called off first.
    tweens.KillTweensOf(source);
    ++Generation(source);
    source->SetClip(clip);
    source->SetTime(startTime);
    source->SetVolume(sound->volumeScale);
    source->Play();
    return;
  }
  if (!source->IsPlaying()) {
    FadeIn(source, clip, sound->volumeScale, startTime);
    return;
  }
  tweens.KillTweensOf(source);
  tweens.Value(source->Volume(), 0.0f, FADE_TIME, [source](float v) { source->SetVolume(v); }).SetTarget(source);
  tweens.Value(source->Pitch(), 1.0f, FADE_TIME, [source](float p) { source->SetPitch(p); }).SetTarget(source);
  // If the count goes from 4 to 5 here, the call below remembers 5. Any later start or stop makes
  // it 6, and the call then does nothing.
  const uint64_t generation = ++Generation(source);
  const float volumeScale = sound->volumeScale;
  timing.DelayFunction(
      [this, guard = std::weak_ptr<int>(alive), source, clip, volumeScale, startTime, generation] {
        // The guard must be tested first, because Generation already touches `this`.
        if (guard.expired() || Generation(source) != generation) return;
        FadeIn(source, clip, volumeScale, startTime);
      },
      FADE_TIME);
}

void SoundManager::FadeIn(platform::AudioSource* source, ClipPtr clip, float volumeScale, float startTime) {
  tweens.KillTweensOf(source);
  ++Generation(source);
  source->SetClip(clip);
  source->SetTime(startTime);
  source->SetVolume(0.0f);
  source->Play();
  tweens.Value(0.0f, std::clamp(volumeScale, 0.0f, 1.0f), FADE_TIME, [source](float v) { source->SetVolume(v); })
      .SetTarget(source);
}

void SoundManager::PlayBackgroundMusic(SoundEntity* sound, ClipPtr specificClip, bool forcePlay) {
  if (!sound) return;
  if (sound == currentMusicSound && !forcePlay) return;
  // This comes after the early return, so asking again for the music that is already current
  // leaves its next playlist step booked.
  timing.StopDelayMusicPlaylist();
  // The place is read before anything below touches the music channel or `currentMusicSound`;
  // later the old track's clip and time would be lost.
  if (currentMusicSound && currentMusicSound->isResumable && currentMusicSound != sound) {
    currentMusicSound->resumedClip = channels.musicSource.Clip();
    currentMusicSound->resumedTime = static_cast<float>(channels.musicSource.Time());
  }
  currentMusicSound = sound;
  ClipPtr clip = specificClip;
  if (!clip) clip = sound->resumedClip ? sound->resumedClip : sound->FirstClip();
  if (sound->IsMusicPlaylist()) {
    PlaylistStep(sound, clip, sound->resumedTime);
  } else {
    Looping(&channels.musicSource, sound, clip, sound->resumedTime, true);
  }
}

void SoundManager::PlaylistStep(SoundEntity* sound, ClipPtr clip, float startTime) {
  if (!clip) return;
  Looping(&channels.musicSource, sound, clip, startTime, true);
  // Looping switches repeat on, so this has to follow it. FadeIn leaves the flag alone, so it also
  // holds for a fade-in that comes later.
  channels.musicSource.SetLoop(false);
  // A clip of 120 seconds resumed at 45 has 75 left, so the next step comes after 78. A start time
  // beyond the end counts as nothing left.
  const float remaining = std::max(0.0f, static_cast<float>(clip->Length()) - startTime);
  timing.DelayMusicPlaylist(
      [this, guard = std::weak_ptr<int>(alive), sound, clip] {
        if (guard.expired()) return;
        PlaylistStep(sound, sound->NextPlaylistClip(clip), 0.0f);
      },
      remaining + MUSIC_PLAYLIST_DELAY);
}

}  // namespace cryptmoor
