#pragma once
// A curve of keys (time, value) read by linear interpolation and held flat outside its first and last key:
// the dissolve effects and other content-driven animations are described this way.
#include <vector>

namespace cryptmoor::platform {

class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
  };
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);  // sorted by time on construction
  static AnimationCurve Linear(float fromValue, float toValue) {
    return AnimationCurve({{0, fromValue}, {1, toValue}});
  }

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys; }

 private:
  std::vector<Key> keys;
};

}  // namespace cryptmoor::platform
