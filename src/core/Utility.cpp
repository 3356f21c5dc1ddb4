/*
 * Gathers helpers for grid directions, weighted room picks, preferences, display text and small
 * number searches. The direction, median and closest-number helpers depend on their arguments
 * alone. RandomRoom also advances the generator passed in, so adding or dropping a call shifts
 * later draws. The preference helpers and LocalizedText go through the platform's global objects,
 * so their results follow that shared state.
 */
#include "core/Utility.h"

#include <algorithm>
#include <cmath>

#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/Random.h"

namespace cryptmoor {

Cell Utility::DirectionToCell(Direction direction) {
  switch (direction) {
    // Y grows upward on the grid, so Up is +1.
    case Direction::Up: return {0, 1};
    case Direction::Right: return {1, 0};
    case Direction::Down: return {0, -1};
    case Direction::Left: return {-1, 0};
  }
  return {0, 0};
}

Direction Utility::InvertDirection(Direction direction) {
  switch (direction) {
    case Direction::Up: return Direction::Down;
    case Direction::Right: return Direction::Left;
    case Direction::Down: return Direction::Up;
    case Direction::Left: return Direction::Right;
  }
  return direction;
}

bool Utility::IsDirectionVertical(Direction direction) {
  return direction == Direction::Up || direction == Direction::Down;
}

RoomType Utility::RandomRoom(platform::Random& random, const std::vector<RoomProbability>& roomProbabilities,
                             const std::vector<RoomType>* exceptionRooms) {
  // A null list excludes nothing. Both loops apply this same test, so the sum covers exactly the
  // entries the walk can return.
  auto excepted = [exceptionRooms](RoomType type) {
    return exceptionRooms && std::find(exceptionRooms->begin(), exceptionRooms->end(), type) != exceptionRooms->end();
  };
  // Fractional shares are truncated for the sum but still compared as floats in the walk: a share of 0.5
  // adds nothing yet wins when the draw is 0 and the walk reaches it.
  int32_t sum = 0;
  for (const auto& entry : roomProbabilities) {
    if (!excepted(entry.roomType)) sum += static_cast<int32_t>(entry.probability);
  }
  // The draw is taken even from an empty range: later draws of floor generation must not shift when a
  // list has nothing left to pick (the platform's empty range does not advance the generator itself).
  int32_t r = 0;
  if (sum > 0) {
    r = random.Range(0, sum);
  } else {
    random.NextUInt();
  }
  for (const auto& entry : roomProbabilities) {
    if (excepted(entry.roomType)) continue;
    // With shares 2, 0.5 and 3 the sum is 5. A draw of 2 fails against the first share and drops
    // to 0, so the 0.5 entry wins; a draw of 3 drops to 1, passes over 0.5 and lands on the third.
    if (entry.probability > static_cast<float>(r)) return entry.roomType;
    r -= static_cast<int32_t>(entry.probability);
  }
  // Reached when every entry is excluded or no remaining share is above zero.
  return RoomType::Unknown;
}

int32_t Utility::MedianValue(const std::vector<int32_t>& values) {
  if (values.empty()) return 0;
  std::vector<int32_t> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  if (n % 2 == 1) return sorted[n / 2];
  // Added in 64 bits because two large int32 values could overflow. The halving truncates toward
  // zero: {1, 4} gives 2 and {-4, -1} gives -2.
  const int64_t sum = static_cast<int64_t>(sorted[n / 2 - 1]) + sorted[n / 2];
  return static_cast<int32_t>(sum / 2);
}

std::string Utility::GetStringPreference(const std::string& key, const std::string& defaultValue) {
  auto& preferences = platform::GlobalPreferences();
  return preferences.HasKey(key) ? preferences.GetString(key, defaultValue) : defaultValue;
}

int32_t Utility::GetIntPreference(const std::string& key, int32_t defaultValue) {
  auto& preferences = platform::GlobalPreferences();
  return preferences.HasKey(key) ? preferences.GetInt(key, defaultValue) : defaultValue;
}

bool Utility::GetBoolPreference(const std::string& key, bool defaultValueTrue) {
  auto& preferences = platform::GlobalPreferences();
  if (!preferences.HasKey(key)) return defaultValueTrue;
  // Booleans are stored as integers, and any positive number reads as true. The default applies
  // just when the key is absent, so a stored 0 stays false even if the default is true.
  return preferences.GetInt(key, 0) > 0;
}

void Utility::SetStringPreference(const std::string& key, const std::string& value) {
  platform::GlobalPreferences().SetString(key, value);
}

void Utility::SetIntPreference(const std::string& key, int32_t value) {
  platform::GlobalPreferences().SetInt(key, value);
}

void Utility::SetBoolPreference(const std::string& key, bool value) {
  platform::GlobalPreferences().SetInt(key, value ? 1 : 0);
}

std::string Utility::WithLineBreaks(std::string text) {
  constexpr std::string_view TAG = "<br>";
  if (text.find(TAG) == std::string::npos) return text;
  // Copied out rather than replaced in place: the copy reads in one pass and keeps g++ 12's overlap warning quiet.
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(TAG); at != std::string::npos; at = text.find(TAG, from)) {
    out.append(text, from, at - from);
    out.push_back('\n');
    // For "a<br>b" the tag is found at 1, "a" and a newline are written, and from moves to 5,
    // where the tail "b" starts.
    from = at + TAG.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string Utility::LocalizedText(const std::string& key, const std::optional<std::string>& arg1,
                                   const std::optional<std::string>& arg2, const std::optional<std::string>& arg3) {
  const std::string text = platform::GlobalLocalization().GetTerm(key);
  // A key without text shows up on screen as %KEY%, which makes the gap visible.
  if (text.empty()) return "%" + key + "%";
  // Without arg1 the text returns unfilled, placeholders included, even if later arguments are
  // given.
  if (!arg1) return text;
  std::vector<std::string> args;
  for (const auto* arg : {&arg1, &arg2, &arg3}) {
    // Absent arguments are skipped, not left blank: with arg1 and arg3 alone, arg3 becomes the
    // second value.
    if (*arg) args.push_back(**arg);
  }
  return platform::FillPlaceholders(text, args);
}

std::string Utility::ToQuestions(const std::string& text) {
  // One "?" per character, not per byte: achievement names are Cyrillic too.
  std::string result;
  for (unsigned char c : text) {
    if (c == ' ') {
      // Spaces are kept so the word lengths still show.
      result += ' ';
    } else if ((c & 0xC0) != 0x80) {
      result += '?';
    }
  }
  return result;
}

std::optional<std::string> Utility::ToQuestions(const std::optional<std::string>& text) {
  if (!text) return text;
  return ToQuestions(*text);
}

int Utility::FindClosestNumberIndexInList(const std::vector<float>& list, float x) {
  int best = 0;
  float bestDistance = 0.0f;
  for (size_t i = 0; i < list.size(); ++i) {
    const float distance = std::fabs(list[i] - x);
    // The strict comparison keeps the earlier entry on a tie: {1, 3} with x = 2 gives index 0. An
    // empty list also gives 0, so callers must check for emptiness before indexing.
    if (i == 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

float Utility::FindClosestNumberInList(const std::vector<float>& list, float x) {
  if (list.empty()) return 0.0f;
  return list[static_cast<size_t>(FindClosestNumberIndexInList(list, x))];
}

}  // namespace cryptmoor
