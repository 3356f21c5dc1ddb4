#pragma once
// Lets the item and consumable rules act on a character: the hero, or an enemy using a potion in battle.
// A view over the character; it owns nothing.
#include "cards/ItemUser.h"

namespace cryptmoor {

class Card;
class CardGame;
class Character;

class CharacterItemUser : public ItemUser {
 public:
  explicit CharacterItemUser(Character& character) : character(&character) {}

  bool IsPlayer() const override;
  std::string NameLanguageKey() const override;
  // The floor's rooms are both; an arena's are not, and rules that need an item room then do nothing.
  ItemRoom* LocationRoom() const override;
  float Health() const override;
  void SetHealth(float value) override;
  float MaxHealth() const override;
  float Evasion() const override;
  float Capacity() const override;
  bool HasSkill(SkillType type) const override;
  bool HasStatus(StatusType type) const override;
  void AddStatus(StatusType type) override;
  void RemoveStatus(StatusType type) override;
  void ResetActiveSkillCooldowns() override;
  bool IsMovementLocked() const override;
  void SetMovementLocked(bool value) override;

  bool IsDummy() const override;
  float Hunger() const override;
  void SetHunger(float value) override;
  int32_t SkillPoints() const override;
  void SetSkillPoints(int32_t value) override;
  PlayerInventory* Inventory() override;

  void ShowItem(const CardInfo& card, bool playAnimation, float seconds) override;
  void ShowTakeDamage() override;
  void ShowText(const std::string& text, bool positive) override;
  void PlaySound(const std::string& soundId) override;

 private:
  Character* character;
};

// A consumable used by a character in battle: its action runs (with the animation) through the loaded
// Spawner, in `game`; true when it acted.
bool UseConsumableInBattle(Card& card, Character& user, CardGame& game);

}  // namespace cryptmoor
