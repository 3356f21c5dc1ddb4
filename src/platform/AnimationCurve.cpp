/*
 * Interpolates between time-sorted keys and returns 0 for a curve without keys.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>

namespace cryptmoor::platform {

AnimationCurve::AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {
  // Stable sorting keeps keys with equal times in the given order, which lets two of them form a
  // step.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above guarantee a key on both sides. For keys (0, 10) and (2, 20), time 0.5 gives
  // f = 0.25 and the value 12.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  if (span <= 0.0f) return next->value;
  float f = (time - prev->time) / span;
  return prev->value + (next->value - prev->value) * f;
}

}  // namespace cryptmoor::platform
