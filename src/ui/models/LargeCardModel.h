#pragma once
// The large view of one card beside a card grid: title, picture, recycle price, description, its kind and,
// for equipment, one coloured tag per stat it changes.
#include <string>
#include <vector>

#include "core/Color.h"

namespace cryptmoor {

class Card;

struct CardTag {
  std::string text;  // the modifier's short form: "+5 DMG"
  Color background;
  Color textColor;  // dark grey on light tags, white on dark ones
};

struct LargeCardModel {
  // A card never shows more modifiers than this.
  static constexpr size_t MAX_TAGS = 4;

  bool shown = false;
  std::string cardId;
  std::string titleKey;
  std::string title;
  std::string picture;  // drawn at its own size
  std::string priceText;
  std::string descriptionKey;
  std::string description;
  std::string typeTagKey;  // CARD_ROOM_TYPE, CARD_CONSUMABLE_TYPE or CARD_LABEL_<equipment type>
  std::string typeTag;
  std::vector<CardTag> tags;  // the tag line is shown when this is not empty

  static LargeCardModel Of(const Card& card);
};

}  // namespace cryptmoor
