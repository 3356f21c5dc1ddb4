/*
 * These tests check how a SoundEntity chooses among its clips: by seed, at random, or as the next
 * one in a playlist. The choice by seed must be repeatable and must not draw from the run's shared
 * generator, so that generator's state is compared before and after. Clips are compared by
 * address, not by name or content.
 */
#include "SoundFixture.h"

namespace cryptmoor {
namespace {

using SoundEntityTest = SoundFixture;

TEST_F(SoundEntityTest, ClipForSeedIsStableAndLeavesTheRunsSequenceAlone) {
  std::vector<const platform::AudioClip*> five;
  for (int i = 0; i < 5; ++i) five.push_back(MakeClip("c" + std::to_string(i), 10.0));
  SoundEntity ambient = MakeSound(SoundType::Ambient, five, true);

  // Moves the generator off its starting state, so that reseeding it by mistake would be noticed.
  random.Range(0, 100);  // somewhere in the middle of a run
  const auto before = random.GetState();
  for (int32_t seed : {0, 1, -7, 424242, 2147483647}) {
    const auto* first = ambient.Clip(seed);
    EXPECT_EQ(ambient.Clip(seed), first) << seed;
    platform::Random fresh(seed);
    // The upper bound 5 is exclusive, so the index stays within 0 to 4. The expected clip is the
    // first draw of a separate generator with the same seed.
    EXPECT_EQ(first, five[static_cast<size_t>(fresh.Range(0, 5))]) << "the draw RandomClip makes right after seeding";
  }
  EXPECT_EQ(random.GetState(), before);

  SoundEntity empty = MakeSound(SoundType::Ambient, {});
  EXPECT_EQ(empty.Clip(3), nullptr);
  EXPECT_EQ(empty.RandomClip(random), nullptr);
  EXPECT_EQ(empty.FirstClip(), nullptr);
  EXPECT_EQ(random.GetState(), before) << "no clips, no draw";
}

TEST_F(SoundEntityTest, PlaylistIsLoopingMusicWithSeveralClips_NextClipWraps) {
  const auto* a = MakeClip("a", 1.0);
  const auto* b = MakeClip("b", 1.0);
  const auto* c = MakeClip("c", 1.0);
  const auto* stranger = MakeClip("x", 1.0);
  SoundEntity playlist = MakeSound(SoundType::Music, {a, b, c}, true);
  ASSERT_TRUE(playlist.IsMusicPlaylist());

  struct Step {
    const platform::AudioClip* current;
    const platform::AudioClip* next;
  };
  // After the last clip comes the first again. A clip that is not in the list, or none at all, is
  // treated as if the first were playing, so b follows.
  for (const Step& step : {Step{a, b}, Step{b, c}, Step{c, a}, Step{stranger, b}, Step{nullptr, b}}) {
    EXPECT_EQ(playlist.NextPlaylistClip(step.current), step.next)
        << (step.current ? step.current->Name() : std::string("none"));
  }

  struct NotAPlaylist {
    SoundType type;
    size_t clipCount;
    bool looping;
  };
  // Each case misses exactly one condition: the type, more than one clip, or looping.
  for (const auto& other : {NotAPlaylist{SoundType::Ambient, 3, true}, NotAPlaylist{SoundType::Music, 1, true},
                            NotAPlaylist{SoundType::Music, 3, false}}) {
    std::vector<const platform::AudioClip*> some(playlist.clips.begin(), playlist.clips.begin() + other.clipCount);
    SoundEntity sound = MakeSound(other.type, some, other.looping);
    EXPECT_FALSE(sound.IsMusicPlaylist());
    // The clip a is in each of these lists, so the null comes from the failed condition and not
    // from an unknown clip.
    EXPECT_EQ(sound.NextPlaylistClip(a), nullptr);
  }

  // Filled in by hand, so the test does not depend on playback having stored a position to resume
  // from.
  playlist.resumedClip = b;
  playlist.resumedTime = 4.0f;
  playlist.Reset();
  EXPECT_EQ(playlist.resumedClip, nullptr);
  EXPECT_EQ(playlist.resumedTime, 0.0f);
}

}  // namespace
}  // namespace cryptmoor
