/*
 * Steps an audio engine through simulated time and checks how sources keep position, mix gain and
 * end. The fixture gives the engine a backend that makes no sound but logs the voices it is asked
 * for, and keeps a raw pointer to it so tests can read that log. A test sets up sources, advances
 * the engine in fixed ticks, then compares the source's own state with what the backend recorded.
 * Time moves only when a test advances it, so positions can be checked to within 1e-9.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cryptmoor::platform {
namespace {

constexpr double TICK = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<SilentAudioBackend>();
    // The pointer has to be taken before the move, because the engine owns the backend from the
    // next line on.
    silent = backend.get();
    engine = std::make_unique<AudioEngine>(std::move(backend));
  }
  void Run(double seconds) {
    // Rounding matters: 0.25 / TICK may come out a hair under 15, and truncation would then lose a
    // whole tick.
    for (int64_t i = 0, n = std::llround(seconds / TICK); i < n; ++i) engine->Update(TICK);
  }

  // Owned by the engine, so it dangles once a test resets the engine.
  SilentAudioBackend* silent;
  std::unique_ptr<AudioEngine> engine;
  std::unique_ptr<AudioClip> twoSeconds = AudioClip::Placeholder("two", 2.0);
  std::unique_ptr<AudioClip> halfSecond = AudioClip::Placeholder("half", 0.5);
};

TEST_F(AudioSourceTest, SinglePlayEndsAndRewinds_LoopWraps) {
  AudioSource source(*engine, AudioChannel::Ambient);
  source.SetClip(twoSeconds.get());
  source.SetTime(1.5);
  source.Play();
  // 1.5 + 0.25 stays inside the two-second clip. The next 0.5 s would reach 2.25, so the unlooped
  // source stops and its time returns to 0.
  Run(0.25);
  EXPECT_NEAR(source.Time(), 1.75, 1e-9);
  Run(0.5);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
  EXPECT_EQ(source.Clip(), twoSeconds.get()) << "the clip stays on the source after it ended";

  source.SetLoop(true);
  source.SetTime(1.5);
  source.Play();
  // 1.5 + 1.0 = 2.5, which wraps to 0.5 in a clip of 2.0 s.
  Run(1.0);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.5, 1e-9);

  source.SetPitch(2.0f);
  // Half a second at double pitch moves the position by 1.0, from 0.5 to 1.5.
  Run(0.5);
  EXPECT_NEAR(source.Time(), 1.5, 1e-9) << "pitch is playback speed";

  // 7.0 is three full lengths of 2.0 plus 1.0.
  source.SetTime(7.0);
  EXPECT_NEAR(source.Time(), 1.0, 1e-9) << "a position past the end wraps into the clip";
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheSourceBusy) {
  AudioSource source(*engine, AudioChannel::SFX);
  source.SetVolume(0.5f);
  source.PlayOneShot(*halfSecond, 0.8f);
  Run(0.25);
  source.PlayOneShot(*halfSecond);
  EXPECT_EQ(source.OneShotCount(), 2u);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(source.IsMainPlaying());
  // Now at about 0.55 s: the first shot ran from 0 to 0.5 and is over, the second runs from 0.25
  // to 0.75. The following 0.25 s ends that one too.
  Run(0.3);
  EXPECT_EQ(source.OneShotCount(), 1u);
  Run(0.25);
  EXPECT_FALSE(source.IsPlaying());

  const auto& records = silent->Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].channel, AudioChannel::SFX);
  EXPECT_EQ(records[0].clip, "half");
  EXPECT_TRUE(records[0].oneShot);
  // Source volume times the shot's own scale: 0.5 × 0.8 = 0.4. The second shot passed no scale and
  // keeps the plain 0.5.
  EXPECT_FLOAT_EQ(records[0].gain, 0.4f);
  EXPECT_FLOAT_EQ(records[1].gain, 0.5f);
  EXPECT_NEAR(records[1].time, 0.25, 1e-9);

  // Five more than the limit: the count stays at the cap, and the backend must agree, or evicted
  // voices would go on sounding without an owner.
  for (size_t i = 0; i < AudioSource::MAX_ONE_SHOTS + 5; ++i) source.PlayOneShot(*twoSeconds);
  EXPECT_EQ(source.OneShotCount(), AudioSource::MAX_ONE_SHOTS);
  EXPECT_EQ(silent->Sounding(AudioChannel::SFX).size(), AudioSource::MAX_ONE_SHOTS) << "evicted voices are silenced";
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(silent->Sounding(AudioChannel::SFX).empty());
}

TEST_F(AudioSourceTest, MixerValuesReachWhatIsSounding) {
  AudioSource music(*engine, AudioChannel::Music);
  AudioSource ui(*engine, AudioChannel::UI);
  music.SetClip(twoSeconds.get());
  music.SetLoop(true);
  music.SetVolume(0.8f);
  music.Play();
  ui.PlayOneShot(*twoSeconds);

  ASSERT_TRUE(engine->SetFloat("MusicVolume", AudioMixer::OFF_DB));
  EXPECT_EQ(silent->Sounding(AudioChannel::Music).at(0).gain, 0.0f);
  EXPECT_EQ(silent->Sounding(AudioChannel::UI).at(0).gain, 1.0f);
  EXPECT_TRUE(music.IsPlaying()) << "muted music keeps its place";

  engine->SetFloat("MusicVolume", AudioMixer::ON_DB);
  EXPECT_FLOAT_EQ(silent->Sounding(AudioChannel::Music).at(0).gain, 0.8f);

  engine->Mixer().TransitionTo(AudioMixer::Snapshot::LowPass, 0.1f);
  // Twice the transition time, so the glide has finished before the cutoffs are read.
  Run(0.2);
  EXPECT_LE(silent->ChannelCutoff(AudioChannel::Music), 1000.0f);
  EXPECT_LT(silent->Sounding(AudioChannel::Music).at(0).gain, 0.8f);
  EXPECT_GE(silent->ChannelCutoff(AudioChannel::UI), 20000.0f);
}

TEST_F(AudioSourceTest, InactiveOrClipless_PlaysNothing) {
  AudioSource source(*engine, AudioChannel::SFX);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  source.SetClip(twoSeconds.get());
  source.SetActive(false);
  source.Play();
  source.PlayOneShot(*halfSecond);
  EXPECT_FALSE(source.IsPlaying());
  // An empty log shows that no voice was even requested, which IsPlaying alone could not tell.
  EXPECT_TRUE(silent->Records().empty());
}

TEST_F(AudioSourceTest, SourceOutlivingTheEngineGoesQuiet) {
  AudioSource source(*engine, AudioChannel::Music);
  source.SetClip(twoSeconds.get());
  source.Play();
  // From here on the silent pointer is dead too, so the test may question only the source.
  engine.reset();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  source.PlayOneShot(*halfSecond);
  source.Update(TICK);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioClip, MissingFileIsNoClip_InstalledFileKnowsItsLength) {
  EXPECT_EQ(AudioClip::Open("/nonexistent/clip.ogg"), nullptr);
  const std::filesystem::path installed = "/usr/share/games/flare/mods/fantasycore/soundfx/level_up.ogg";
  // The missing-file check above has already run by now; only the length check depends on the
  // installed package.
  if (!std::filesystem::exists(installed)) GTEST_SKIP() << "sound package not installed";
  auto clip = AudioClip::Open(installed);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "level_up");
  EXPECT_NEAR(clip->Length(), 2.574, 0.01);
}

}  // namespace
}  // namespace cryptmoor::platform
