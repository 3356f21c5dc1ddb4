#pragma once
// One sounding playback on a backend. Sources own their voices and drive them; the voice only makes noise
// (or, on the silent backend, writes down what it would do). Whether a sound is still playing is decided by
// the source in virtual time, never read back from a device, so every run behaves the same with or without
// a sound card.
namespace cryptmoor::platform {

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  // Gain is linear and already includes the mixer; pitch 1 is the recorded speed.
  virtual void SetGain(float gain) = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual void Start(double position) = 0;
  virtual void Seek(double position) = 0;
  virtual void Stop() = 0;
  // What the device says about this voice right now. For diagnostics and smoke runs only: game logic asks
  // the source, whose answer does not depend on the device.
  virtual bool DeviceSounding() const = 0;
};

}  // namespace cryptmoor::platform
