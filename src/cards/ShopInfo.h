#pragma once
// A kind of shop: which tables its stock comes from, and its purse on floor 1.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/LootTableQuantity.h"

namespace cryptmoor {

class CardInfo;

namespace platform {
class Random;
}

struct ShopInfo {
  std::string id;
  std::vector<LootTableQuantity> cardTables;
  int32_t goldOnLevelOne = 0;

  void Read(const JsonReader& reader);

  // Each table line may fire (its probability against a draw of 0 to 99) and then gives between its
  // minimum and maximum cards of its table.
  std::vector<const CardInfo*> RandomCards(platform::Random& random) const;
  // The purse: 0.8 to 1.2 times the floor-1 purse, grown with the square root of the floor number.
  int32_t RandomGold(platform::Random& random, int32_t levelNumber) const;
};

}  // namespace cryptmoor
