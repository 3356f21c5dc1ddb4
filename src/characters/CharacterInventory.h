#pragma once
// What a character asks of the inventory it carries. The hero's and an enemy's inventories implement it;
// the characters never see slots, lists or stacking. Operations a kind of inventory does not have answer
// neutral values (an enemy wears nothing and has no equipment stage).
#include <cstdint>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "core/data/InventoryData.h"

namespace cryptmoor {

class Card;
class EquipmentCardInfo;

class CharacterInventory {
 public:
  virtual ~CharacterInventory() = default;

  // The equipment stage of a stat: the bonus the equipped cards add to the running value `statValue`
  // (weapon, armor, ring1, ring2, backpack, utility; additive modifiers before multipliers).
  virtual float GetEquipmentBonus(float /*statValue*/, StatType /*statType*/) const { return 0.0f; }
  // Some slot holds a card of that definition id (the vision ring grants night vision).
  virtual bool IsEquipped(const std::string& /*cardId*/) const { return false; }
  // The definition of the card in the slot (the first ring for rings), or none; drawn on the hero.
  virtual const EquipmentCardInfo* EquippedInfo(EquipmentType /*type*/) const { return nullptr; }
  // Wears the card(s) of that slot by `modifier` uses; true when one broke (it is then gone). The
  // vision-ring-in-light exception is the inventory's own rule.
  virtual bool DamageEquipment(EquipmentType /*type*/, float /*modifier*/) { return false; }
  // Equips a new card of that definition id with the given durability (a hero's starting kit).
  virtual void EquipNew(const std::string& /*cardId*/, float /*durability*/) {}

  virtual int32_t Money() const = 0;
  // Adds (or, negative, takes away) money.
  virtual void GiveMoney(int32_t value) = 0;
  // One copy of the definition id joins the card list.
  virtual void AddCard(const std::string& cardId) = 0;
  // The first card of the list with that definition id, or none (an enemy's potion or bandage).
  virtual Card* GetCard(const std::string& cardId) const = 0;
  // One copy leaves the card list; a card that is not there changes nothing.
  virtual void RemoveCard(Card& card) = 0;

  // For the run statistics: the recycle value of the card list and of the equipment.
  virtual int32_t InventoryValue() const = 0;
  virtual int32_t EquipmentValue() const { return 0; }

  // The snapshot record (money, cards and, for the hero, slots).
  virtual std::shared_ptr<InventoryData> GetState() const = 0;
  virtual void SetState(std::shared_ptr<InventoryData> record) = 0;
  virtual void CreateSnapshot() = 0;
};

}  // namespace cryptmoor
