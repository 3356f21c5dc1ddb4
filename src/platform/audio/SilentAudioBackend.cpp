/*
 * Makes no sound but keeps account of what would have been played. Each Start appends a permanent
 * record, while the live settings sit in a state shared between the voice and the backend. The
 * voice owns that state and the backend holds only a weak pointer, so a destroyed voice drops out
 * of Sounding by itself.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"

#include <algorithm>

namespace cryptmoor::platform {

// Holds a plain reference to the backend, so it must not outlive it.
class SilentAudioBackend::Voice : public AudioVoice {
 public:
  Voice(SilentAudioBackend& backend, std::shared_ptr<VoiceState> state) : backend(backend), state(std::move(state)) {}
  void SetGain(float gain) override { state->gain = gain; }
  void SetPitch(float pitch) override { state->pitch = pitch; }
  void SetLoop(bool loop) override { state->loop = loop; }
  void Start(double position) override {
    state->sounding = true;
    // A snapshot: later gain, pitch or loop changes alter the state but not this record, and a
    // restart adds another.
    backend.records.push_back(PlayRecord{backend.time, state->channel, state->clip, position, state->gain,
                                         state->pitch, state->loop, state->oneShot});
  }
  void Seek(double) override {}
  void Stop() override { state->sounding = false; }
  bool DeviceSounding() const override { return state->sounding; }

 private:
  SilentAudioBackend& backend;
  std::shared_ptr<VoiceState> state;
};

std::unique_ptr<AudioVoice> SilentAudioBackend::CreateVoice(const AudioClip& clip, AudioChannel channel,
                                                            bool oneShot) {
  auto state = std::make_shared<VoiceState>();
  state->channel = channel;
  state->clip = clip.Name();
  state->oneShot = oneShot;
  // Clears out states of destroyed voices, so the list does not grow with every sound ever
  // created.
  std::erase_if(voices, [](const std::weak_ptr<VoiceState>& v) { return v.expired(); });
  voices.push_back(state);
  return std::make_unique<Voice>(*this, std::move(state));
}

std::vector<SilentAudioBackend::PlayRecord> SilentAudioBackend::RecordsOn(AudioChannel channel) const {
  std::vector<PlayRecord> out;
  std::copy_if(records.begin(), records.end(), std::back_inserter(out),
               [channel](const PlayRecord& r) { return r.channel == channel; });
  return out;
}

// Returns copies, so the result does not follow later changes to the voices.
std::vector<SilentAudioBackend::VoiceState> SilentAudioBackend::Sounding(AudioChannel channel) const {
  std::vector<VoiceState> out;
  for (const auto& weak : voices) {
    if (auto v = weak.lock(); v && v->sounding && v->channel == channel) out.push_back(*v);
  }
  return out;
}

}  // namespace cryptmoor::platform
