/*
 * Builds an enemy from its template, places it in a room and lets a stored record take over its
 * state. CreateEnemy fills a new record, Init writes the position into it and may reset health and
 * cooldowns, and SetState swaps the whole record. Init writes through the record, so one must
 * exist before it is called.
 */
#include "level/RoomCharacter.h"

#include "cards/Spawner.h"
#include "characters/ActiveSkillInfo.h"
#include "characters/EnemyTemplate.h"
#include "platform/Random.h"

namespace cryptmoor {

namespace {
void CopyStats(const CharacterTemplate& templ, CharacterData& data) {
  data.templateName = templ.name;
  data.maxHealth = templ.maxHealth;
  data.health = templ.maxHealth;
  data.damage = templ.damage;
  data.evasion = templ.evasion;
  data.accuracy = templ.accuracy;
  data.critMultiplier = templ.critMultiplier;
  data.critChance = templ.critChance;
  data.defence = templ.defence;
}
}  // namespace

std::unique_ptr<RoomCharacter> RoomCharacter::CreateEnemy(const EnemyTemplate& templ) {
  auto character = std::make_unique<RoomCharacter>();
  character->enemyTemplate = &templ;
  auto record = std::make_shared<EnemyData>();
  record->inventory = std::make_shared<InventoryData>();
  CopyStats(templ, *record);
  character->data = record;
  return character;
}

const CharacterTemplate& RoomCharacter::Template() const { return *enemyTemplate; }

void RoomCharacter::Init(Cell room, Direction orientation, int32_t /*levelNumber*/, bool resetStats) {
  data->currentRoomLocation = room;
  data->previousRoomLocation = Cell::None;
  data->roomOrientation = orientation;
  // Without a reset only the position changes; health and cooldowns carry on.
  if (!resetStats) return;
  auto& random = platform::GlobalRandom();
  skillCooldowns.clear();
  const Spawner* spawner = Spawner::Instance();
  for (const auto& learned : enemyTemplate->learnedSkills) {
    const ActiveSkillInfo* info = spawner ? spawner->GetActiveSkillInfo(learned.type) : nullptr;
    if (!info) continue;
    int32_t coolDown = 0;
    // Skill levels count from 1 while the table is indexed from 0; a level outside the table keeps
    // a cooldown of 0.
    if (learned.level >= 1 && learned.level <= info->MaxLevel()) {
      coolDown = info->skillLevels[static_cast<size_t>(learned.level - 1)].coolDown;
    }
    skillCooldowns.push_back(random.Range(0, coolDown + 1));
  }
  data->health = data->maxHealth;
}

void RoomCharacter::SetState(std::shared_ptr<CharacterData> record) {
  if (!record) return;
  data = std::move(record);
  // Keeps the number of cooldowns but zeroes them, as they are held outside the record.
  skillCooldowns.assign(skillCooldowns.size(), 0);
}

}  // namespace cryptmoor
