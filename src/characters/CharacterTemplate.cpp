/*
 * Fills a character template from JSON: identifiers, base stats, starting skills and sprite names.
 * Each learned skill is read and checked on its own by the list callback.
 */
#include "characters/CharacterTemplate.h"

namespace cryptmoor {

void CharacterTemplate::Read(const JsonReader& reader) {
  reader.Read("name", name, true);
  reader.Read("nameLanguageKey", nameLanguageKey, true);
  reader.Read("bleedSound", bleedSound);
  reader.Read("maxHealth", maxHealth);
  reader.Read("damage", damage);
  reader.Read("defence", defence);
  reader.Read("critChance", critChance);
  reader.Read("critMultiplier", critMultiplier);
  reader.Read("evasion", evasion);
  reader.Read("accuracy", accuracy);
  reader.ReadList("learnedSkills", learnedSkills, [](const JsonReader& element) {
    LearnedSkill skill;
    // An element that is not an object yields a default skill, with no further fields read.
    if (!element.ExpectObject()) return skill;
    element.ReadEnum("type", skill.type, true);
    element.Read("level", skill.level);
    // A level of 0 is reported at its field, but the skill is still returned with that level.
    if (skill.level < 1) element.ErrorAt("level", "must be at least 1");
    // Nothing extends a skill element, so its unknown fields can be reported right here, unlike
    // the template's own.
    element.ReportUnknownFields();
    return skill;
  });
  reader.Read("headSprite", headSprite);
  reader.Read("bodySprite", bodySprite);
  reader.Read("legsSprite", legsSprite);
  reader.Read("handsSprite", handsSprite);
  reader.Read("weaponSprite", weaponSprite);
}

}  // namespace cryptmoor
