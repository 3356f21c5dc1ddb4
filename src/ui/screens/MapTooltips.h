#pragma once
// What the map says about the thing under the pointer, for the hover tooltip: a figure (the hero, an
// enemy, the shopkeeper: name and who they are), an item (its name and what it does), a passage picture
// that means something (a locked door, rubble, a one-way passage), else the room itself (its name and
// what it does; a hidden room says what a click on it will do). Found by the same geometry the floor is
// drawn with: items centred on their slots at their pictures' sizes, figures on their holders.
#include "platform/Vec2.h"
#include "platform/ui/Widget.h"

#include <optional>

namespace cryptmoor {

class Game;
class Room;
namespace platform {
class SpriteCatalog;
}

class MapTooltips {
 public:
  // A figure's box around its feet, in world units.
  static constexpr platform::Vec2 FIGURE_SIZE{90, 130};

  MapTooltips(Game& game, const platform::SpriteCatalog& sprites) : game(game), sprites(sprites) {}
  std::optional<platform::TooltipText> At(platform::Vec2 world) const;

 private:
  std::optional<platform::TooltipText> Figure(const Room& room, platform::Vec2 world) const;
  std::optional<platform::TooltipText> Item(const Room& room, platform::Vec2 world) const;
  std::optional<platform::TooltipText> Passage(const Room& room, platform::Vec2 world) const;
  platform::TooltipText RoomText(const Room& room) const;

  Game& game;
  const platform::SpriteCatalog& sprites;
};

}  // namespace cryptmoor
