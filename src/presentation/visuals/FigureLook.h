#pragma once
// What a character's figure shows: the parts it wears (the wearing rules applied), which way it
// looks, its tint and material. Made from a live character's visuals state, from a template wearing chosen
// equipment (the new-game previews, the shopkeeper), and compared by the view that draws it, so a figure
// whose look did not change costs nothing.
#include <string>
#include <vector>

#include "characters/CharacterVisualsState.h"
#include "core/Enums.h"
#include "platform/draw/Material.h"

namespace cryptmoor {

class Character;
class CharacterTemplate;
class EquipmentCardInfo;

struct FigureLook {
  // The tint of a highlighted character: a light grey.
  static constexpr float HIGHLIGHT_GREY = 0.8235294f;
  // The visuals' material of a death by holy power: it burns instead of dissolving.
  static constexpr const char* CHAPEL_DEATH_MATERIAL = "ChapelDeath";

  CharacterParts parts;
  // The art is drawn looking left; a character at the left holder looks right, towards the room's middle.
  bool mirrored = false;
  bool highlighted = false;
  platform::Material material;
  float alpha = 1.0f;
  bool operator==(const FigureLook&) const = default;

  // Armour takes head, body and legs from its world images 0, 1 and 2 for the wearer's id, each missing one
  // keeping the authored part; a weapon shows its image 0 (none if it has none); without either the authored
  // parts stay.
  static CharacterParts Wearing(const CharacterParts& authored, const std::string& wearerId,
                                const EquipmentCardInfo* weapon, const EquipmentCardInfo* armor);
  // Which way a character standing on a side of its room looks.
  static bool MirroredFacing(Direction roomOrientation) { return roomOrientation == Direction::Left; }

  // A live character as its visuals state says.
  static FigureLook Of(const Character& character);
  // A template wearing the given cards (weapons and armour; anything else is not drawn on the body).
  static FigureLook Dressed(const CharacterTemplate& templ, const std::vector<const EquipmentCardInfo*>& cards,
                            Direction roomOrientation = Direction::Left);
};

}  // namespace cryptmoor
