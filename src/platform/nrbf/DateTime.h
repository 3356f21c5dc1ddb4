#pragma once
// The format's date and time: 100 ns ticks since 0001-01-01 00:00 in the low 62 bits, the kind in the top two.
#include <chrono>
#include <cstdint>
#include <string>

namespace cryptmoor::platform::nrbf {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static DateTime FromBits(uint64_t bits);
  uint64_t ToBits() const;

  static DateTime FromUnix(std::chrono::system_clock::time_point time);
  static DateTime UtcNow();
  std::chrono::system_clock::time_point ToUnix() const;

  // "2024-05-01T12:34:56.1234567", with a trailing "Z" for the UTC kind.
  std::string ToIsoString() const;

  bool operator==(const DateTime&) const = default;
  auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }
};

}  // namespace cryptmoor::platform::nrbf
