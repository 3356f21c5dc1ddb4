#pragma once
// The sprite ids the code draws by name rather than reading them from content. Content names its own ids
// (rooms.json, items.json, …); these are the rest. `cryptmoor-sim content check` resolves both against
// content/art/sprites.json, and a test scans src/ for sprite-id literals that are not listed here, so a
// picture used in code but never drawn shows up as a failing test instead of a placeholder on screen.
#include <string>
#include <string_view>
#include <vector>

namespace cryptmoor {

class SpriteKeys {
 public:
  // The rock tiles laid under a floor: ordinary ones, and the rare ones drawn one time in four.
  static constexpr std::string_view BACKGROUND_TILES[] = {"background/tile_0", "background/tile_1",
                                                          "background/tile_2", "background/tile_3"};
  static constexpr std::string_view RARE_BACKGROUND_TILES[] = {"background/rare_0", "background/rare_1"};
  // A room's darkness shade (white, drawn tinted black with the room's darkness alpha) and holy light.
  static constexpr std::string_view ROOM_SHADE = "rooms/shade";
  static constexpr std::string_view ROOM_HOLY_LIGHT = "rooms/holylight";
  // The roulette's pointer above the wheel, and the white disc every piece of the wheel is cut from.
  static constexpr std::string_view ROULETTE_POINTER = "roulette/pointer";
  static constexpr std::string_view ROULETTE_SECTOR = "roulette/sector";
  // What the hero aims at, by TargetType (head, body, legs): the attack button's picture and the target
  // selector's. Light emblems, drawn tinted like the skills' pictures.
  static constexpr std::string_view TARGETS[] = {"targets/head", "targets/body", "targets/legs"};
  // The letterbox strips of a battle (the top one drawn flipped).
  static constexpr std::string_view BATTLE_STRIP = "ui/battle-strip";
  // The map markers of mining and of a room card's reveal, and the marker that cancels either mode.
  static constexpr std::string_view MINE_MARKER = "ui/mine-marker";
  static constexpr std::string_view CANCEL_MARKER = "ui/cancel-marker";
  // An empty equipment slot's placeholder, by EquipmentType (weapon, armour, ring, backpack, utility); white,
  // drawn tinted black and faint.
  static constexpr std::string_view EMPTY_SLOTS[] = {"ui/slot-weapon", "ui/slot-armor", "ui/slot-ring",
                                                     "ui/slot-backpack", "ui/slot-utility"};
  // A hidden achievement that is still locked.
  static constexpr std::string_view HIDDEN_ACHIEVEMENT = "achievements/hidden";

  static std::string Target(int targetType);

  // Every id above.
  static const std::vector<std::string>& CodeSprites();
  // The first part of every sprite id the game uses ("rooms", "items", …): a literal "group/name" in the
  // sources with one of these groups is a sprite id.
  static const std::vector<std::string>& Groups();
};

}  // namespace cryptmoor
