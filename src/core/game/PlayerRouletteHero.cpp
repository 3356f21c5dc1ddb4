#include "core/game/PlayerRouletteHero.h"

#include "cards/Card.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"

namespace cryptmoor {

float PlayerRouletteHero::Luck() const {
  return player.Luck();
}

float PlayerRouletteHero::SpecialRolls() const {
  return player.SpecialRolls();
}

void PlayerRouletteHero::SetSpecialRolls(float value) {
  player.SetSpecialRolls(value);
}

RoomType PlayerRouletteHero::FirstRolledRoom() const {
  return player.firstRolledRoom;
}

void PlayerRouletteHero::SetFirstRolledRoom(RoomType type) {
  player.firstRolledRoom = type;
}

bool PlayerRouletteHero::HasSecondChance() const {
  return player.HasSkill(SkillType::SecondChance);
}

PlayerInventory* PlayerRouletteHero::Inventory() const {
  return dynamic_cast<PlayerInventory*>(player.Inventory());
}

bool PlayerRouletteHero::HasRoomCard(RoomType type) const {
  const PlayerInventory* inventory = Inventory();
  return inventory != nullptr && inventory->GetCard(type) != nullptr;
}

void PlayerRouletteHero::RemoveRoomCard(RoomType type) {
  PlayerInventory* inventory = Inventory();
  if (inventory == nullptr) return;
  if (Card* card = inventory->GetCard(type)) inventory->RemoveCard(*card);
}

}  // namespace cryptmoor
