/*
 * Builds a definition's text keys, scales its shop prices and reads its fields from JSON.
 * Subclasses call Read first and then add their own fields.
 */
#include "cards/CardInfo.h"

#include "core/TermKeys.h"

namespace cryptmoor {

std::string CardInfo::TitleLanguageKey() const {
  return "CARD_TITLE_" + TermKeys::ToUpper(id);
}

std::string CardInfo::DescriptionLanguageKey() const {
  return "CARD_DESCRIPTION_" + TermKeys::ToUpper(id);
}

// Truncates toward zero: a price of 15 at inflation 1.5 gives 22. Cards that ignore inflation keep
// the base price on every floor.
int32_t CardInfo::ShopSellPrice(float inflation) const {
  return isAffectedByInflation ? static_cast<int32_t>(inflation * static_cast<float>(shopSellPrice)) : shopSellPrice;
}

int32_t CardInfo::ShopBuyPrice(float inflation) const {
  return isAffectedByInflation ? static_cast<int32_t>(inflation * static_cast<float>(shopBuyPrice)) : shopBuyPrice;
}

void CardInfo::Read(const JsonReader& reader) {
  reader.Read("id", id, true);
  reader.Read("image", image);
  reader.Read("isAffectedByInflation", isAffectedByInflation);
  reader.Read("recyclePrice", recyclePrice);
  reader.Read("shopBuyPrice", shopBuyPrice);
  reader.Read("shopSellPrice", shopSellPrice);
  reader.Read("isStackable", isStackable);
  reader.Read("stackSize", stackSize);
  // Checked after reading; the default of 1 passes when the field is absent.
  if (stackSize < 1) reader.ErrorAt("stackSize", "must be at least 1");
}

}  // namespace cryptmoor
