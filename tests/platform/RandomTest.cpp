/*
 * Pins the random generator to exact outputs, from raw 32-bit draws through integer and float
 * ranges to saved states. Results are compared with literals or with a second run from the same
 * state, so a change in arithmetic or in draws per call shows up. The range tests reuse seed
 * 12345, whose raw draws stand in the first table.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using cryptmoor::platform::Random;

// Values computed independently from the published algorithm; any change here breaks every daily seed.
TEST(Random, RawSequencesOfKnownSeeds) {
  struct Case {
    int32_t seed;
    std::vector<uint32_t> values;
  };
  const Case cases[] = {
      {12345,
       {692788716u, 3673367756u, 558115199u, 1391799970u, 589364589u, 1622567041u, 1622784569u, 2613184690u,
        3207415090u, 1812774966u}},
      {-1, {110471304u, 1451848272u, 305508131u}},
  };
  for (const auto& c : cases) {
    Random r(c.seed);
    for (size_t i = 0; i < c.values.size(); ++i)
      EXPECT_EQ(r.NextUInt(), c.values[i]) << "seed " << c.seed << " #" << i;
  }
}

TEST(Random, IntegerRanges) {
  Random r(12345);
  // Each value is the raw draw modulo the span of 100, plus the lower end: 692788716 gives 16 and
  // 3673367756 gives 56.
  const int32_t expected[] = {16, 56, 99, 70, 89, 41, 69, 90, 90, 66};
  for (int32_t e : expected) EXPECT_EQ(r.Range(0, 100), e);

  // The whole 32-bit span: the difference wraps as an unsigned value and the sum wraps back.
  Random wide(12345);
  // The span is 4294967295, so the first draw stays 692788716, and adding -2147483648 gives
  // -1454694932.
  EXPECT_EQ(wide.Range(INT32_MIN, INT32_MAX), -1454694932);
  EXPECT_EQ(wide.Range(INT32_MIN, INT32_MAX), 1525884108);
  EXPECT_EQ(wide.Range(INT32_MIN, INT32_MAX), -1589368449);

  // An empty or inverted range answers its lower end without drawing.
  Random a(7), b(7);
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(9, 3), 9);
  // Since b has drawn nothing, equal values show that neither call above moved the state of a.
  EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(Random, FloatRangesInSinglePrecision) {
  // Nine significant digits tell any two different floats apart, so comparing text hides no
  // rounding change.
  auto text = [](float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", f);
    return std::string(buf);
  };
  Random unit(12345);
  EXPECT_EQ(text(unit.Range(0.0f, 1.0f)), "0.586850703");
  EXPECT_EQ(text(unit.Range(0.0f, 1.0f)), "0.899560571");
  EXPECT_EQ(text(unit.Range(0.0f, 1.0f)), "0.53251642");
  // The same seed gives the same first fraction: 0.8 + 0.4 * 0.586850703 is about 1.03474.
  Random scaled(12345);
  EXPECT_EQ(text(scaled.Range(0.8f, 1.2f)), "1.03474033");
  EXPECT_EQ(text(scaled.Range(0.8f, 1.2f)), "1.15982425");
  EXPECT_EQ(text(scaled.Range(0.8f, 1.2f)), "1.01300657");
}

TEST(Random, SavedStateReplaysTheSequence) {
  Random r(99);
  for (int i = 0; i < 5; ++i) r.NextUInt();
  Random::State saved = r.GetState();
  std::vector<int32_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(r.Range(0, 1000));
  r.SetState(saved);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Range(0, 1000), first[static_cast<size_t>(i)]);

  Random run(3);
  Random::State before = run.GetState();
  {
    cryptmoor::platform::RandomStateScope scope(run);
    run.InitState(42);
    run.NextUInt();
  }
  // The scope's end has put back the state it found, undoing both the reseed and the draw.
  EXPECT_EQ(run.GetState(), before);
}
