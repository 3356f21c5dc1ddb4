#pragma once
// What every character template carries: its identifier, base stats, starting skills and drawn parts.
// Heroes, enemies and the shopkeeper extend it.
#include <string>
#include <vector>

#include "characters/LearnedSkill.h"
#include "core/JsonReader.h"

namespace cryptmoor {

class CharacterTemplate {
 public:
  virtual ~CharacterTemplate() = default;

  std::string name;             // the template name that snapshots store
  std::string nameLanguageKey;  // the character's identifier; also keys its pictures on equipment cards
  std::string bleedSound;
  float maxHealth = 0.0f;
  float damage = 0.0f;
  float defence = 0.0f;
  float critChance = 0.0f;
  float critMultiplier = 1.0f;
  float evasion = 0.0f;
  float accuracy = 100.0f;
  std::vector<LearnedSkill> learnedSkills;
  // Authored look: head, body, legs, hands, weapon sprites.
  std::string headSprite;
  std::string bodySprite;
  std::string legsSprite;
  std::string handsSprite;
  std::string weaponSprite;

  // Reads the members; the caller reports unknown fields once the subclass has read its own.
  virtual void Read(const JsonReader& reader);
};

}  // namespace cryptmoor
