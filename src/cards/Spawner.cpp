/*
 * Finds definitions by walking the catalogue's lists in order, then uses them to run consumables
 * and build card views. The first match wins, so a later duplicate in the same list is not
 * returned, and a failed search gives null. Callers must therefore check the result before using
 * it.
 */
#include "cards/Spawner.h"

#include "cards/Card.h"
#include "cards/CardGame.h"
#include "cards/CardView.h"
#include "cards/ConsumableAction.h"
#include "cards/ItemUser.h"

#include "cards/ConsumableCardInfo.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/RoomCardInfo.h"
#include "characters/ActiveSkillInfo.h"
#include "characters/StatusInfo.h"

namespace cryptmoor {

// An id present in two lists resolves to the earlier list, so a room card hides a consumable with
// the same id.
CardInfo* Spawner::GetCardInfo(const std::string& id) const {
  for (auto* info : roomCards) {
    if (info->id == id) return info;
  }
  for (auto* info : consumableCards) {
    if (info->id == id) return info;
  }
  for (auto* info : equipmentCards) {
    if (info->id == id) return info;
  }
  return nullptr;
}

ConsumableCardInfo* Spawner::GetCardInfo(ConsumableType consumableType) const {
  for (auto* info : consumableCards) {
    if (info->consumableType == consumableType) return info;
  }
  return nullptr;
}

RoomCardInfo* Spawner::GetRoomCardInfo(RoomType roomType) const {
  for (auto* info : roomCards) {
    if (info->roomType == roomType) return info;
  }
  return nullptr;
}

const SkillInfo* Spawner::GetSkillInfo(SkillType skillType) const {
  for (const auto* info : skillsInfo) {
    if (info->type == skillType) return info;
  }
  return nullptr;
}

const ActiveSkillInfo* Spawner::GetActiveSkillInfo(SkillType skillType) const {
  for (const auto* info : skillsInfo) {
    // The cast is unchecked and relies on IsSkillActive being true only for ActiveSkillInfo
    // objects. An entry of the right type that is not active does not end the search.
    if (info->type == skillType && info->IsSkillActive()) return static_cast<const ActiveSkillInfo*>(info);
  }
  return nullptr;
}

const StatusInfo* Spawner::GetStatus(const std::string& id) const {
  for (const auto* info : statusesInfo) {
    if (info->id == id) return info;
  }
  return nullptr;
}

const StatusInfo* Spawner::GetStatus(StatusType type) const {
  for (const auto* info : statusesInfo) {
    if (info->type == type) return info;
  }
  return nullptr;
}

void Spawner::EnsureImage(CardInfo& info) const {
  if (info.image.empty()) info.image = noArtImage;
}

}  // namespace cryptmoor

namespace cryptmoor {

bool Spawner::ConsumableAction(const CardInfo& cardInfo, ItemUser& executor, CardGame& game,
                               bool playAnimation) const {
  // This test must come before the cast below, which checks nothing at run time.
  if (cardInfo.Type() != CardType::Consumable) return false;
  const auto& consumable = static_cast<const ConsumableCardInfo&>(cardInfo);
  // The namespace is spelled out because inside this class the plain name means this method, not
  // the action class.
  for (const auto& action : cryptmoor::ConsumableAction::Table()) {
    if (action->ActionType() != consumable.consumableType) continue;
    // A refusal ends the search at once, before the card is shown or its sound played.
    if (!action->Execute(executor, game)) return false;
    executor.ShowItem(cardInfo, playAnimation, SHOW_ITEM_SECONDS);
    if (!consumable.useSound.empty()) executor.PlaySound(consumable.useSound);
    return true;
  }
  // A consumable type with no action in the table also counts as not used.
  return false;
}

CardView Spawner::SpawnCard(const Card& card) const {
  if (card.Info().image.empty()) {
    // EnsureImage needs a mutable definition, so it is fetched by id; if the catalogue lacks the
    // id, the image stays empty.
    if (CardInfo* definition = GetCardInfo(card.Info().id)) EnsureImage(*definition);
  }
  CardView view;
  // Init comes after the placeholder step so that the view is built from the completed definition.
  view.Init(card);
  return view;
}

}  // namespace cryptmoor
