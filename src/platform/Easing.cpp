/*
 * Maps tween progress through a fixed set of curves, and translates between curves and their data
 * names with one table for both directions.
 */
#include "platform/Easing.h"

#include <array>
#include <utility>

namespace cryptmoor::platform {

namespace {
// A new Ease needs an entry here as well as a case in Evaluate: without one its name is not found
// and EaseName answers "linear" for it.
constexpr std::array<std::pair<Ease, std::string_view>, 7> NAMES{{
    {Ease::Linear, "linear"},
    {Ease::EaseInOutQuad, "easeInOutQuad"},
    {Ease::EaseOutQuad, "easeOutQuad"},
    {Ease::EaseOutCubic, "easeOutCubic"},
    {Ease::EaseInCubic, "easeInCubic"},
    {Ease::EaseInOutCubic, "easeInOutCubic"},
    {Ease::EaseOutQuint, "easeOutQuint"},
}};
}  // namespace

float Evaluate(Ease ease, float t) {
  // Clamping first makes every curve start at exactly 0 and end at exactly 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    // The two halves meet at t = 0.5, where both give 0.5; at 0.75 the second gives 1 - 2 * 0.25 *
    // 0.25 = 0.875.
    case Ease::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::EaseOutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::EaseOutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::EaseInCubic: return t * t * t;
    case Ease::EaseInOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::EaseOutQuint: {
      float u = 1.0f - t;
      return 1.0f - u * u * u * u * u;
    }
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (auto& [ease, n] : NAMES)
    if (n == name) return ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (auto& [e, n] : NAMES)
    if (e == ease) return n;
  return "linear";
}

}  // namespace cryptmoor::platform
