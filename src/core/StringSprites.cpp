/*
 * Chooses a sprite list by id, falling back to the default list, and reads single sprites from it
 * with a bounds check.
 */
#include "core/StringSprites.h"

namespace cryptmoor {

const std::vector<std::string>& StringSprites::GetSprites(const std::string& id) const {
  for (const auto& entry : overrideProperties) {
    // The first match wins, even when its list is empty.
    if (entry.id == id) return entry.value;
  }
  return defaultValue;
}

std::optional<std::string> StringSprites::GetSprite(const std::string& id, int index) const {
  const auto& sprites = GetSprites(id);
  if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return std::nullopt;
  return sprites[static_cast<size_t>(index)];
}

}  // namespace cryptmoor
