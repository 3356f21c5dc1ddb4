#include "platform/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cryptmoor::platform {

void LowPassFilter::SetCutoff(float hertz, uint32_t sampleRate) {
  if (sampleRate == 0) return;
  if (hertz == cutoff && sampleRate == rate) return;
  cutoff = hertz;
  rate = sampleRate;
  const double fc = std::clamp(static_cast<double>(hertz), 10.0, 0.45 * sampleRate);
  const double w0 = 2.0 * std::numbers::pi * fc / sampleRate;
  const double cosw = std::cos(w0);
  // Q = 1/sqrt(2): the flattest pass band, no resonant bump near the cutoff.
  const double alpha = std::sin(w0) / std::numbers::sqrt2;
  const double a0 = 1.0 + alpha;
  b0 = static_cast<float>((1.0 - cosw) / 2.0 / a0);
  b1 = static_cast<float>((1.0 - cosw) / a0);
  b2 = b0;
  a1 = static_cast<float>(-2.0 * cosw / a0);
  a2 = static_cast<float>((1.0 - alpha) / a0);
}

void LowPassFilter::Process(int16_t* samples, size_t sampleCount, uint32_t channelCount) {
  if (channelCount == 0 || channelCount > MAX_CHANNELS) return;
  for (size_t i = 0; i < sampleCount; ++i) {
    ChannelState& s = state[i % channelCount];
    const float x = samples[i];
    // Transposed direct form II: two state words per channel, good float behaviour at low cutoffs.
    const float y = b0 * x + s.z1;
    s.z1 = b1 * x - a1 * y + s.z2;
    s.z2 = b2 * x - a2 * y;
    samples[i] = static_cast<int16_t>(std::clamp(std::lround(y), -32768L, 32767L));
  }
}

}  // namespace cryptmoor::platform
