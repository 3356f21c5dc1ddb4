/*
 * Holds a hero's content definition as plain data: Read fills the fields from JSON, and the
 * content loader then links the preview equipment ids to their cards.
 */
#pragma once
// A playable hero.
#include <string>
#include <vector>

#include "characters/CharacterTemplate.h"
#include "characters/StatModifier.h"
#include "core/Color.h"
#include "core/Enums.h"

namespace cryptmoor {

// A forward declaration is enough, since the class holds nothing but pointers to cards.
class EquipmentCardInfo;

class PlayerTemplate : public CharacterTemplate {
 public:
  HeroType heroType = HeroType::Warrior;
  float luck = 0.0f;
  float capacity = 0.0f;
  std::vector<std::string> newGamePreviewEquipmentIds;            // as written in content
  // Non-owning, so the cards must stay alive for as long as these pointers are used.
  std::vector<const EquipmentCardInfo*> newGamePreviewEquipment;  // resolved by the content loader
  std::string avatarImage;
  Color avatarColor;
  std::string footstepSound;
  std::string weaponBrokenSound;
  std::string armorBrokenSound;
  std::string utilityBrokenSound;
  std::string miningSound;
  std::string levelUpSound;
  std::vector<StatModifier> headshotStatModifier;
  std::vector<StatModifier> bodyshotStatModifier;
  std::vector<StatModifier> legshotStatModifier;

  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
