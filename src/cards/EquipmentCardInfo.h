/*
 * Describes a piece of equipment as content data: its images on a wearer, its wear per use and the
 * stats it changes.
 */
#pragma once
#include <vector>

#include "cards/CardInfo.h"
#include "characters/StatModifier.h"
#include "core/StringSprites.h"

namespace cryptmoor {

class EquipmentCardInfo : public CardInfo {
 public:
  StringSprites worldImages;  // drawn on the wearer, chosen by the wearer's id
  // Weapon is just the starting value; Read asks for this member as a required one.
  EquipmentType equipmentType = EquipmentType::Weapon;
  bool isDurable = false;
  float durabilityDamagePerUse = 0.0f;
  std::vector<StatModifier> statModifiers;

  CardType Type() const override { return CardType::Equipment; }
  const StatModifier* GetStatModifier(StatType statType) const { return StatModifier::Find(statModifiers, statType); }
  void Read(const JsonReader& reader) override;
};

}  // namespace cryptmoor
