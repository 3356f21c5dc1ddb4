#pragma once
// A chest, a barrel, a crate: opened once for cards and maybe a purse.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/ActiveItem.h"
#include "cards/LootStat.h"

namespace cryptmoor {

class CardInfo;
struct LootInfo;

class LootItem : public ActiveItem {
 public:
  // A dialog shows at most this many of the rolled cards: the last ones.
  static constexpr size_t MAX_SHOWN_CARDS = 4;

  using ActiveItem::ActiveItem;

  bool IsLootable() const override { return true; }
  bool IsFood() const override;
  void Use() override;

  // A container that was generated already empty.
  void EmptyItem();
  // The designers' statistics of the container's loot on that floor.
  LootStat GetStat(int32_t levelNum) const;
  float SpawnLootChance(int32_t levelNum) const;

  // What the last opening found (the cards that reached the inventory, the gold).
  std::vector<const CardInfo*> lastCards;
  int32_t lastGold = 0;

 private:
  static constexpr const char* GOLD_SOUND = "goldSound";

  std::string FoundText(bool hasCards, int32_t gold) const;
};

}  // namespace cryptmoor
