/*
 * Keeps an item's picture in step with its record: the constructor draws a look and stores its
 * index, and SetState swaps in another record and rebuilds the picture from that index. A lever's
 * picture depends on its lock instead, so InitLever has to come after SetState.
 */
#include "level/RoomItem.h"

#include "cards/ItemTemplate.h"
#include "platform/Random.h"

namespace cryptmoor {

RoomItem::RoomItem(const ItemTemplate& templ, int32_t turnNumber) : templ(&templ) {
  data->templateName = templ.name;
  if (!templ.sprites.empty()) sprite = templ.sprites.front();
  if (templ.spriteVariations.size() > 1) {
    data->spriteNum = platform::GlobalRandom().Range(0, static_cast<int32_t>(templ.spriteVariations.size()));
    sprite = templ.spriteVariations[static_cast<size_t>(data->spriteNum)];
  }
  if (templ.isInvertable && platform::GlobalRandom().Range(0, 2) == 0) data->isInverted = true;
  data->spawnTurnNum = turnNumber;
}

// A null record is ignored, and an index outside the variations leaves the current picture.
void RoomItem::SetState(std::shared_ptr<ItemData> record) {
  if (!record) return;
  data = std::move(record);
  if (data->spriteNum >= 0 && static_cast<size_t>(data->spriteNum) < templ->spriteVariations.size()) {
    sprite = templ->spriteVariations[static_cast<size_t>(data->spriteNum)];
  }
}

ItemHolderType RoomItem::Holder() const { return templ->itemHolder; }

bool RoomItem::IsLever() const { return templ->kind == ItemKind::Lever; }

void RoomItem::InitLever(RoomConnection* passage, bool isLocked) {
  connection = passage;
  sprite = isLocked ? templ->normalImage : templ->usedImage;
}

}  // namespace cryptmoor
