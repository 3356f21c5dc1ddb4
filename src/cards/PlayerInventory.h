#pragma once
// The hero's inventory: the card list, six equipment slots and the backpack that goes to the next floor.
// Every card is in exactly one of these places.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "cards/Inventory.h"
#include "characters/CharacterInventory.h"
#include "core/data/PlayerInventoryData.h"

namespace cryptmoor {

class CardGame;
class CardInfo;
class ItemUser;

class PlayerInventory : public Inventory, public CharacterInventory {
 public:
  // `game` is how the inventory reaches its run; it outlives the inventory.
  PlayerInventory(ItemUser* player, CardGame& game);

  using Inventory::AddCard;
  using Inventory::GetCard;
  using Inventory::RemoveCard;

  InventoryType Type() const override { return InventoryType::Player; }
  // No filter: the list; `backpack`: the backpack; otherwise the list's cards of the type (and, with
  // `forBattle`, only those usable in battle).
  std::vector<Card*> GetCards(const InventoryFilter* filter, bool sort) const override;

  // What the hero asks of its inventory.
  int32_t Money() const override { return money; }
  void GiveMoney(int32_t value) override { money += value; }
  void AddCard(const std::string& cardId) override { Inventory::AddCard(cardId); }
  Card* GetCard(const std::string& cardId) const override { return Inventory::GetCard(cardId); }
  void RemoveCard(Card& card) override { Inventory::RemoveCard(card); }
  int32_t InventoryValue() const override { return Inventory::InventoryValue(); }
  bool IsEquipped(const std::string& cardId) const override;
  const EquipmentCardInfo* EquippedInfo(EquipmentType type) const override;
  void EquipNew(const std::string& cardId, float durability) override;
  std::shared_ptr<InventoryData> GetState() const override { return Inventory::GetState(); }

  int32_t BackpackCapacity() const;
  int32_t BackpackItemsCount(bool stackItems) const { return ItemsCount(backpackCards, stackItems); }

  // weapon, armor, ring1, ring2, backpack, utility; empty slots are none.
  std::array<Card*, 6> GetEquipment() const;
  // The slot of that type; two entries for rings.
  std::vector<Card*> GetEquipment(EquipmentType type) const;
  bool IsEquipped(const Card& card) const;
  bool IsEquipped(const CardInfo& cardInfo) const;
  bool IsEquipped(EquipmentType type) const;
  int32_t EquipmentValue() const override;
  // The equipment stage of a stat: the bonus the equipped cards add to `statValue`.
  float GetEquipmentBonus(float statValue, StatType statType) const override;

  // The card must be in the list; false otherwise.
  bool Equip(Card& card);
  bool Unequip(Card& card);
  // Wears the card(s) of that slot; true when one broke (it is then gone).
  bool DamageEquipment(EquipmentType type, float modifier) override;

  void PutToBackpack(Card& card);
  void TakeFromBackpack(Card& card);
  void FillBackpack();
  void EmptyBackpack();

  void SetState(std::shared_ptr<InventoryData> record) override;
  void CreateSnapshot() override;

  ItemUser* player;
  CardGame& game;
  // Called with the added card, or with none after a removal.
  std::function<void(const Card*)> onInventoryChangedAction;
  std::unique_ptr<Card> weapon;
  std::unique_ptr<Card> armor;
  std::unique_ptr<Card> ring1;
  std::unique_ptr<Card> ring2;
  std::unique_ptr<Card> backpack;
  std::unique_ptr<Card> utility;
  CardList backpackCards;

 protected:
  Card* AddCard(const Card& card, CardList& list) override;
  std::unique_ptr<Card> RemoveCard(Card& card, CardList& list) override;
  void OnBought(const Card& card, int32_t price) override;

 private:
  std::unique_ptr<Card>* SlotOf(const Card& card);
  void MoveCopy(Card& card, CardList& from, CardList& to);
  // Wears one card; true when it broke and was removed.
  bool Wear(std::unique_ptr<Card>& slot, float modifier);
  void OnEquipmentChanged(const Card& card);
  bool PlayerRoomIsLit() const;
};

}  // namespace cryptmoor
