#pragma once
// A second-order low-pass (Butterworth biquad) over interleaved 16-bit samples, keeping its state from one
// block to the next so a stream can be filtered chunk by chunk without clicks at the seams.
#include <array>
#include <cstddef>
#include <cstdint>

namespace cryptmoor::platform {

class LowPassFilter {
 public:
  static constexpr size_t MAX_CHANNELS = 8;

  // Cutoffs above what the sample rate can carry are held just below Nyquist: the filter then passes the
  // audible band nearly untouched instead of switching off, so moving the cutoff never clicks.
  void SetCutoff(float hertz, uint32_t sampleRate);
  float Cutoff() const { return cutoff; }
  void Process(int16_t* samples, size_t sampleCount, uint32_t channelCount);
  void Reset() { state = {}; }

 private:
  struct ChannelState {
    float z1 = 0.0f, z2 = 0.0f;
  };
  float cutoff = -1.0f;
  uint32_t rate = 0;
  float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
  std::array<ChannelState, MAX_CHANNELS> state{};
};

}  // namespace cryptmoor::platform
