#pragma once
// The consumables an enemy may use in battle. An enemy wears nothing.
#include "cards/Inventory.h"
#include "characters/CharacterInventory.h"

namespace cryptmoor {

class EnemyInventory : public Inventory, public CharacterInventory {
 public:
  EnemyInventory() : Inventory(std::make_shared<InventoryData>()) {}

  using Inventory::AddCard;
  using Inventory::GetCard;
  using Inventory::RemoveCard;

  InventoryType Type() const override { return InventoryType::Enemy; }
  // The list, or its cards of the filter's type (and usable in battle when asked); never sorted.
  std::vector<Card*> GetCards(const InventoryFilter* filter, bool /*sort*/) const override {
    return FilterCards(filter);
  }

  int32_t Money() const override { return money; }
  void GiveMoney(int32_t value) override { money += value; }
  void AddCard(const std::string& cardId) override { Inventory::AddCard(cardId); }
  Card* GetCard(const std::string& cardId) const override { return Inventory::GetCard(cardId); }
  void RemoveCard(Card& card) override { Inventory::RemoveCard(card); }
  int32_t InventoryValue() const override { return Inventory::InventoryValue(); }
  std::shared_ptr<InventoryData> GetState() const override { return Inventory::GetState(); }
  void SetState(std::shared_ptr<InventoryData> record) override { Inventory::SetState(std::move(record)); }
  void CreateSnapshot() override { Inventory::CreateSnapshot(); }
};

}  // namespace cryptmoor
