#pragma once
// Easing curves for tweens, chosen by name in data ("easeInOutQuad", ...).
#include <optional>
#include <string_view>

namespace cryptmoor::platform {

enum class Ease { Linear, EaseInOutQuad, EaseOutQuad, EaseOutCubic, EaseInCubic, EaseInOutCubic, EaseOutQuint };

// The eased progress for t in [0, 1] (t is clamped).
float Evaluate(Ease ease, float t);
// The curve of a data name such as "easeOutQuint"; none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace cryptmoor::platform
