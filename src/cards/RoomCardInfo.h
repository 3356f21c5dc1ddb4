#pragma once
#include "cards/CardInfo.h"

namespace cryptmoor {

class RoomCardInfo : public CardInfo {
 public:
  RoomType roomType = RoomType::Unknown;

  CardType Type() const override { return CardType::Room; }
  bool ForLevel() const override { return true; }
  // A room card is titled by its room type's name ("TREASURY").
  std::string TitleLanguageKey() const override;
  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
