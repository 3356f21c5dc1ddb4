#pragma once
// Integer position on a floor's room grid. x grows to the right, y grows upwards.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "core/Vector2.h"

namespace cryptmoor {

namespace platform {
class Random;
}

struct Cell {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Cell() = default;
  constexpr Cell(int32_t x, int32_t y) : x(x), y(y) {}

  // Marks the absence of a cell; both coordinates at the largest 32-bit value.
  static const Cell None;

  // Two draws of the generator: x in [0, maxDimensionX) first, then y in [0, maxDimensionY).
  static Cell Random(platform::Random& random, int32_t maxDimensionX, int32_t maxDimensionY);

  // Grid arithmetic wraps in 32 bits (None + offset must not be undefined behaviour).
  friend constexpr Cell operator+(Cell a, Cell b) {
    return {Wrap(static_cast<uint32_t>(a.x) + static_cast<uint32_t>(b.x)),
            Wrap(static_cast<uint32_t>(a.y) + static_cast<uint32_t>(b.y))};
  }
  friend constexpr Cell operator-(Cell a, Cell b) {
    return {Wrap(static_cast<uint32_t>(a.x) - static_cast<uint32_t>(b.x)),
            Wrap(static_cast<uint32_t>(a.y) - static_cast<uint32_t>(b.y))};
  }
  friend constexpr bool operator==(Cell a, Cell b) = default;

  // x + 1000 * y with 32-bit wrap-around; save files and route tables depend on this exact value.
  int32_t GetHashCode() const;
  Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  Vector3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }
  float SqrMagnitude() const;
  std::string ToString() const;
  // The direction of this cell taken as an offset; ties between the axes go to the vertical one.
  Direction ToDirection() const;

 private:
  static constexpr int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
};

inline constexpr Cell Cell::None{2147483647, 2147483647};

}  // namespace cryptmoor

template <>
struct std::hash<cryptmoor::Cell> {
  std::size_t operator()(const cryptmoor::Cell& c) const noexcept {
    return static_cast<std::size_t>(static_cast<uint32_t>(c.GetHashCode()));
  }
};
