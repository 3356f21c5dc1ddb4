/*
 * Gathers the sprite ids named in code into lists built once, on first use, and returned by
 * reference, and turns a target number into its id.
 */
#include "core/SpriteKeys.h"

namespace cryptmoor {

const std::vector<std::string>& SpriteKeys::CodeSprites() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (auto id : BACKGROUND_TILES) out.emplace_back(id);
    for (auto id : RARE_BACKGROUND_TILES) out.emplace_back(id);
    for (auto id : EMPTY_SLOTS) out.emplace_back(id);
    for (auto id : TARGETS) out.emplace_back(id);
    // Single ids are listed by hand, so a new one in the header must be added here to be part of
    // the result.
    for (auto id : {ROOM_SHADE, ROOM_HOLY_LIGHT, ROULETTE_POINTER, ROULETTE_SECTOR, BATTLE_STRIP, MINE_MARKER,
                    CANCEL_MARKER, HIDDEN_ACHIEVEMENT})
      out.emplace_back(id);
    return out;
  }();
  return ids;
}

std::string SpriteKeys::Target(int targetType) {
  // Out-of-range numbers such as -1 or 3 fall back to index 1, "targets/body"; the 3 must match
  // the length of TARGETS.
  const size_t index = targetType >= 0 && targetType < 3 ? static_cast<size_t>(targetType) : 1;
  return std::string(TARGETS[index]);
}

const std::vector<std::string>& SpriteKeys::Groups() {
  static const std::vector<std::string> groups{
      "rooms",   "background", "connections", "items",    "heroes", "enemies",      "shopkeeper", "armor",  "weapons",
      "avatars", "cards",      "gold",        "statuses", "skills", "achievements", "roulette",   "targets"};
  return groups;
}

}  // namespace cryptmoor
