/*
 * Switches two map modes on and off and turns taps into game actions through the hooks. Turning a
 * mode on ends the other, then fills the shared marker list and sets the cancel marker; a marker's
 * action ends its mode, which empties both again. The toggles call each other, but only when the
 * other mode's flag is set, so the calls come to an end.
 */
#include "ui/LevelMapModes.h"

#include <algorithm>

namespace cryptmoor {

void LevelMapModes::AddMarker(Cell location, std::string icon, std::function<void()> action) {
  markers.push_back({location, std::move(icon), std::move(action), true});
  maskedRooms.push_back(location);
}

void LevelMapModes::ClearMarkers() {
  markers.clear();
  maskedRooms.clear();
  cancelMarker.shown = false;
  cancelMarker.action = nullptr;
}

void LevelMapModes::ShowCancel(std::function<void()> action) {
  // Without a playerRoom hook the marker is still shown, but at Cell::None.
  cancelMarker.location = hooks.playerRoom ? hooks.playerRoom() : Cell::None;
  cancelMarker.action = std::move(action);
  cancelMarker.shown = true;
}

void LevelMapModes::ToggleMining(bool isOn) {
  if (isRoomTransform) ToggleRoomTransform(false, std::string());
  if (isMiningOn == isOn) return;
  if (!isOn) {
    isMiningOn = false;
    ClearMarkers();
    return;
  }
  // Room transform has already ended by now, so after a refusal neither mode is on.
  if (!hooks.canMine || !hooks.canMine()) return;
  isMiningOn = true;
  const std::vector<Cell> cells = hooks.miningLocations ? hooks.miningLocations() : std::vector<Cell>{};
  for (const Cell cell : cells) {
    AddMarker(cell, MINING_ICON, [this, cell] {
      if (hooks.mine) hooks.mine(cell);
      ToggleMining(false);
    });
  }
  ShowCancel([this] { ToggleMining(); });
}

std::function<void()> LevelMapModes::TransformAction(Cell cell) {
  return [this, cell] {
    // Looked up now: the card the marker was made for may be gone, and then there is nothing to play.
    Card* card = hooks.findCard ? hooks.findCard(roomCardId) : nullptr;
    if (card && hooks.transformRoom) hooks.transformRoom(cell, *card);
    // Must follow the lookup above, because ending the mode clears roomCardId.
    ToggleRoomTransform(false, std::string());
  };
}

void LevelMapModes::ToggleRoomTransform(bool isOn, const std::string& cardId) {
  if (isMiningOn) ToggleMining(false);
  if (isRoomTransform == isOn) return;
  if (!isOn || cardId.empty()) {
    isRoomTransform = false;
    roomCardId.clear();
    ClearMarkers();
    return;
  }
  isRoomTransform = true;
  roomCardId = cardId;
  const std::vector<Cell> cells = hooks.revealLocations ? hooks.revealLocations() : std::vector<Cell>{};
  const std::string icon = hooks.cardPicture ? hooks.cardPicture(cardId) : "";
  for (const Cell cell : cells) AddMarker(cell, icon, TransformAction(cell));
  ShowCancel([this] { ToggleRoomTransform(false, std::string()); });
}

void LevelMapModes::ToggleRoomTransform(bool isOn, Cell room, const std::string& cardId) {
  if (isMiningOn) ToggleMining(false);
  // An open room transform is ended first, so the new room and card replace it; the overload above
  // returns early instead.
  if (isRoomTransform) ToggleRoomTransform(false, std::string());
  if (!isOn || cardId.empty()) return;
  isRoomTransform = true;
  roomCardId = cardId;
  AddMarker(room, hooks.cardPicture ? hooks.cardPicture(cardId) : "", TransformAction(room));
  ShowCancel([this] { ToggleRoomTransform(false, std::string()); });
}

void LevelMapModes::EndModes() {
  ToggleMining(false);
  ToggleRoomTransform(false, std::string());
}

void LevelMapModes::Register(const std::function<void()>& action) {
  if (!action) return;
  if (hooks.registerClickAction) {
    // The hook decides when the action runs; without it the action runs at once, inside the click
    // call.
    hooks.registerClickAction(action);
  } else {
    action();
  }
}

bool LevelMapModes::ClickMarker(size_t index) {
  if (index >= markers.size()) return false;
  // Copied: the action ends the mode, which clears the list it lives in.
  std::function<void()> action = markers[index].action;
  Register(action);
  return true;
}

bool LevelMapModes::ClickCancel() {
  if (!cancelMarker.shown) return false;
  // Copied because ending the mode sets cancelMarker.action to null while the action is still
  // running.
  std::function<void()> action = cancelMarker.action;
  Register(action);
  return true;
}

}  // namespace cryptmoor
