/*
 * Plays sound entities through SoundManager, lets the fake clock run, then compares two sources of
 * truth. The backend's records hold gain, position and pitch as they were when a clip started,
 * while the channel sources show the state now, so a fade appears as a difference between the two.
 * Where chance is involved, a test copies the generator first and repeats the expected draws in
 * the same order. The manager refers to entities by address, so they have to stay alive and in
 * place while it may still use them.
 */
#include "SoundFixture.h"

namespace cryptmoor {
namespace {

using platform::AudioChannel;
using SoundManagerTest = SoundFixture;
// Used for tolerances: ends and starts are only noticed on a tick, so times are compared to within
// two of these.
constexpr double TICK = 1.0 / 60.0;
// Long enough for a fade-out and the fade-in after it to have started.
constexpr double FADE_SETTLE = 0.25;

TEST_F(SoundManagerTest, EntityWithoutClipsPlaysNothingAnywhere) {
  const auto randomBefore = random.GetState();
  std::vector<SoundEntity> entities;  // the manager remembers the current music: they must outlive the loop
  // Four types times two looping values make eight entities. With the room reserved, emplace_back
  // never moves the earlier ones, whose addresses the manager may still hold.
  entities.reserve(8);
  for (SoundType type : {SoundType::UI, SoundType::SFX, SoundType::Ambient, SoundType::Music}) {
    for (bool looping : {false, true}) {
      SoundEntity& sound = entities.emplace_back(MakeSound(type, {}, looping));
      sounds.Play(&sound);
      sounds.Play(&sound, nullptr);
      sounds.PlayOneShot(&channels.sfxSource, &sound);
      sounds.PlayLooping(&channels.ambientSource, &sound, true);
      sounds.PlayBackgroundMusic(&sound, nullptr, true);
      sounds.Stop(&sound);
      Run(0.5);
    }
  }
  sounds.Play(nullptr);
  sounds.PlayOneShot(nullptr, nullptr);
  EXPECT_TRUE(silent->Records().empty());
  for (auto* source : {&channels.uiSource, &channels.sfxSource, &channels.ambientSource, &channels.musicSource}) {
    EXPECT_FALSE(source->IsPlaying());
  }
  // An entity without clips must not use up a draw either, or it would shift every later random
  // choice of the run.
  EXPECT_EQ(random.GetState(), randomBefore);
}

TEST_F(SoundManagerTest, PlayRoutesEachTypeToItsChannel) {
  struct Case {
    SoundType type;
    bool looping;
    AudioChannel channel;
    bool oneShot;
    bool loops;
  };
  const Case cases[] = {
      {SoundType::UI, false, AudioChannel::UI, true, false},
      {SoundType::SFX, false, AudioChannel::SFX, true, false},
      {SoundType::Ambient, false, AudioChannel::Ambient, true, false},
      {SoundType::Ambient, true, AudioChannel::Ambient, false, true},
      {SoundType::Music, false, AudioChannel::Music, true, false},
      {SoundType::Music, true, AudioChannel::Music, false, true},
  };
  const auto* clip = MakeClip("clip", 30.0);
  std::vector<SoundEntity> entities;
  // Reserved for the same reason as above: the sounds are passed by address while the vector is
  // still growing.
  entities.reserve(std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.type)) + (c.looping ? " looping" : " once"));
    SoundEntity& sound = entities.emplace_back(MakeSound(c.type, {clip}, c.looping));
    sound.volumeScale = 0.5f;
    // Drops the records of the case before, so the count of one below speaks for this case alone.
    silent->ClearRecords();
    sounds.Play(&sound);
    Run(FADE_SETTLE);
    ASSERT_EQ(silent->Records().size(), 1u);
    const auto& played = silent->Records()[0];
    EXPECT_EQ(played.channel, c.channel);
    EXPECT_EQ(played.oneShot, c.oneShot);
    EXPECT_EQ(played.loop, c.loops);
    auto& source = channels.For(c.type);
    if (c.oneShot) {
      EXPECT_FLOAT_EQ(played.gain, 0.5f);
    } else {
      EXPECT_EQ(played.gain, 0.0f) << "loops on these channels fade in";
      // The record keeps the gain at the start, 0, while the source is read 0.25 s later. The
      // channel was idle, so no fade-out came first and the fade-in has already reached 0.5.
      EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
    }
    sounds.Stop(&sound);
    EXPECT_FALSE(source.IsPlaying());
  }
}

