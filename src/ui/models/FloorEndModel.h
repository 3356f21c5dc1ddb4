#pragma once
// The end-of-floor screen: the hero packs the backpack for the next floor and reads that floor's room odds
// before going down. Proceed sells what is left outside the backpack (after the game's dialog) and Back
// returns to the floor with the backpack emptied; both are the game's named actions.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "core/actions/PlayerAction.h"
#include "ui/models/CardPanelModel.h"

namespace cryptmoor {

class Game;

// One row of a room-odds list: the type's share of the wheel on the next floor.
struct RoomOddsRow {
  RoomType type = RoomType::Unknown;
  std::string label;            // the room type's term
  std::string probabilityText;  // "12.5%"
  Color background;             // the type's sector colour
  std::string picture;          // the type's sector picture
};

class FloorEndModel {
 public:
  FloorEndModel() : cards(CardPanelModel::ForContext(InventoryActionType::EndScreen)) {}

  void Refresh(Game& game);

  // Grid 0 is the inventory, grid 1 the backpack (limited to the hero's capacity).
  CardPanelModel cards;
  std::string title;            // "Floor 3": the floor the hero goes down to
  std::string heading;          // ENDLEVEL_TITLE
  std::string description;      // ENDLEVEL_DESCRIPTION
  std::string backpackCaption;  // "Capacity: 5"
  std::vector<RoomOddsRow> odds;
  std::string proceedText;
  std::string backText;
  PlayerAction proceed{ActionNames::FLOOR_END_PROCEED};
  PlayerAction back{ActionNames::FLOOR_END_BACK};
};

}  // namespace cryptmoor
