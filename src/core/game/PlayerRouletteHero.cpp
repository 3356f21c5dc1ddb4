/*
 * Answers the wheel's questions about one hero by reading and writing the Player directly, so no
 * state is kept here that could go stale. The stat methods pass straight through, while the room
 * card methods look the card up again through Inventory() on each call and treat a missing
 * inventory like a missing card.
 */
#include "core/game/PlayerRouletteHero.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/PlayerInventory.h"
#include "characters/Player.h"
#include "roulette/Roulette.h"

namespace cryptmoor {

float PlayerRouletteHero::Luck() const {
  return player.Luck();
}

float PlayerRouletteHero::SpecialRolls() const {
  return player.SpecialRolls();
}

float PlayerRouletteHero::MaxRolls() const {
  return player.MaxRolls();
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

// The cast gives null both when the player has no inventory and when it is not a PlayerInventory,
// so callers must check the result.
PlayerInventory* PlayerRouletteHero::Inventory() const {
  return dynamic_cast<PlayerInventory*>(player.Inventory());
}

bool PlayerRouletteHero::HasRoomCard(RoomType type) const {
  const PlayerInventory* inventory = Inventory();
  return inventory != nullptr && inventory->GetCard(type) != nullptr;
}

// Without a card the summary goes back with its default field values, so callers need no separate
// error path.
RoomCardSummary PlayerRouletteHero::RoomCard(RoomType type) const {
  RoomCardSummary summary;
  const PlayerInventory* inventory = Inventory();
  const Card* card = inventory ? inventory->GetCard(type) : nullptr;
  if (!card) return summary;
  summary.quantity = card->quantity;
  summary.id = card->Info().id;
  summary.titleKey = card->Info().TitleLanguageKey();
  return summary;
}

void PlayerRouletteHero::ShowRoomCard(RoomType type) {
  const PlayerInventory* inventory = Inventory();
  // The definition outlives the card, which is spent while its picture is still shown.
  if (const Card* card = inventory ? inventory->GetCard(type) : nullptr) {
    player.characterVisuals.ShowItem(card->Info(), true, Roulette::ROOM_CARD_SHOW_TIME);
  }
}

// Removing a card the hero does not hold changes nothing.
void PlayerRouletteHero::RemoveRoomCard(RoomType type) {
  PlayerInventory* inventory = Inventory();
  if (inventory == nullptr) return;
  if (Card* card = inventory->GetCard(type)) inventory->RemoveCard(*card);
}

}  // namespace cryptmoor
