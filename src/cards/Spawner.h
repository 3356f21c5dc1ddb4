#pragma once
// The definitions catalogue: every card, skill and status definition, found by id or by type. It does
// not own the definitions (the loaded content set does). Content is one per process: CatalogScope sets
// the instance, which is also the characters' view of the skill and status definitions.
#include <string>
#include <vector>

#include "characters/CharacterDefinitions.h"
#include "core/Enums.h"

namespace cryptmoor {

class Card;
class CardGame;
class CardInfo;
class ConsumableAction;
class ItemUser;
struct CardView;
class ConsumableCardInfo;
class EquipmentCardInfo;
class RoomCardInfo;
class SkillInfo;
class ActiveSkillInfo;
struct StatusInfo;

class Spawner : public CharacterDefinitions {
 public:
  // How long a used consumable shows over its user.
  static constexpr float SHOW_ITEM_SECONDS = 1.2f;

  std::vector<RoomCardInfo*> roomCards;
  std::vector<ConsumableCardInfo*> consumableCards;
  std::vector<EquipmentCardInfo*> equipmentCards;
  std::vector<const SkillInfo*> skillsInfo;
  std::vector<const StatusInfo*> statusesInfo;
  std::string noArtImage;

  // Searched in room cards, then consumable cards, then equipment cards.
  CardInfo* GetCardInfo(const std::string& id) const;
  ConsumableCardInfo* GetCardInfo(ConsumableType consumableType) const;
  RoomCardInfo* GetRoomCardInfo(RoomType roomType) const;
  const SkillInfo* GetSkillInfo(SkillType skillType) const override;
  const ActiveSkillInfo* GetActiveSkillInfo(SkillType skillType) const override;
  const StatusInfo* GetStatus(const std::string& id) const override;
  const StatusInfo* GetStatus(StatusType type) const override;

  // Gives a definition without art the placeholder, for good: every card of it shows the placeholder.
  void EnsureImage(CardInfo& info) const;

  // Runs the action of the card's consumable type on the executor. When it acts, the executor shows the
  // card, its use sound plays and the answer is true; otherwise nothing is consumed.
  bool ConsumableAction(const CardInfo& cardInfo, ItemUser& executor, CardGame& game, bool playAnimation) const;
  // The view of a card; a definition without art gets the placeholder first.
  CardView SpawnCard(const Card& card) const;

  // The loaded content's catalogue; none until CatalogScope (or a test) sets it.
  static Spawner* Instance() { return instance; }
  static void SetInstance(Spawner* spawner) {
    instance = spawner;
    CharacterDefinitions::SetInstance(spawner);
  }

 private:
  static inline Spawner* instance = nullptr;
};

}  // namespace cryptmoor
