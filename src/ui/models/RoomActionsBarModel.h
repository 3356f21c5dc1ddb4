#pragma once
// The card tiles that float over rooms on the map. Over a hidden room the hero can reach, every room card
// the hero holds (playing one puts up the reveal marker; the card is spent only when the marker is
// tapped). Over the hero's own room, the consumables that would help now — a bandage while bleeding,
// berries while hungry (or for the Fatty while wounded), an energy drink while tired or hung over — and
// then those that can be placed here: a torch in a dark room with a free wall slot, a ladder under a hole,
// seeds in a lit cave with free floor. At most four tiles; a room that offers nothing shows no bar.
//
// `Offer` is the rule on plain inputs (the table tests call it); `Refresh` reads the run for every room
// whose bar the floor shows and keeps what the map draws and the action each tile queues.
#include "core/Cell.h"
#include "core/Enums.h"
#include "core/actions/PlayerAction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cryptmoor {

class Game;
class Player;
class Room;

// One of the hero's cards, as the bar's rule sees it.
struct RoomBarCard {
  int32_t index = -1;  // into the hero's inventory list (unsorted)
  std::string cardId;
  CardType type = CardType::Consumable;
  ConsumableType consumable = ConsumableType::None;
  std::string picture;
  int32_t quantity = 1;
  // The card's title and description terms, for its tooltip.
  std::string titleKey;
  std::string descriptionKey;
};

// Everything the offer depends on.
struct RoomBarSituation {
  RoomType roomType = RoomType::Unknown;
  // A hidden room: the hero can reveal it from where it stands (next to it, or anywhere with Discoverer).
  bool reachable = false;
  // A revealed room: the hero stands in it.
  bool heroPresent = false;
  bool bleeding = false;
  bool tired = false;
  bool hangover = false;
  float hunger = 0, maxHunger = 0;
  float health = 0, maxHealth = 0;
  bool fatty = false;
  bool lit = false;
  int32_t freeWallSlots = 0;
  int32_t freeFloorSlots = 0;
  bool holeAbove = false;
  std::vector<RoomBarCard> cards;  // the hero's inventory list, in its order
};

struct RoomBarTile {
  RoomBarCard card;
  PlayerAction action;
};

struct RoomBar {
  Cell cell;
  RoomType roomType = RoomType::Unknown;
  std::vector<RoomBarTile> tiles;
};

class RoomActionsBarModel {
 public:
  static constexpr size_t MAX_TILES = 4;

  // The cards offered over the room at `cell`, in the order the tiles show them, at most MAX_TILES.
  static std::vector<RoomBarTile> Offer(const RoomBarSituation& situation, Cell cell);
  static RoomBarSituation Read(const Player& hero, const Room& room, bool reachable);

  // Every room of the current floor whose bar is up and offers something; none outside a run, in a battle
  // or while a map marker mode is on (the markers are then what a tap on a room does).
  void Refresh(Game& game);
  const std::vector<RoomBar>& Bars() const { return bars; }
  // Queues the tile's action; false when there is no such tile.
  bool Press(Game& game, size_t bar, size_t tile) const;

 private:
  std::vector<RoomBar> bars;
};

}  // namespace cryptmoor
