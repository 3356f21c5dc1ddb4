/*
 * Converts between tick counts, their packed 64-bit form, the system clock and ISO text. All
 * conversions go through the ticks field, and the kind is only carried along: no time zone shift
 * is applied.
 */
#include "platform/nrbf/DateTime.h"

#include <fmt/format.h>

namespace cryptmoor::platform::nrbf {

namespace {
constexpr uint64_t TICKS_MASK = (uint64_t{1} << 62) - 1;

// Days-from-civil, after Howard Hinnant's public-domain algorithm, counted from 0001-01-01.
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
  // The shift is 306 days, March to December. Starting years in March puts the leap day last, so
  // month lengths follow one formula.
  days += 719468 - 719162;  // shift the origin from 0001-01-01 to 0000-03-01
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  // Removes the leap days before dividing by 365. Day 0 gives doe 306, yoe 0, doy 306 and mp 10,
  // hence 0001-01-01.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}
}  // namespace

DateTime DateTime::FromBits(uint64_t bits) {
  return {static_cast<int64_t>(bits & TICKS_MASK), static_cast<DateTimeKind>(bits >> 62)};
}

uint64_t DateTime::ToBits() const {
  // The mask keeps high bits of ticks, set when it is negative, from spilling into the kind.
  return (static_cast<uint64_t>(ticks) & TICKS_MASK) | (static_cast<uint64_t>(kind) << 62);
}

DateTime DateTime::FromUnix(std::chrono::system_clock::time_point time) {
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch());
  // One microsecond is ten ticks, so the last tick digit is always 0 here, and ToUnix drops it on
  // the way back.
  return {UNIX_EPOCH_TICKS + sinceEpoch.count() * 10, DateTimeKind::Utc};
}

DateTime DateTime::UtcNow() {
  return FromUnix(std::chrono::system_clock::now());
}

std::chrono::system_clock::time_point DateTime::ToUnix() const {
  return std::chrono::system_clock::time_point(std::chrono::microseconds((ticks - UNIX_EPOCH_TICKS) / 10));
}

std::string DateTime::ToIsoString() const {
  const int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86400;
  const int64_t days = ticks / TICKS_PER_DAY;
  // Each step takes the largest unit and leaves the remainder for the next; the final one is below
  // 10,000,000, hence seven digits.
  int64_t rest = ticks % TICKS_PER_DAY;
  int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  const int64_t hour = rest / (TICKS_PER_SECOND * 3600);
  rest %= TICKS_PER_SECOND * 3600;
  const int64_t minute = rest / (TICKS_PER_SECOND * 60);
  rest %= TICKS_PER_SECOND * 60;
  const int64_t second = rest / TICKS_PER_SECOND;
  const int64_t fraction = rest % TICKS_PER_SECOND;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", year, month, day, hour, minute, second, fraction,
                     kind == DateTimeKind::Utc ? "Z" : "");
}

}  // namespace cryptmoor::platform::nrbf
