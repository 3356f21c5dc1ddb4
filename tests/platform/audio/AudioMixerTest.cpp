/*
 * Checks how the mixer turns named decibel volumes into channel gains, and how its snapshots move
 * the low-pass cutoffs. Volume changes show in the gains at once, whereas a timed snapshot change
 * advances only through Update. The tests pass the elapsed seconds themselves, so points in the
 * middle of a glide can be examined.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace cryptmoor::platform {
namespace {

TEST(AudioMixer, ExposedVolumesInDecibels) {
  AudioMixer mixer;
  EXPECT_FLOAT_EQ(mixer.ChannelGain(AudioChannel::SFX), 1.0f);

  EXPECT_TRUE(mixer.SetFloat("MusicVolume", AudioMixer::OFF_DB));
  // The off level must give exactly zero, not merely a very small gain.
  EXPECT_EQ(mixer.ChannelGain(AudioChannel::Music), 0.0f);
  EXPECT_FLOAT_EQ(mixer.ChannelGain(AudioChannel::Ambient), 1.0f) << "music off leaves the ambience alone";

  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0f));
  // Decibels become gain as 10^(dB / 20), so -6 gives 10^-0.3, about 0.501.
  EXPECT_NEAR(mixer.ChannelGain(AudioChannel::Music), 0.501f, 0.001f);

  EXPECT_TRUE(mixer.SetFloat("MasterVolume", AudioMixer::OFF_DB));
  for (AudioChannel channel : ALL_AUDIO_CHANNELS) EXPECT_EQ(mixer.ChannelGain(channel), 0.0f) << ChannelName(channel);
  EXPECT_TRUE(mixer.SetFloat("MasterVolume", AudioMixer::ON_DB));
  EXPECT_FLOAT_EQ(mixer.ChannelGain(AudioChannel::UI), 1.0f);

  EXPECT_FALSE(mixer.SetFloat("EffectsVolume", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("EffectsVolume").has_value());
  // Values below the off level are raised to it, and the stored value reads back already clamped.
  mixer.SetFloat("MasterVolume", -500.0f);
  EXPECT_EQ(mixer.GetFloat("MasterVolume"), AudioMixer::OFF_DB);
}

TEST(AudioMixer, LowPassSnapshotGlidesAndFiltersMusicAndAmbience) {
  AudioMixer mixer;
  const float openCutoff = mixer.ChannelCutoff(AudioChannel::Music);
  EXPECT_GE(openCutoff, 20000.0f);

  ASSERT_TRUE(mixer.TransitionTo("LowPass", 0.1f));
  mixer.Update(0.05);
  const float halfway = mixer.ChannelCutoff(AudioChannel::Music);
  EXPECT_LT(halfway, openCutoff);
  EXPECT_GT(halfway, AudioMixer::Settings(AudioMixer::Snapshot::LowPass).cutoffHz[ChannelIndex(AudioChannel::Music)]);
  EXPECT_TRUE(mixer.InTransition());

  // The steps add up to 0.11 s, slightly past the 0.1 s asked for, so rounding cannot leave the
  // glide just short of its end.
  mixer.Update(0.06);
  EXPECT_FALSE(mixer.InTransition());
  EXPECT_EQ(mixer.LowPassBlend(), 1.0f);
  EXPECT_LE(mixer.ChannelCutoff(AudioChannel::Music), 1000.0f);
  EXPECT_LE(mixer.ChannelCutoff(AudioChannel::Ambient), 1000.0f);
  EXPECT_GE(mixer.ChannelCutoff(AudioChannel::UI), 20000.0f) << "buttons stay crisp under the low-pass mix";
  EXPECT_GE(mixer.ChannelCutoff(AudioChannel::SFX), 20000.0f);

  // Back to normal from halfway takes the time asked for, not a share of it.
  mixer.TransitionTo(AudioMixer::Snapshot::Normal, 0.1f);
  mixer.Update(0.05);
  mixer.TransitionTo(AudioMixer::Snapshot::LowPass, 0.2f);
  mixer.Update(0.1);
  // Half the blend was left and 0.1 s of the 0.2 s has passed; a duration scaled to the remaining
  // distance would have finished by now.
  EXPECT_TRUE(mixer.InTransition());
  mixer.Update(0.11);
  EXPECT_EQ(mixer.LowPassBlend(), 1.0f);

  // A zero duration takes effect inside the call, with no Update needed.
  mixer.TransitionTo(AudioMixer::Snapshot::Normal, 0.0f);
  EXPECT_EQ(mixer.LowPassBlend(), 0.0f);
  EXPECT_FALSE(mixer.TransitionTo("Underwater", 1.0f));
}

}  // namespace
}  // namespace cryptmoor::platform
