#pragma once
#include "cards/ItemWeight.h"

namespace cryptmoor {

class CardInfo;

// Weighted entry naming a card.
struct CardWeight : ItemWeight {
  const CardInfo* card = nullptr;  // resolved by the content loader

  static CardWeight FromJson(const JsonReader& reader);
};

}  // namespace cryptmoor
