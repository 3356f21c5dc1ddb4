#include "core/SpriteKeys.h"

namespace cryptmoor {

const std::vector<std::string>& SpriteKeys::CodeSprites() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (auto id : BACKGROUND_TILES) out.emplace_back(id);
    for (auto id : RARE_BACKGROUND_TILES) out.emplace_back(id);
    for (auto id : {ROOM_SHADE, ROOM_HOLY_LIGHT, ROULETTE_POINTER, BATTLE_STRIP, MINE_MARKER, CANCEL_MARKER,
                    HIDDEN_ACHIEVEMENT})
      out.emplace_back(id);
    return out;
  }();
  return ids;
}

const std::vector<std::string>& SpriteKeys::Groups() {
  static const std::vector<std::string> groups{
      "rooms",   "background", "connections", "items", "heroes",   "enemies", "shopkeeper",   "armor",
      "weapons", "avatars",    "cards",       "gold",  "statuses", "skills",  "achievements", "roulette"};
  return groups;
}

}  // namespace cryptmoor
