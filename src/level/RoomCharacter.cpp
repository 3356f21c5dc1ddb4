#include "level/RoomCharacter.h"

#include <cmath>

#include "cards/ShopInfo.h"
#include "cards/ShopkeeperTemplate.h"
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

std::unique_ptr<RoomCharacter> RoomCharacter::CreateShopkeeper(const ShopkeeperTemplate& templ) {
  auto character = std::make_unique<RoomCharacter>();
  character->shopkeeperTemplate = &templ;
  auto record = std::make_shared<ShopkeeperData>();
  record->inventory = std::make_shared<ShopInventoryData>();
  record->inventory->shopTable = std::make_shared<ShopTable>();
  CopyStats(templ, *record);
  character->data = record;
  return character;
}

const CharacterTemplate& RoomCharacter::Template() const {
  if (enemyTemplate) return *enemyTemplate;
  return *shopkeeperTemplate;
}

void RoomCharacter::Init(Cell room, Direction orientation, int32_t levelNumber, bool resetStats) {
  data->currentRoomLocation = room;
  data->previousRoomLocation = Cell::None;
  data->roomOrientation = orientation;
  if (!resetStats) return;
  auto& random = platform::GlobalRandom();
  if (enemyTemplate) {
    skillCooldowns.clear();
    const Spawner* spawner = Spawner::Instance();
    for (const auto& learned : enemyTemplate->learnedSkills) {
      const ActiveSkillInfo* info = spawner ? spawner->GetActiveSkillInfo(learned.type) : nullptr;
      if (!info) continue;
      int32_t coolDown = 0;
      if (learned.level >= 1 && learned.level <= info->MaxLevel()) {
        coolDown = info->skillLevels[static_cast<size_t>(learned.level - 1)].coolDown;
      }
      skillCooldowns.push_back(random.Range(0, coolDown + 1));
    }
    data->health = data->maxHealth;
    return;
  }
  // The shop kind by weight, then the purse. Its stock of cards comes from the loot tables, which the
  // shop itself draws once it exists as a class of its own.
  const auto& weights = shopkeeperTemplate->shopInfoLevelProperties.GetValue(levelNumber);
  float sum = 0.0f;
  for (const auto& entry : weights) sum += entry.weight;
  float r = random.Range(0.0f, sum);
  shopInfo = nullptr;
  for (const auto& entry : weights) {
    if (r <= entry.weight) {
      shopInfo = entry.shopInfo;
      break;
    }
    r -= entry.weight;
  }
  auto* shop = static_cast<ShopkeeperData*>(data.get());
  shop->inventory->levelNum = levelNumber;
  if (shopInfo) {
    const float middle = static_cast<float>(shopInfo->goldOnLevelOne);
    const float gold = random.Range(0.8f * middle, 1.2f * middle) * std::sqrt(static_cast<float>(levelNumber));
    shop->inventory->money = static_cast<int32_t>(gold);
  }
}

void RoomCharacter::SetState(std::shared_ptr<CharacterData> record) {
  if (!record) return;
  data = std::move(record);
  skillCooldowns.assign(skillCooldowns.size(), 0);
}

}  // namespace cryptmoor
