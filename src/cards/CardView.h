#pragma once
// The on-screen view of a card, as state: what it shows. The interface draws it.
#include <cstdint>
#include <string>

namespace cryptmoor {

class Card;
class CardInfo;

struct CardView {
  const CardInfo* cardInfo = nullptr;
  std::string objectName;  // the scene object's name, by which dialogs list their contents
  std::string image;
  std::string titleKey;
  std::string descriptionKey;
  int32_t quantity = 1;
  float durability = 1.0f;

  void Init(const Card& card);
};

}  // namespace cryptmoor
