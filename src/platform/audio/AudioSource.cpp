/*
 * Keeps playback state on the source's own clock and uses backend voices only to make it audible.
 * Play and PlayOneShot create a voice, set its gain, pitch and loop, then start it; Update moves
 * the positions and decides when a sound has ended. A null voice is accepted throughout, so timing
 * runs on without sound. After Detach nothing can start.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace cryptmoor::platform {

namespace {
constexpr float MIN_PITCH = 0.05f;
constexpr float MAX_PITCH = 3.0f;

// A position inside the clip: wraps for a loop, and a position past the end of a single play is the end.
double PositionIn(const AudioClip& clip, double seconds) {
  const double length = clip.Length();
  // Written as a negated comparison so that NaN, like a negative position, lands at the start.
  if (!(seconds > 0.0) || length <= 0.0) return 0.0;
  if (seconds < length) return seconds;
  return std::fmod(seconds, length);
}
}  // namespace

AudioSource::AudioSource(AudioEngine& engine, AudioChannel channel) : engine(&engine), channel(channel) {
  engine.Register(this);
}

AudioSource::~AudioSource() {
  if (engine) engine->Unregister(this);
}

float AudioSource::ChannelGain() const {
  return engine ? engine->Mixer().ChannelGain(channel) : 0.0f;
}

void AudioSource::SetClip(const AudioClip* newClip) {
  if (newClip == clip) return;
  StopMain();
  clip = newClip;
  time = 0.0;
}

void AudioSource::SetVolume(float value) {
  volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  RefreshVoices();
}

void AudioSource::SetPitch(float value) {
  pitch = std::isnan(value) ? 1.0f : std::clamp(value, MIN_PITCH, MAX_PITCH);
  RefreshVoices();
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  if (mainVoice) mainVoice->SetLoop(loop);
}

void AudioSource::SetTime(double seconds) {
  time = clip ? PositionIn(*clip, seconds) : 0.0;
  if (mainVoice) mainVoice->Seek(time);
}

void AudioSource::SetActive(bool value) {
  if (active == value) return;
  active = value;
  if (!active) Stop();
}

void AudioSource::Play() {
  if (!active || !engine || !clip) return;
  mainVoice.reset();
  // Set before the voice is created, so a clip the backend cannot voice still counts as playing
  // and runs out in Update.
  mainPlaying = true;
  mainVoice = engine->Backend().CreateVoice(*clip, channel, false);
  if (!mainVoice) return;
  // Settings go in before Start because the silent backend copies them into its record at that
  // moment.
  mainVoice->SetGain(volume * ChannelGain());
  mainVoice->SetPitch(pitch);
  mainVoice->SetLoop(loop);
  mainVoice->Start(time);
}

void AudioSource::StopMain() {
  if (mainVoice) mainVoice->Stop();
  mainVoice.reset();
  mainPlaying = false;
}

void AudioSource::Stop() {
  StopMain();
  time = 0.0;
  for (auto& shot : oneShots) {
    if (shot.voice) shot.voice->Stop();
  }
  oneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClip& shotClip, float volumeScale) {
  if (!active || !engine) return;
  if (oneShots.size() >= MAX_ONE_SHOTS) {
    if (oneShots.front().voice) oneShots.front().voice->Stop();
    oneShots.erase(oneShots.begin());
  }
  OneShot shot;
  // Only the address is kept, and Update reads the length through it, so the clip must outlive the
  // shot.
  shot.clip = &shotClip;
  shot.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  shot.voice = engine->Backend().CreateVoice(shotClip, channel, true);
  if (shot.voice) {
    // The cap comes before the channel gain: volume 0.8 with scale 2 gives 1.6, held at 1, and the
    // mix then scales that.
    shot.voice->SetGain(std::min(1.0f, volume * shot.volumeScale) * ChannelGain());
    shot.voice->SetPitch(pitch);
    shot.voice->SetLoop(false);
    shot.voice->Start(0.0);
  }
  oneShots.push_back(std::move(shot));
}

void AudioSource::Update(double deltaSeconds) {
  // At pitch 2 a 0.5 s step moves 1 s, so a looping 3 s clip at 2.5 s reaches 3.5 s and wraps to
  // 0.5 s.
  const double advance = deltaSeconds * pitch;
  if (mainPlaying && clip) {
    time += advance;
    const double length = clip->Length();
    if (time >= length) {
      // A clip of zero length ends even when looping, since fmod by zero gives NaN.
      if (loop && length > 0.0) {
        time = std::fmod(time, length);
      } else {
        StopMain();
        time = 0.0;
      }
    }
  }
  for (auto& shot : oneShots) shot.elapsed += advance;
  std::erase_if(oneShots, [](const OneShot& shot) { return shot.elapsed >= shot.clip->Length(); });
}

void AudioSource::RefreshVoices() {
  const float gain = ChannelGain();
  if (mainVoice) {
    mainVoice->SetGain(volume * gain);
    mainVoice->SetPitch(pitch);
  }
  for (auto& shot : oneShots) {
    if (!shot.voice) continue;
    shot.voice->SetGain(std::min(1.0f, volume * shot.volumeScale) * gain);
    shot.voice->SetPitch(pitch);
  }
}

void AudioSource::Detach() {
  // Voices go before the engine link does; the null pointer then keeps the destructor from calling
  // Unregister.
  Stop();
  engine = nullptr;
}

}  // namespace cryptmoor::platform
