/*
 * Builds the large view of a card in one pass, keeping the language keys for title, description
 * and type next to their localized texts.
 */
#include "ui/models/LargeCardModel.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/EquipmentCardInfo.h"
#include "core/GameText.h"
#include "core/TermKeys.h"
#include "core/Utility.h"
#include "ui/UIManager.h"
#include "ui/models/ModelColors.h"

namespace cryptmoor {

LargeCardModel LargeCardModel::Of(const Card& card) {
  const CardInfo& info = card.Info();
  LargeCardModel model;
  model.shown = true;
  model.cardId = info.id;
  model.titleKey = info.TitleLanguageKey();
  model.title = Utility::LocalizedText(model.titleKey);
  model.picture = info.image;
  model.priceText = GameText().Price(card.RecyclePrice());
  model.descriptionKey = info.DescriptionLanguageKey();
  model.description = Utility::LocalizedText(model.descriptionKey);
  switch (info.Type()) {
    case CardType::Room: model.typeTagKey = "CARD_ROOM_TYPE"; break;
    case CardType::Consumable: model.typeTagKey = "CARD_CONSUMABLE_TYPE"; break;
    case CardType::Equipment:
      // The cast relies on the type check of this case, as the one before the tag loop relies on
      // its own condition.
      model.typeTagKey = TermKeys::EquipmentLabel(static_cast<const EquipmentCardInfo&>(info).equipmentType);
      break;
  }
  model.typeTag = Utility::LocalizedText(model.typeTagKey);
  if (info.Type() == CardType::Equipment) {
    for (const StatModifier& modifier : static_cast<const EquipmentCardInfo&>(info).statModifiers) {
      // Modifiers keep the card's order, so with five of them the first four get tags and the
      // fifth is left out.
      if (model.tags.size() >= MAX_TAGS) break;
      const Color background = ModelColors::StatTag(modifier.statType);
      // The text colour is derived from the tag's own background to stay readable on it.
      model.tags.push_back({modifier.ToString(), background, UIManager::AdjustTextColorToBackground(background)});
    }
  }
  return model;
}

}  // namespace cryptmoor
