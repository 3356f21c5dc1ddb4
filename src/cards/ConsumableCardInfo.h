/*
 * Defines a consumable card. Its type links it to an action, and two independent flags say where
 * it can be used; both start false, so a definition must enable each place.
 */
#pragma once
#include <string>

#include "cards/CardInfo.h"

namespace cryptmoor {

class ConsumableCardInfo : public CardInfo {
 public:
  std::string useSound;  // sound entity id
  ConsumableType consumableType = ConsumableType::None;
  bool usedInLevel = false;
  bool usedInBattle = false;

  CardType Type() const override { return CardType::Consumable; }
  bool ForLevel() const override { return usedInLevel; }
  bool ForBattle() const override { return usedInBattle; }
  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
