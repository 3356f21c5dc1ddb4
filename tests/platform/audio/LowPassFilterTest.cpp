#include "platform/audio/LowPassFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace cryptmoor::platform {
namespace {

constexpr uint32_t RATE = 44100;

std::vector<int16_t> Sine(float frequency, size_t frames, uint32_t channels) {
  std::vector<int16_t> samples(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(10000.0 * std::sin(2.0 * std::numbers::pi * frequency * i / RATE));
    for (uint32_t c = 0; c < channels; ++c) samples[i * channels + c] = v;
  }
  return samples;
}

// RMS of one channel, skipping the filter's settling time at the start.
double Rms(const std::vector<int16_t>& samples, uint32_t channels, uint32_t channel) {
  double sum = 0.0;
  size_t n = 0;
  for (size_t i = RATE / 10 * channels + channel; i < samples.size(); i += channels, ++n)
    sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / n);
}

struct Case {
  float signal;
  float cutoff;
  double minRatio;
  double maxRatio;
};

class LowPassFilterTest : public ::testing::TestWithParam<Case> {};

TEST_P(LowPassFilterTest, PassesLowsAndCutsHighsInEveryChannel) {
  const Case c = GetParam();
  for (uint32_t channels : {1u, 2u}) {
    const auto input = Sine(c.signal, RATE / 2, channels);
    auto output = input;
    LowPassFilter filter;
    filter.SetCutoff(c.cutoff, RATE);
    // In uneven blocks, as a stream hands them over: the state must carry across block seams.
    const size_t blocks[] = {1000, 4096, 333};
    for (size_t offset = 0, b = 0; offset < output.size(); ++b) {
      const size_t count = std::min(blocks[b % 3] * channels, output.size() - offset);
      filter.Process(output.data() + offset, count, channels);
      offset += count;
    }
    for (uint32_t ch = 0; ch < channels; ++ch) {
      const double ratio = Rms(output, channels, ch) / Rms(input, channels, ch);
      EXPECT_GE(ratio, c.minRatio) << c.signal << " Hz through " << c.cutoff << " Hz, channel " << ch;
      EXPECT_LE(ratio, c.maxRatio) << c.signal << " Hz through " << c.cutoff << " Hz, channel " << ch;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Responses, LowPassFilterTest,
                         ::testing::Values(Case{200.0f, 800.0f, 0.95, 1.02},     // well inside the pass band
                                           Case{800.0f, 800.0f, 0.65, 0.75},     // -3 dB at the cutoff
                                           Case{5000.0f, 800.0f, 0.0, 0.04},     // ~2.6 octaves above: < -28 dB
                                           Case{5000.0f, 22000.0f, 0.97, 1.02},  // open: the audible band untouched
                                           Case{12000.0f, 22000.0f, 0.9, 1.05}));

TEST(LowPassFilter, LoudInputDoesNotWrapAround) {
  std::vector<int16_t> square(RATE / 10);
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 32767 : -32768;
  LowPassFilter filter;
  filter.SetCutoff(3000.0f, RATE);
  auto out = square;
  filter.Process(out.data(), out.size(), 1);
  // Overshoot past full scale must clip, not flip sign: a flipped sample is a loud click.
  for (size_t i = 1; i < out.size(); ++i) {
    if (square[i] > 0 && i % 50 > 10) {
      EXPECT_GT(out[i], 0) << i;
    }
  }
}

}  // namespace
}  // namespace cryptmoor::platform