TEST_F(SoundManagerTest, AmbientLoopStartsAtARandomPlaceUnlessTheClipIsGiven) {
  const auto* clip = MakeClip("drip", 40.0);
  SoundEntity ambient = MakeSound(SoundType::Ambient, {clip}, true);

  // A copy, so predicting the draws leaves the fixture's own generator untouched.
  platform::Random expected = random;
  expected.Range(0, 1);  // the clip pick
  // The order counts: the clip is picked first, even from a list of one, and the place within its
  // 40 seconds second.
  const float start = expected.Range(0.0f, 40.0f);
  sounds.Play(&ambient);
  ASSERT_EQ(On(AudioChannel::Ambient).size(), 1u);
  EXPECT_NEAR(On(AudioChannel::Ambient)[0].position, start, 1e-4);
  // Equal states show that the manager made these two draws and no others.
  EXPECT_EQ(random.GetState(), expected.GetState());

  // A given clip: from the start, at full volume at once, even over the loop that is playing.
  sounds.Play(&ambient, clip);
  const auto records = On(AudioChannel::Ambient);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].position, 0.0);
  EXPECT_FLOAT_EQ(records[1].gain, 1.0f);
  // Long enough for a fade-in to finish; a tween surviving from the first play would have pulled
  // the volume below 1 or started it again from 0 by now.
  Run(0.5);
  EXPECT_FLOAT_EQ(channels.ambientSource.Volume(), 1.0f) << "no fade-in left over from the first play";
}

TEST_F(SoundManagerTest, ResumableTrackComesBackWhereItStopped) {
  const auto* aClip = MakeClip("a", 120.0);
  const auto* bClip = MakeClip("b", 120.0);
  SoundEntity a = MakeSound(SoundType::Music, {aClip}, true);
  SoundEntity b = MakeSound(SoundType::Music, {bClip}, true);
  a.isResumable = true;
  a.volumeScale = 0.8f;

  sounds.Play(&a);
  Run(10.0);
  const double stoppedAt = channels.musicSource.Time();
  sounds.Play(&b);
  // Checked before any tick: the place is remembered when B is requested, not when A's fade-out
  // ends, so it does not include the time spent fading.
  EXPECT_EQ(a.resumedClip, aClip);
  EXPECT_NEAR(a.resumedTime, stoppedAt, 1e-4);
  Run(0.1);
  EXPECT_LT(channels.musicSource.Volume(), 0.8f) << "A fades out first";
  EXPECT_EQ(channels.musicSource.Clip(), aClip);
  // Together with the 0.1 s above this makes 0.25 s, so the switch of clips falls somewhere
  // between those two moments.
  Run(0.15);
  EXPECT_EQ(channels.musicSource.Clip(), bClip);

  Run(5.0);
  EXPECT_EQ(b.resumedClip, nullptr) << "B is not resumable";
  sounds.Play(&a);
  Run(FADE_SETTLE);
  const auto music = On(AudioChannel::Music);
  // The three starts are A, B and A again. The remembered place is used for the third, which is
  // why its position is about 10 s rather than 0.
  ASSERT_EQ(music.size(), 3u);
  EXPECT_EQ(music[2].clip, "a");
  EXPECT_NEAR(music[2].position, stoppedAt, 1e-4);
  EXPECT_EQ(music[2].gain, 0.0f) << "fading in";
  // Now 0.55 s after the request, which covers both B's fade-out and A's fade-in.
  Run(0.3);
  EXPECT_FLOAT_EQ(channels.musicSource.Volume(), 0.8f);
  EXPECT_TRUE(channels.musicSource.Loop());
}

TEST_F(SoundManagerTest, CurrentTrackIsNotRestartedUnlessForced) {
  const auto* clip = MakeClip("theme", 60.0);
  SoundEntity theme = MakeSound(SoundType::Music, {clip}, true);
  sounds.Play(&theme);
  Run(2.0);
  sounds.Play(&theme);
  sounds.PlayBackgroundMusic(&theme, nullptr, false);
  Run(1.0);
  EXPECT_EQ(On(AudioChannel::Music).size(), 1u);
  // Two seconds before the repeated requests and one after: a position near 3 shows that the track
  // ran on without a break.
  EXPECT_NEAR(channels.musicSource.Time(), 3.0, 2 * TICK);

  // The last argument forces the restart. The theme is not resumable, so it begins again at 0
  // instead of at 3 s.
  sounds.PlayBackgroundMusic(&theme, nullptr, true);
  Run(FADE_SETTLE);
  ASSERT_EQ(On(AudioChannel::Music).size(), 2u);
  EXPECT_EQ(On(AudioChannel::Music)[1].position, 0.0);
  EXPECT_EQ(sounds.CurrentMusicSound(), &theme);
}

