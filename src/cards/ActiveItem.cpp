/*
 * A click queues an action instead of using the item on the spot; when that action runs, it checks
 * the player and starts either the move animation or the use itself. Use marks the shared record,
 * from which SetState later restores the used picture.
 */
#include "cards/ActiveItem.h"

#include "cards/CardGame.h"
#include "cards/ItemTemplate.h"
#include "cards/ItemUser.h"

namespace cryptmoor {

ActiveItem::ActiveItem(const ItemTemplate& templ, CardGame& game) : Item(templ, game) {}

void ActiveItem::SetState(std::shared_ptr<ItemData> record) {
  Item::SetState(std::move(record));
  if (IsUsed()) ShowUsedImage();
}

void ActiveItem::OnClick() {
  if (game.IsBattleActive()) return;
  // The item may be gone before the queued action runs, so this token is tested before any member
  // is touched.
  std::weak_ptr<int> alive = lifeToken;
  game.RegisterAction([this, alive]() {
    if (!alive.expired() && !IsDestroyed()) TryUse();
  });
}

void ActiveItem::TryUse() {
  ItemUser* player = game.ActivePlayer();
  if (!player || player->IsMovementLocked()) return;
  if (MoveNeeded() && game.IsSettingActive(SettingType::LootAnimation)) {
    player->MoveAnimation(*this);
  } else {
    Use();
  }
}

void ActiveItem::Use() {
  // Tested before isUsed is set, so repeated uses stay silent.
  if (!IsUsed() && !templ->onUseSound.empty()) game.PlaySound(templ->onUseSound);
  data->isUsed = true;
  ShowUsedImage();
}

void ActiveItem::ShowUsedImage() {
  if (!templ->usedImage.empty()) sprite = templ->usedImage;
}

void ActiveItem::UpdateHighlight() {
  bool wish = game.IsSettingActive(SettingType::GlowActiveItems) && accessibleByPlayer && !game.IsBattleActive() &&
              (!IsUsed() || templ->infiniteUse) && CanHighlight();
  if (wish == isHighlight) return;
  isHighlight = wish;
  ApplyMaterials(wish);
}

}  // namespace cryptmoor
