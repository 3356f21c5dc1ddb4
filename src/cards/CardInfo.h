#pragma once
// The definition of a kind of card. Owned cards point at their definition; definitions never change in
// play (except that a missing picture is replaced by the catalogue's placeholder once).
#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "core/JsonReader.h"

namespace cryptmoor {

class CardInfo {
 public:
  virtual ~CardInfo() = default;

  std::string id;
  std::string image;  // sprite id; empty until the catalogue gives it the placeholder
  bool isAffectedByInflation = false;
  int32_t recyclePrice = 0;
  int32_t shopBuyPrice = 0;
  int32_t shopSellPrice = 0;
  bool isStackable = false;
  int32_t stackSize = 1;

  virtual CardType Type() const = 0;
  virtual bool ForBattle() const { return false; }
  virtual bool ForLevel() const { return false; }
  virtual std::string TitleLanguageKey() const;  // "CARD_TITLE_" + id in upper case
  std::string DescriptionLanguageKey() const;    // "CARD_DESCRIPTION_" + id in upper case
  // Base prices scaled by a floor's inflation (truncated) when the card follows inflation.
  int32_t ShopSellPrice(float inflation) const;
  int32_t ShopBuyPrice(float inflation) const;

  // Reads the members; the caller reports unknown fields once the subclass has read its own.
  virtual void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