TEST_F(SoundManagerTest, PlaylistAdvancesWithAPauseAfterEachTrack) {
  const auto* one = MakeClip("1", 10.0);
  const auto* two = MakeClip("2", 20.0);
  const auto* three = MakeClip("3", 5.0);
  SoundEntity playlist = MakeSound(SoundType::Music, {one, two, three}, true);

  sounds.Play(&playlist);
  // The entity loops but the source must not: a looping source would never finish its first track,
  // and the list could not move on.
  EXPECT_FALSE(channels.musicSource.Loop()) << "each track plays once";
  ASSERT_EQ(silent->Sounding(AudioChannel::Music).size(), 1u);
  EXPECT_FALSE(silent->Sounding(AudioChannel::Music)[0].loop);
  std::vector<double> ends;
  bool wasPlaying = true;
  while (Now() < 60.0) {
    Tick();
    const bool playing = channels.musicSource.IsPlaying();
    // Notes only the change from playing to silent, so each pause adds a single end time however
    // many ticks it lasts.
    if (wasPlaying && !playing) ends.push_back(Now());
    wasPlaying = playing;
  }
  const auto music = On(AudioChannel::Music);
  // The three tracks take 10 + 20 + 5 = 35 s, which leaves room within the 60 s for three pauses
  // and the first track's second start.
  ASSERT_GE(music.size(), 4u);
  const char* order[] = {"1", "2", "3", "1"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(music[i].clip, order[i]) << i;
    EXPECT_EQ(music[i].position, 0.0);
  }
  ASSERT_GE(ends.size(), 3u);
  const double lengths[] = {10.0, 20.0, 5.0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(ends[i] - music[i].time, lengths[i], 2 * TICK) << "track " << i + 1 << " plays to its end";
    EXPECT_NEAR(music[i + 1].time - ends[i], SoundManager::MUSIC_PLAYLIST_DELAY, 2 * TICK)
        << "the pause after track " << i + 1;
  }
  EXPECT_TRUE(timing.HasPendingMusicStep());

  // New music cancels the pending step: the playlist does not cut in later.
  SoundEntity other = MakeSound(SoundType::Music, {MakeClip("other", 500.0)}, true);
  sounds.Play(&other);
  EXPECT_FALSE(timing.HasPendingMusicStep());
  // Longer than a whole round of the playlist, so a step left behind would have shown itself, and
  // well within the 500 s of the new clip.
  Run(100.0);
  EXPECT_EQ(On(AudioChannel::Music).back().clip, "other");
}

TEST_F(SoundManagerTest, OneShotVariesPitchOnlyOnAnIdleSource) {
  const auto* clip = MakeClip("hit", 1.0);
  SoundEntity hit = MakeSound(SoundType::SFX, {clip});
  hit.randomizePitch = true;

  platform::Random expected = random;
  // Stands for the clip pick, which comes before the pitch draw.
  expected.Range(0, 1);
  const float firstPitch = expected.Range(SoundManager::MIN_RANDOM_PITCH, SoundManager::MAX_RANDOM_PITCH);
  sounds.Play(&hit);
  // Half of the one-second clip, so the second hit finds the source still sounding.
  Run(0.5);
  sounds.Play(&hit);

  const auto sfx = On(AudioChannel::SFX);
  ASSERT_EQ(sfx.size(), 2u);
  EXPECT_FLOAT_EQ(sfx[0].pitch, firstPitch);
  EXPECT_NE(sfx[0].pitch, 1.0f);
  EXPECT_EQ(sfx[1].pitch, 1.0f) << "the source was still busy with the first hit";

  // The second hit ran at normal pitch and lasts one second, so the source is silent again after
  // two.
  Run(2.0);
  sounds.Play(&hit);
  EXPECT_NE(On(AudioChannel::SFX)[2].pitch, 1.0f) << "idle again";

  hit.randomizePitch = false;
  Run(2.0);
  sounds.Play(&hit);
  // The hit before this one had a random pitch, so a value of 1 shows that the pitch is set back
  // and not carried over.
  EXPECT_EQ(On(AudioChannel::SFX)[3].pitch, 1.0f);
}

TEST_F(SoundManagerTest, PlayLoopingOnAnItemsSource) {
  // A source of its own outside the four channels, but on the same engine, so its plays land in
  // the same records.
  platform::AudioSource itemSource(engine, AudioChannel::Ambient);
  const auto* fire = MakeClip("fire", 8.0);
  SoundEntity loop = MakeSound(SoundType::Ambient, {fire}, true);
  loop.volumeScale = 0.4f;

  sounds.PlayLooping(&itemSource, &loop, false);
  ASSERT_EQ(silent->Records().size(), 1u);
  EXPECT_EQ(silent->Records()[0].position, 0.0);
  EXPECT_FLOAT_EQ(silent->Records()[0].gain, 0.4f) << "no fade";
  EXPECT_TRUE(itemSource.Loop());
  // More than two lengths of the 8 s clip: still playing means that it really repeats.
  Run(20.0);
  EXPECT_TRUE(itemSource.IsPlaying());

  itemSource.SetActive(false);
  sounds.PlayLooping(&itemSource, &loop, true);
  EXPECT_EQ(silent->Records().size(), 1u) << "an inactive source plays nothing";
}

TEST_F(SoundManagerTest, StopWhileAFadeOutRunsKeepsTheChannelQuiet) {
  SoundEntity first = MakeSound(SoundType::Ambient, {MakeClip("first", 30.0)}, true);
  SoundEntity second = MakeSound(SoundType::Ambient, {MakeClip("second", 30.0)}, true);
  sounds.Play(&first);
  Run(1.0);
  sounds.Play(&second);  // fades the first out, the second would come in after the fade
  Run(0.1);
  // At this moment the first sound is still the one being heard. Stopping the second has to
  // silence the channel and also cancel the start waiting behind the fade.
  sounds.Stop(&second);
  Run(1.0);
  EXPECT_FALSE(channels.ambientSource.IsPlaying());
  // The single record is the first sound's; the second never began, though a full second has
  // passed since the stop.
  EXPECT_EQ(On(AudioChannel::Ambient).size(), 1u);
}

}  // namespace
}  // namespace cryptmoor
