/*
 * Flips a lever's used flag, shows the matching picture and passes the new lock state on to the
 * bound passage.
 */
#include "cards/LeverItem.h"

#include "cards/CardGame.h"
#include "cards/ItemTemplate.h"
#include "cards/LeverPassage.h"

namespace cryptmoor {

void LeverItem::Init(LeverPassage* passage, bool isLocked) {
  connection = passage;
  data->isUsed = !isLocked;
  ShowState();
}

void LeverItem::ShowState() {
  sprite = IsUsed() ? templ->usedImage : templ->normalImage;
}

void LeverItem::Use() {
  if (!templ->onUseSound.empty()) game.PlaySound(templ->onUseSound);
  data->isUsed = !data->isUsed;
  ShowState();
  // An unbound lever still flips and sounds, but has nothing to lock.
  if (!connection) return;
  connection->SetLocked(!IsUsed());
  if (IsUsed()) game.OnPassageUnlocked(*connection);
}

}  // namespace cryptmoor
