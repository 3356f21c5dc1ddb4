/*
 * Advances the engine's virtual time and passes the mixer's state on to the backend and the
 * registered sources. The constructor swaps a null backend for the silent one, so the other
 * methods can use it unchecked. Sources are held as plain pointers and not owned.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SfmlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace cryptmoor::platform {

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> b) : backend(std::move(b)) {
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  PushMix();
}

AudioEngine::~AudioEngine() {
  // Walks a copy, so the list may change while sources detach.
  for (AudioSource* source : std::vector<AudioSource*>(sources)) source->Detach();
  sources.clear();
}

bool AudioEngine::SetFloat(std::string_view name, float decibels) {
  if (!mixer.SetFloat(name, decibels)) return false;
  PushMix();
  return true;
}

void AudioEngine::Update(double deltaSeconds) {
  time += deltaSeconds;
  // Read before the mixer moves, so the tick that ends a transition still pushes its final values.
  const bool gliding = mixer.InTransition();
  mixer.Update(deltaSeconds);
  if (gliding) PushMix();
  for (AudioSource* source : sources) source->Update(deltaSeconds);
  backend->Update(time);
}

void AudioEngine::PushMix() {
  for (AudioChannel channel : ALL_AUDIO_CHANNELS) backend->SetChannelCutoff(channel, mixer.ChannelCutoff(channel));
  for (AudioSource* source : sources) source->RefreshVoices();
}

void AudioEngine::Register(AudioSource* source) {
  sources.push_back(source);
}

void AudioEngine::Unregister(AudioSource* source) {
  std::erase(sources, source);
}

std::unique_ptr<AudioBackend> OpenAudioBackend(bool silent) {
  if (silent) return std::make_unique<SilentAudioBackend>();
  if (auto device = SfmlAudioBackend::TryOpen()) return device;
  spdlog::warn("No sound device could be opened; the game runs silent");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace cryptmoor::platform
