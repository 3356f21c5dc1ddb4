#pragma once
// The run statistics calls that cards, items and shops make. The run's collector implements it; without a
// run (tools, previews) there is none and nothing is counted.
#include <cstdint>
#include <vector>

namespace cryptmoor {

class CardInfo;

class CardStatistics {
 public:
  virtual ~CardStatistics() = default;

  virtual void OnBoughtCardInShop(const CardInfo& card, int32_t price) = 0;
  virtual void OnFoodConsumed() = 0;
  virtual void OnPickUpItems(const std::vector<const CardInfo*>& cards, int32_t levelNum) = 0;
  virtual void OnGetGoldFromChest(int32_t gold) = 0;
  virtual void OnGatherPlant() = 0;
  virtual void OnGainSP(int32_t points) = 0;
  virtual void OnLitRoom() = 0;
};

}  // namespace cryptmoor
