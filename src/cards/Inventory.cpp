/*
 * Keeps the live money and cards of an inventory and converts them to and from its stored record.
 * The public add and remove calls pass `cards` to the protected virtual overloads, so a derived
 * class can change the rules for every list in one place. Trading and recycling alter the live
 * members only: the record catches up when CreateSnapshot runs, so call that before relying on
 * GetState.
 */
#include "cards/Inventory.h"

#include <algorithm>

#include "cards/CardInfo.h"
#include "cards/RoomCardInfo.h"
#include "cards/Spawner.h"

namespace cryptmoor {

Inventory::Inventory(std::shared_ptr<InventoryData> record) : data(std::move(record)) {}

Card* Inventory::AddCard(const std::string& id) {
  Spawner* spawner = Spawner::Instance();
  const CardInfo* info = spawner ? spawner->GetCardInfo(id) : nullptr;
  return info ? AddCard(*info) : nullptr;
}

Card* Inventory::AddCard(const CardInfo& cardInfo) {
  return AddCard(Card(cardInfo, 1.0f));
}

// One copy joins whatever the quantity of the card passed in, so adding a stack of 5 raises the
// held quantity by 1.
Card* Inventory::AddCard(const Card& card) {
  return AddCard(card, cards);
}

std::unique_ptr<Card> Inventory::RemoveCard(Card& card) {
  return RemoveCard(card, cards);
}

Card* Inventory::AddCard(const Card& card, CardList& list) {
  const CardInfo& info = card.Info();
  if (info.isStackable) {
    for (auto& held : list) {
      if (held->Info().id == info.id) {
        held->quantity += 1;
        return held.get();
      }
    }
    // The first stackable copy is built from the info alone; nothing else of the given card
    // carries over.
    list.push_back(std::make_unique<Card>(info, 1.0f));
    return list.back().get();
  }
  list.push_back(card.CloneOne());
  return list.back().get();
}

std::unique_ptr<Card> Inventory::RemoveCard(Card& card, CardList& list) {
  // Matches by address, not id: the caller must pass the very card held in the list, not an equal
  // copy.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.get() == &card; });
  if (it == list.end()) return nullptr;
  if (card.Info().isStackable && card.quantity > 1) {
    // Taking one from a stack of 3 leaves 2 and returns null, because the card itself stays in the
    // list.
    card.quantity -= 1;
    return nullptr;
  }
  // Ownership must move out before the erase, which would otherwise destroy the card.
  std::unique_ptr<Card> removed = std::move(*it);
  list.erase(it);
  return removed;
}

bool Inventory::MoveWhole(Card& card, CardList& from, CardList& to) {
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& held) { return held.get() == &card; });
  if (it == from.end()) return false;
  to.push_back(std::move(*it));
  from.erase(it);
  return true;
}

Card* Inventory::GetCard(const std::string& id) const {
  for (const auto& card : cards) {
    if (card->Info().id == id) return card.get();
  }
  return nullptr;
}

Card* Inventory::GetCard(RoomType roomType) const {
  for (const auto& card : cards) {
    // This check must precede the cast: the static_cast is valid only for room cards.
    if (card->Info().Type() != CardType::Room) continue;
    if (static_cast<const RoomCardInfo&>(card->Info()).roomType == roomType) return card.get();
  }
  return nullptr;
}

int32_t Inventory::ItemsCount(const CardList& list, bool stackItems) {
  int32_t count = 0;
  for (const auto& card : list) {
    if (!stackItems) {
      count += card->quantity;
      continue;
    }
    // A stackSize below 1 counts as 1, which avoids dividing by zero. With a stackSize of 3, 7
    // copies give (7 + 2) / 3 = 3 places.
    int32_t stackSize = std::max(card->Info().stackSize, 1);
    count += (card->quantity + stackSize - 1) / stackSize;
  }
  return count;
}

bool Inventory::Contains(const CardList& list, const Card& card) {
  return std::any_of(list.begin(), list.end(), [&](const auto& held) { return held.get() == &card; });
}

int32_t Inventory::InventoryItemsCount(bool stackItems) const {
  return ItemsCount(cards, stackItems);
}

int32_t Inventory::InventoryValue() const {
  int32_t value = 0;
  for (const auto& card : cards) value += card->quantity * card->RecyclePrice();
  return value;
}

int32_t Inventory::RecycleInventory() {
  // The value is taken while the cards are still held; after the clear it would be 0.
  int32_t value = InventoryValue();
  money += value;
  cards.clear();
  return value;
}

bool Inventory::BuyCard(const Card& card, int32_t price) {
  // Money equal to the price is enough. The OnBought hook runs before the card joins and before
  // the price is deducted, so an override sees the inventory as it was.
  if (money < price) return false;
  OnBought(card, price);
  AddCard(card);
  money -= price;
  return true;
}

void Inventory::SellCard(Card& card, int32_t price) {
  // The returned card is dropped here, so selling the last copy frees it and `card` must not be
  // used afterwards.
  RemoveCard(card);
  money += price;
}

void Inventory::SetState(std::shared_ptr<InventoryData> record) {
  // A null record leaves the current state untouched. Otherwise money and cards are replaced, and
  // records that give no card are skipped.
  if (!record) return;
  data = std::move(record);
  money = data->money;
  cards.clear();
  for (const auto& cardRecord : data->cards) {
    if (auto card = Card::FromData(cardRecord)) cards.push_back(std::move(card));
  }
}

void Inventory::CreateSnapshot() {
  data->money = money;
  data->cards.clear();
  for (const auto& card : cards) {
    // Each card refreshes its own record first; the list would otherwise store stale card data.
    card->CreateSnapshot();
    data->cards.push_back(card->GetState());
  }
}

std::vector<Card*> Inventory::FilterCards(const InventoryFilter* filter) const {
  std::vector<Card*> out;
  for (const auto& card : cards) {
    if (filter) {
      if (card->Info().Type() != filter->cardType) continue;
      if (filter->forBattle && !card->Info().ForBattle()) continue;
    }
    // The pointers are borrowed from the inventory and last only as long as it holds the cards.
    out.push_back(card.get());
  }
  return out;
}

void Inventory::Sort(std::vector<Card*>& list) {
  // The stable sort keeps cards that compare equal in their list order.
  std::stable_sort(list.begin(), list.end(), Card::ComesBefore);
}

}  // namespace cryptmoor
