#pragma once
// The level screen's room panel: the name and description of the room under the pointer (the hero's own
// room when the pointer is elsewhere), who waits in it, and for a hidden room what a click will do: spin
// the wheel (with the floor's likeliest rooms) or nothing yet, because it is out of reach.
#include "core/Cell.h"
#include "core/Enums.h"

#include <string>
#include <vector>

namespace cryptmoor {

class Game;

struct RoomInfoModel {
  // How many of the floor's room odds the panel names for a hidden room.
  static constexpr size_t ODDS_SHOWN = 3;

  bool shown = false;
  Cell cell = Cell::None;
  RoomType type = RoomType::Unknown;
  std::string title;
  std::string description;
  std::vector<std::string> notes;

  // `pointed` is the floor cell under the pointer, or none.
  void Refresh(Game& game, Cell pointed);
};

}  // namespace cryptmoor
