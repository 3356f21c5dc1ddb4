/*
 * Ties an owned card to its definition and its saved record. Quantity and durability are live on
 * the card and reach the record only through CreateSnapshot, so a changed card must be snapshotted
 * before its state is saved. Prices start from the definition and are then scaled by wear, while
 * Use routes consumables to the Spawner and room cards to the game.
 */
#include "cards/Card.h"

#include <spdlog/spdlog.h>

#include <string>

#include "cards/CardGame.h"
#include "cards/CardInfo.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/ItemUser.h"
#include "cards/PlayerInventory.h"
#include "cards/Spawner.h"

namespace cryptmoor {

namespace {

// A higher rank sorts earlier, see CompareTo.
int Rank(CardType type) {
  switch (type) {
    case CardType::Equipment: return 3;
    case CardType::Room: return 2;
    case CardType::Consumable: return 1;
  }
  return 0;
}

// Truncates toward zero: durability 0.5 and price 15 give 7.
int32_t ScaleByWear(float durability, int32_t price) {
  return static_cast<int32_t>(durability * static_cast<float>(price));
}

}  // namespace

Card::Card(const CardInfo& info, float durability) : durability(durability), cardInfo(&info) {
  data = std::make_shared<CardData>();
  CreateSnapshot();
}

// Keeps the given record rather than a copy, so a later CreateSnapshot writes into that same
// object.
Card::Card(const CardInfo& info, std::shared_ptr<CardData> record) : cardInfo(&info), data(std::move(record)) {
  quantity = data->quantity;
  durability = data->durability;
}

// Answers null for a null record, an absent Spawner, an unknown id or a quantity below 1, so
// callers must check the result.
std::unique_ptr<Card> Card::FromData(std::shared_ptr<CardData> record) {
  if (!record) return nullptr;
  Spawner* spawner = Spawner::Instance();
  const CardInfo* info = spawner ? spawner->GetCardInfo(record->id) : nullptr;
  if (!info) {
    spdlog::error("No card definition with id \"{}\"; the card is dropped", record->id);
    return nullptr;
  }
  if (record->quantity < 1) {
    spdlog::error("Card \"{}\" with quantity {} is dropped", record->id, record->quantity);
    return nullptr;
  }
  // The record constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<Card>(new Card(*info, std::move(record)));
}

std::unique_ptr<Card> Card::CloneOne() const {
  return std::make_unique<Card>(*cardInfo, durability);
}

void Card::CreateSnapshot() {
  data->quantity = quantity;
  data->durability = durability;
  data->id = cardInfo->id;
}

bool Card::IsDurableEquipment() const {
  if (cardInfo->Type() != CardType::Equipment) return false;
  return static_cast<const EquipmentCardInfo*>(cardInfo)->isDurable;
}

int32_t Card::RecyclePrice() const {
  return IsDurableEquipment() ? ScaleByWear(durability, cardInfo->recyclePrice) : cardInfo->recyclePrice;
}

// Truncates twice for durable equipment: a base of 15 at inflation 1.5 gives 22, and durability
// 0.5 then gives 11.
int32_t Card::ShopSellPrice(const CardGame& game, int32_t levelNum) const {
  int32_t price = cardInfo->ShopSellPrice(game.CurrentInflation(levelNum));
  return IsDurableEquipment() ? ScaleByWear(durability, price) : price;
}

int32_t Card::ShopBuyPrice(const CardGame& game, int32_t levelNum) const {
  int32_t price = cardInfo->ShopBuyPrice(game.CurrentInflation(levelNum));
  return IsDurableEquipment() ? ScaleByWear(durability, price) : price;
}

int Card::CompareTo(const Card& other) const {
  int rank = Rank(cardInfo->Type());
  int otherRank = Rank(other.cardInfo->Type());
  if (rank != otherRank) return rank > otherRank ? -1 : 1;
  if (cardInfo->recyclePrice != other.cardInfo->recyclePrice) {
    return cardInfo->recyclePrice > other.cardInfo->recyclePrice ? -1 : 1;
  }
  // Zero means the same id; wear and quantity do not take part, so two such cards count as equal
  // in a sort.
  return cardInfo->id.compare(other.cardInfo->id);
}

bool Card::Use(CardGame& game, ItemRoom* room) {
  switch (cardInfo->Type()) {
    case CardType::Consumable: {
      ItemUser* player = game.ActivePlayer();
      Spawner* spawner = Spawner::Instance();
      if (!player || !spawner) return false;
      // A refused action returns before the removal, so the copy stays in the inventory.
      if (!spawner->ConsumableAction(*cardInfo, *player, game, false)) return false;
      // The last copy leaving frees this card: nothing of it is touched afterwards.
      if (PlayerInventory* inventory = player->Inventory()) inventory->RemoveCard(*this);
      return true;
    }
    case CardType::Room: game.ToggleRoomTransform(true, room, this); return false;
    case CardType::Equipment: return false;
  }
  return false;
}

}  // namespace cryptmoor
