#pragma once
// An owned card: a definition, how many copies it holds and, for equipment, how worn it is. A card sits in
// exactly one inventory list or equipment slot at a time.
#include <cstdint>
#include <memory>

#include "core/data/CardData.h"

namespace cryptmoor {

class CardGame;
class CardInfo;
class ItemRoom;

class Card {
 public:
  // A card breaks once its durability falls to this.
  static constexpr float BROKEN_DURABILITY = 0.001f;

  Card(const CardInfo& info, float durability);
  // From a snapshot record: none when the catalogue has no definition with the record's id.
  static std::unique_ptr<Card> FromData(std::shared_ptr<CardData> record);
  // Another card of the same definition and wear holding one copy.
  std::unique_ptr<Card> CloneOne() const;

  std::shared_ptr<CardData> GetState() const { return data; }
  void CreateSnapshot();

  const CardInfo& Info() const { return *cardInfo; }
  bool IsDurableEquipment() const;

  // Prices scaled by wear for durable equipment (truncated), the definition's own otherwise; shop prices
  // at the game's inflation on that floor.
  int32_t RecyclePrice() const;
  int32_t ShopSellPrice(const CardGame& game, int32_t levelNum) const;
  int32_t ShopBuyPrice(const CardGame& game, int32_t levelNum) const;

  // The inventory order: equipment, then room cards, then consumables; within a kind the higher recycle
  // price first, then the id. Negative when this card comes first.
  int CompareTo(const Card& other) const;
  static bool ComesBefore(const Card* a, const Card* b) { return a->CompareTo(*b) < 0; }

  // From the room's action bar. A consumable runs on the active hero and, when it acts, one copy leaves
  // the hero's inventory (this card may be gone afterwards) and the answer is true. A room card opens the
  // room transform for `room` and answers false, as does equipment.
  bool Use(CardGame& game, ItemRoom* room);

  int32_t quantity = 1;
  float durability = 1.0f;

 private:
  Card(const CardInfo& info, std::shared_ptr<CardData> record);

  const CardInfo* cardInfo;
  std::shared_ptr<CardData> data;
};

}  // namespace cryptmoor
