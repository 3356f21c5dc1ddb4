#include "presentation/visuals/FigureLook.h"

#include "cards/EquipmentCardInfo.h"
#include "characters/Character.h"
#include "characters/CharacterTemplate.h"

namespace cryptmoor {

namespace {
// The card's picture `index` for the wearer; an empty entry is no picture.
std::string WorldImage(const EquipmentCardInfo& card, const std::string& wearerId, int index,
                       const std::string& otherwise) {
  const std::string image = card.worldImages.GetSprite(wearerId, index).value_or(std::string());
  return image.empty() ? otherwise : image;
}
}  // namespace

CharacterParts FigureLook::Wearing(const CharacterParts& authored, const std::string& wearerId,
                                   const EquipmentCardInfo* weapon, const EquipmentCardInfo* armor) {
  CharacterParts parts = authored;
  if (weapon) parts.weapon = WorldImage(*weapon, wearerId, 0, std::string());
  if (armor) {
    parts.head = WorldImage(*armor, wearerId, 0, authored.head);
    parts.body = WorldImage(*armor, wearerId, 1, authored.body);
    parts.legs = WorldImage(*armor, wearerId, 2, authored.legs);
  }
  return parts;
}

FigureLook FigureLook::Of(const Character& character) {
  const CharacterVisualsState& visuals = character.characterVisuals;
  FigureLook look;
  look.parts = Wearing(visuals.authoredParts, character.ID(), visuals.weapon, visuals.armor);
  // The visuals mirror a character facing right (scale −1); our art looks the other way round.
  look.mirrored = visuals.scaleX > 0.0f;
  // A character appearing or dying dissolves (a holy death burns) as far as the game's effect has gone.
  if (!visuals.currentMaterial.empty()) {
    const float progress = visuals.DissolveValue();
    look.material = visuals.currentMaterial == CHAPEL_DEATH_MATERIAL ? platform::Material::Burn(progress)
                                                                     : platform::Material::Dissolve(progress);
  }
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
