/*
 * Copies a card's display values once; later changes to quantity or durability need another Init.
 * The definition is held by pointer and must outlive the view.
 */
#include "cards/CardView.h"

#include "cards/Card.h"
#include "cards/CardInfo.h"

namespace cryptmoor {

void CardView::Init(const Card& card) {
  cardInfo = &card.Info();
  objectName = "card:" + cardInfo->id;
  image = cardInfo->image;
  titleKey = cardInfo->TitleLanguageKey();
  descriptionKey = cardInfo->DescriptionLanguageKey();
  quantity = card.quantity;
  durability = card.durability;
}

}  // namespace cryptmoor
