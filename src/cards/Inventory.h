#pragma once
// Money and cards. Stackable cards merge into one card per id and list, so adding and removing work one
// copy at a time; the player's, a shop's and an enemy's inventories build on this.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/InventoryFilter.h"
#include "core/Enums.h"
#include "core/data/InventoryData.h"

namespace cryptmoor {

class CardInfo;

using CardList = std::vector<std::unique_ptr<Card>>;

class Inventory {
 public:
  explicit Inventory(std::shared_ptr<InventoryData> record);
  virtual ~Inventory() = default;
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  virtual InventoryType Type() const = 0;
  // No filter: every card of the list (the shop and the player refine this).
  virtual std::vector<Card*> GetCards(const InventoryFilter* filter, bool sort) const = 0;

  int32_t Money() const { return money; }

  // Each adds one copy to `cards` and answers the card that now holds it (none for an unknown id).
  Card* AddCard(const std::string& id);
  Card* AddCard(const CardInfo& cardInfo);
  // A stackable card merges into the list's card of its id (a new card when there is none); any other
  // card joins the list as a copy with its own wear.
  Card* AddCard(const Card& card);
  // Removes one copy; a card that is not in `cards` changes nothing. When the card itself leaves the list
  // it is handed back (and freed unless the caller keeps it).
  std::unique_ptr<Card> RemoveCard(Card& card);

  Card* GetCard(const std::string& id) const;
  Card* GetCard(RoomType roomType) const;
  // Copies, or with stacking the places they fill: the sum of ceil(quantity / stackSize).
  int32_t InventoryItemsCount(bool stackItems) const;
  int32_t InventoryValue() const;
  int32_t RecycleInventory();
  // Nothing when the money is short; otherwise one copy joins and the price is paid.
  bool BuyCard(const Card& card, int32_t price);
  void SellCard(Card& card, int32_t price);

  std::shared_ptr<InventoryData> GetState() const { return data; }
  virtual void SetState(std::shared_ptr<InventoryData> record);
  virtual void CreateSnapshot();

  static int32_t ItemsCount(const CardList& list, bool stackItems);
  static bool Contains(const CardList& list, const Card& card);

  int32_t money = 0;
  CardList cards;

 protected:
  virtual Card* AddCard(const Card& card, CardList& list);
  virtual std::unique_ptr<Card> RemoveCard(Card& card, CardList& list);
  // Moves the card itself (not a copy) from one list to the other; false when it is not in `from`.
  static bool MoveWhole(Card& card, CardList& from, CardList& to);
  virtual void OnBought(const Card& /*card*/, int32_t /*price*/) {}
  std::vector<Card*> FilterCards(const InventoryFilter* filter) const;
  static void Sort(std::vector<Card*>& list);

  std::shared_ptr<InventoryData> data;
};

}  // namespace cryptmoor
