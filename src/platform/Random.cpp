/*
 * Spreads a 32-bit seed over four state words and steps them with xorshift. Both Range overloads
 * take exactly one draw, except that an empty integer range takes none.
 */
#include "platform/Random.h"

namespace cryptmoor::platform {

void Random::InitState(int32_t seed) {
  constexpr uint32_t MULTIPLIER = 1812433253u;
  state.x = static_cast<uint32_t>(seed);
  state.y = state.x * MULTIPLIER + 1u;
  state.z = state.y * MULTIPLIER + 1u;
  state.w = state.z * MULTIPLIER + 1u;
}

uint32_t Random::NextUInt() {
  uint32_t t = state.x ^ (state.x << 11);
  state.x = state.y;
  state.y = state.z;
  state.z = state.w;
  state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
  return state.w;
}

int32_t Random::Range(int32_t a, int32_t b) {
  if (b <= a) return a;
  // Unsigned subtraction keeps the span right across zero: Range(-2, 3) has a span of 5 and gives
  // -2 to 2.
  uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
  return static_cast<int32_t>(static_cast<uint32_t>(a) + NextUInt() % span);
}

float Random::Range(float a, float b) {
  float unit = static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
  return a + (b - a) * unit;
}

}  // namespace cryptmoor::platform
