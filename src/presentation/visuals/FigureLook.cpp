#include "presentation/visuals/FigureLook.h"

#include "cards/EquipmentCardInfo.h"
#include "characters/Character.h"
#include "characters/CharacterTemplate.h"

namespace cryptmoor {

CharacterParts FigureLook::Wearing(const CharacterParts& authored, const std::string& wearerId,
                                   const EquipmentCardInfo* weapon, const EquipmentCardInfo* armor) {
  CharacterParts parts = authored;
  if (weapon) parts.weapon = weapon->worldImages.GetSprite(wearerId, 0).value_or(std::string());
  if (armor) {
    parts.head = armor->worldImages.GetSprite(wearerId, 0).value_or(authored.head);
    parts.body = armor->worldImages.GetSprite(wearerId, 1).value_or(authored.body);
    parts.legs = armor->worldImages.GetSprite(wearerId, 2).value_or(authored.legs);
  }
  return parts;
}

FigureLook FigureLook::Of(const Character& character) {
  const CharacterVisualsState& visuals = character.characterVisuals;
  FigureLook look;
  look.parts = Wearing(visuals.authoredParts, character.ID(), visuals.weapon, visuals.armor);
  // The visuals mirror a character facing right (scale −1); our art looks the other way round.
  look.mirrored = visuals.scaleX > 0.0f;
  return look;
}

FigureLook FigureLook::Dressed(const CharacterTemplate& templ, const std::vector<const EquipmentCardInfo*>& cards,
                               Direction roomOrientation) {
  const EquipmentCardInfo* weapon = nullptr;
  const EquipmentCardInfo* armor = nullptr;
  for (const EquipmentCardInfo* card : cards) {
    if (!card) continue;
    if (card->equipmentType == EquipmentType::Weapon) weapon = card;
    if (card->equipmentType == EquipmentType::Armor) armor = card;
  }
  FigureLook look;
  const CharacterParts authored{templ.headSprite, templ.bodySprite, templ.legsSprite, templ.handsSprite,
                                templ.weaponSprite};
  look.parts = Wearing(authored, templ.nameLanguageKey, weapon, armor);
  look.mirrored = MirroredFacing(roomOrientation);
  return look;
}

}  // namespace cryptmoor
