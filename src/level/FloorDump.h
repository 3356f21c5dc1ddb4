#pragma once
// Text forms of a floor for tools and tests: one JSON object, and an ASCII map a person can read.
#include <cstdint>
#include <string>

namespace cryptmoor {

class Level;

class FloorDump {
 public:
  // Takes the floor's snapshot first, so connections come out in snapshot order.
  static std::string ToJson(Level& level, int32_t seed);
  static std::string ToAscii(Level& level, int32_t seed);
  static char RoomGlyph(int32_t type);
  // 64-bit FNV-1a of a text, printed by tools to compare floors at a glance.
  static uint64_t Hash(const std::string& text);
};

}  // namespace cryptmoor
