/*
 * Forwards the item rules' questions and changes to a character, so consumables need not know
 * whether the hero or an enemy uses them. Values that belong to the hero alone go through
 * AsPlayer: for other characters reads give a neutral answer and writes are dropped. Nothing is
 * cached here, so each call sees the character's current state.
 */
#include "cards/CharacterItemUser.h"

#include "cards/Card.h"
#include "cards/ItemRoom.h"
#include "cards/PlayerInventory.h"
#include "cards/Spawner.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterRoom.h"
#include "characters/Player.h"

namespace cryptmoor {

namespace {
// The static cast relies on IsPlayer being true only for Player objects.
Player* AsPlayer(Character* character) {
  return character->IsPlayer() ? static_cast<Player*>(character) : nullptr;
}
}  // namespace

// Passes true as the last argument, where Card::Use passes false. Unlike Card::Use it removes no
// copy from an inventory; the result only tells whether the action ran. Without a Spawner it
// answers false.
bool UseConsumableInBattle(Card& card, Character& user, CardGame& game) {
  Spawner* spawner = Spawner::Instance();
  if (!spawner) return false;
  CharacterItemUser itemUser(user);
  return spawner->ConsumableAction(card.Info(), itemUser, game, true);
}

ItemRoom* CharacterItemUser::LocationRoom() const {
  // The cast gives null when the room is no ItemRoom, or when there is no room, so callers must
  // check.
  return dynamic_cast<ItemRoom*>(character->LocationRoom());
}

bool CharacterItemUser::IsPlayer() const {
  return character->IsPlayer();
}
std::string CharacterItemUser::NameLanguageKey() const {
  return character->NameLanguageKey();
}
float CharacterItemUser::Health() const {
  return character->Health();
}
void CharacterItemUser::SetHealth(float value) {
  character->SetHealth(value);
}
float CharacterItemUser::MaxHealth() const {
  return character->MaxHealth();
}
float CharacterItemUser::Evasion() const {
  return character->Evasion();
}
float CharacterItemUser::Capacity() const {
  Player* player = AsPlayer(character);
  // Zero here means no hero, not a full inventory.
  return player ? player->Capacity() : 0.0f;
}
bool CharacterItemUser::HasSkill(SkillType type) const {
  return character->HasSkill(type);
}
bool CharacterItemUser::HasStatus(StatusType type) const {
  return character->HasStatus(type);
}
void CharacterItemUser::AddStatus(StatusType type) {
  character->AddStatus(type);
}
void CharacterItemUser::RemoveStatus(StatusType type) {
  character->RemoveStatus(type);
}
void CharacterItemUser::ResetActiveSkillCooldowns() {
  character->ResetActiveSkills();
}
bool CharacterItemUser::IsMovementLocked() const {
  return character->lockMovement;
}
void CharacterItemUser::SetMovementLocked(bool value) {
  character->lockMovement = value;
}

bool CharacterItemUser::IsDummy() const {
  // An enemy is never a dummy.
  Player* player = AsPlayer(character);
  return player && player->isDummy;
}
float CharacterItemUser::Hunger() const {
  Player* player = AsPlayer(character);
  return player ? player->Hunger() : 0.0f;
}
void CharacterItemUser::SetHunger(float value) {
  // Ignored without a message for anyone but the hero.
  if (Player* player = AsPlayer(character)) player->SetHunger(value);
}
int32_t CharacterItemUser::SkillPoints() const {
  Player* player = AsPlayer(character);
  return player ? player->SkillPoints() : 0;
}
void CharacterItemUser::SetSkillPoints(int32_t value) {
  if (Player* player = AsPlayer(character)) player->SetSkillPoints(value);
}
PlayerInventory* CharacterItemUser::Inventory() {
  Player* player = AsPlayer(character);
  // Null for an enemy, and also for a hero whose inventory is not a PlayerInventory; Card::Use
  // tests for this before removing a copy.
  return player ? dynamic_cast<PlayerInventory*>(player->Inventory()) : nullptr;
}

void CharacterItemUser::ShowItem(const CardInfo& card, bool playAnimation, float seconds) {
  character->characterVisuals.ShowItem(card, playAnimation, seconds);
}
void CharacterItemUser::ShowTakeDamage() {
  character->characterVisuals.ShowTakeDamage();
}
void CharacterItemUser::ShowText(const std::string& text, bool positive) {
  // The last two arguments are fixed at zero, so item rules choose just the text and its tone.
  character->characterVisuals.ShowMessage(text, positive, 0.0f, 0);
}
void CharacterItemUser::PlaySound(const std::string& soundId) {
  character->Game().PlaySound(soundId);
}

}  // namespace cryptmoor
