/*
 * Draws random cells and computes a cell's hash, squared length, text and main direction.
 */
#include "core/Cell.h"

#include <cstdlib>

#include <fmt/format.h>

#include "platform/Random.h"

namespace cryptmoor {

Cell Cell::Random(platform::Random& random, int32_t maxDimensionX, int32_t maxDimensionY) {
  const int32_t x = random.Range(0, maxDimensionX);
  const int32_t y = random.Range(0, maxDimensionY);
  return {x, y};
}

int32_t Cell::GetHashCode() const {
  // Cell (3, 2) gives 2003. Different cells can share a value: (1000, 0) and (0, 1) both give
  // 1000.
  return static_cast<int32_t>(static_cast<uint32_t>(x) + 1000u * static_cast<uint32_t>(y));
}

float Cell::SqrMagnitude() const {
  // Unsigned arithmetic makes an overflow wrap instead of being undefined.
  const uint32_t ux = static_cast<uint32_t>(x);
  const uint32_t uy = static_cast<uint32_t>(y);
  return static_cast<float>(static_cast<int32_t>(ux * ux + uy * uy));
}

std::string Cell::ToString() const {
  return fmt::format("({}, {})", x, y);
}

Direction Cell::ToDirection() const {
  // Magnitudes in 64 bits: |INT32_MIN| does not fit in 32.
  const int64_t ax = std::llabs(static_cast<int64_t>(x));
  const int64_t ay = std::llabs(static_cast<int64_t>(y));
  // Here x cannot be 0, since its magnitude exceeds that of y. (3, -3) is a tie and gives Down, as
  // does (0, 0).
  if (ay < ax) return x <= 0 ? Direction::Left : Direction::Right;
  return y > 0 ? Direction::Up : Direction::Down;
}

}  // namespace cryptmoor
