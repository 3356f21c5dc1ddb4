/*
 * Derives the portal's on state, sprite and light from its room, recomputing all three after the
 * base class has handled placement or an arrival.
 */
#include "cards/PortalItem.h"

#include "cards/ItemRoom.h"
#include "cards/ItemTemplate.h"

namespace cryptmoor {

void PortalItem::Init(ItemRoom* room) {
  Item::Init(room);
  UpdateState();
}

void PortalItem::PlayerEnter(ItemUser& player) {
  Item::PlayerEnter(player);
  UpdateState();
}

void PortalItem::EnemyEnter(ItemUser& enemy) {
  Item::EnemyEnter(enemy);
  UpdateState();
}

void PortalItem::UpdateState() {
  // The null test precedes both room queries, so a portal without a room is simply off.
  isOn = !accessibleByPlayer && locationRoom && !locationRoom->HasHolyPower() && !locationRoom->HasEnemy();
  sprite = isOn ? templ->enabledSprite : templ->disabledSprite;
  lightShown = isOn;
}

}  // namespace cryptmoor
