#pragma once
// The two level-map modes that put tappable markers over rooms: mining (a marker on every cell the hero
// can dig towards) and room transform (a marker on every hidden room a room card can reveal). They exclude
// each other; both keep a cancel marker on the hero's room. State only: the interface draws the markers.
// A room card is held by its definition id and looked up again when a marker is tapped: the card may
// have been sold, recycled or spent since the marker went up.
#include <functional>
#include <string>
#include <vector>

#include "core/Cell.h"
#include "core/Enums.h"

namespace cryptmoor {

class Card;

// What the modes need from the game; unset hooks answer "nothing possible".
struct LevelMapHooks {
  std::function<bool()> canMine;  // not walking, has the Mine skill, a utility equipped
  std::function<std::vector<Cell>()> miningLocations;
  std::function<void(Cell cell)> mine;
  std::function<Cell()> playerRoom;
  std::function<std::vector<Cell>()> revealLocations;
  // The hero's card of that definition id, or none when the hero holds none any more.
  std::function<Card*(const std::string& cardId)> findCard;
  // Reveals the hidden room at `cell` as the card's room type and spends the card.
  std::function<void(Cell cell, Card& card)> transformRoom;
  // The roulette sector picture of the room type of the card with that definition id.
  std::function<std::string(const std::string& cardId)> cardPicture;
  // A marker's tap: handed to the input controller so it only acts when the press ends as a click.
  std::function<void(std::function<void()> action)> registerClickAction;
};

struct RoomMarker {
  Cell location;
  std::string icon;
  std::function<void()> action;
  bool shown = true;
};

class LevelMapModes {
 public:
  static constexpr const char* MINING_ICON = "mining";

  bool IsMiningOn() const { return isMiningOn; }
  bool IsRoomTransform() const { return isRoomTransform; }

  void ToggleMining() { ToggleMining(!isMiningOn); }
  void ToggleMining(bool isOn);
  // `roomCardId` is the card's definition id; empty means no card, which turns the mode off.
  void ToggleRoomTransform(bool isOn, const std::string& roomCardId);
  void ToggleRoomTransform(bool isOn, Cell room, const std::string& roomCardId);
  // Leaving the level screen ends both modes: their markers belong to the map the player looked at.
  void EndModes();
  // The card a room-transform marker spends; empty while the mode is off.
  const std::string& RoomCardId() const { return roomCardId; }

  const std::vector<RoomMarker>& Markers() const { return markers; }
  const RoomMarker& CancelMarker() const { return cancelMarker; }
  // Cells whose room sprite mask is switched off under a marker.
  const std::vector<Cell>& MaskedRooms() const { return maskedRooms; }
  // A tap on a marker (index into Markers()) or on the cancel marker; false when there is none.
  bool ClickMarker(size_t index);
  bool ClickCancel();

  LevelMapHooks hooks;

 private:
  void AddMarker(Cell location, std::string icon, std::function<void()> action);
  void ClearMarkers();
  void ShowCancel(std::function<void()> action);
  void Register(const std::function<void()>& action);
  std::function<void()> TransformAction(Cell cell);

  bool isMiningOn = false;
  bool isRoomTransform = false;
  std::string roomCardId;
  std::vector<RoomMarker> markers;
  RoomMarker cancelMarker{Cell::None, "", {}, false};
  std::vector<Cell> maskedRooms;
};

}  // namespace cryptmoor
