#pragma once
// The random generator. Each game owns one, and every draw that shapes its run comes from it, so the same
// seed gives the same dungeon on every machine and build: the algorithm and the way ranges are mapped are
// fixed for good. There is no process-wide generator: two games in one process never share draws.
#include <cstdint>

namespace cryptmoor::platform {

class Random {
 public:
  // Marsaglia's xorshift128 words, in the order they are saved.
  struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    bool operator==(const State&) const = default;
  };

  Random() { InitState(0); }
  explicit Random(int32_t seed) { InitState(seed); }

  void InitState(int32_t seed);
  State GetState() const { return state; }
  void SetState(const State& s) { state = s; }

  uint32_t NextUInt();
  // Integer in [a, b); a when b <= a.
  int32_t Range(int32_t a, int32_t b);
  // Float in [a, b], both ends included.
  float Range(float a, float b);
  // Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  State state;
};

// Saves a generator's state and restores it when leaving scope: for generation that must not disturb the
// run's sequence.
class RandomStateScope {
 public:
  explicit RandomStateScope(Random& random) : random(random), saved(random.GetState()) {}
  ~RandomStateScope() { random.SetState(saved); }
  RandomStateScope(const RandomStateScope&) = delete;
  RandomStateScope& operator=(const RandomStateScope&) = delete;

 private:
  Random& random;
  Random::State saved;
};

}  // namespace cryptmoor::platform
