#pragma once
// Everything content/ defines, as typed objects with their cross-references resolved. Records are held by
// pointer so links between them stay valid for the life of the set.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cards/ConsumableCardInfo.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/ItemTemplate.h"
#include "cards/LootInfo.h"
#include "cards/LootTableInfo.h"
#include "cards/RoomCardInfo.h"
#include "cards/ShopInfo.h"
#include "cards/ShopkeeperTemplate.h"
#include "characters/EnemyTemplate.h"
#include "characters/PlayerLevel.h"
#include "characters/PlayerTemplate.h"
#include "characters/SkillInfo.h"
#include "characters/StatusInfo.h"
#include "core/content/AchievementInfo.h"
#include "core/content/ButtonTextInfo.h"
#include "core/content/SectorInfo.h"
#include "core/content/SectorTemplate.h"
#include "core/content/SettingInfo.h"
#include "core/content/SkillTreeNode.h"
#include "core/content/SoundEntityInfo.h"
#include "core/content/TutorialSlideInfo.h"
#include "core/content/VisualsTextTemplate.h"
#include "level/ConnectionTemplate.h"
#include "level/LevelInfo.h"
#include "level/LevelStructInfo.h"
#include "level/RoomTemplate.h"

namespace cryptmoor {

class ContentSet {
 public:
  // templates.json and friends
  std::vector<std::unique_ptr<RoomTemplate>> roomTemplates;
  std::vector<std::unique_ptr<ItemTemplate>> itemTemplates;
  std::unique_ptr<ItemTemplate> enterItemTemplate;
  std::unique_ptr<ItemTemplate> exitItemTemplate;
  std::vector<std::unique_ptr<PlayerTemplate>> heroTemplates;
  std::vector<std::unique_ptr<EnemyTemplate>> enemyTemplates;
  std::unique_ptr<ShopkeeperTemplate> shopKeeperTemplate;
  std::unique_ptr<ConnectionTemplate> roomConnectionTemplate;
  std::unique_ptr<SectorTemplate> sectorTemplate;
  std::unique_ptr<VisualsTextTemplate> visualsTextTemplate;

  // definitions
  std::vector<std::unique_ptr<RoomCardInfo>> roomCards;
  std::vector<std::unique_ptr<ConsumableCardInfo>> consumableCards;
  std::vector<std::unique_ptr<EquipmentCardInfo>> equipmentCards;
  std::string noArtImage;
  std::vector<std::unique_ptr<SkillInfo>> skillsInfo;
  std::vector<SkillTreeNode> skillTree;  // one node per skill; the skill screen's layout
  std::vector<std::unique_ptr<StatusInfo>> statusesInfo;

  // floors
  std::vector<std::unique_ptr<LevelInfo>> levelsInfo;  // floor n is levelsInfo[n - 1]
  std::unique_ptr<LevelInfo> testLevelInfo;
  std::unique_ptr<LevelInfo> backgroundLevelInfo;  // the main menu's background floor
  std::vector<std::unique_ptr<LevelStructInfo>> levelStructs;

  // loot and shops
  std::vector<std::unique_ptr<LootTableInfo>> lootTables;
  std::vector<std::unique_ptr<LootInfo>> lootInfos;
  std::vector<std::unique_ptr<ShopInfo>> shopInfos;

  // progression, interface, presentation
  std::vector<PlayerLevel> playerLevels;
  std::vector<SectorInfo> sectorVisuals;
  std::vector<TutorialSlideInfo> tutorialSlides;
  std::vector<AchievementInfo> achievements;
  ButtonTextTable buttonTexts;  // the room each kind of button gives its label
  std::vector<std::unique_ptr<SoundEntityInfo>> sounds;
  std::vector<SettingInfo> settings;  // the settings popup's switches, one per SettingType

  // game.json: the game object's own content
  FloatLevelProperties inflationLevel;
  std::vector<std::string> goldSprites;           // small, medium, large
  std::map<std::string, std::string> gameSounds;  // role ("ambientSound", ...) -> sound id

  int32_t MaxLevel() const { return static_cast<int32_t>(levelsInfo.size()); }
  const SoundEntityInfo* FindSound(const std::string& id) const;
  const LootTableInfo* FindLootTable(const std::string& id) const;
  const LootInfo* FindLootInfo(const std::string& id) const;
  const ShopInfo* FindShopInfo(const std::string& id) const;
  const LevelStructInfo* FindLevelStruct(const std::string& id) const;
  const ItemTemplate* FindItemTemplate(const std::string& name) const;  // itemTemplates only
  CardInfo* FindCard(const std::string& id) const;                      // room, consumable, then equipment cards
  const SkillInfo* FindSkill(const std::string& id) const;
  const AchievementInfo* FindAchievement(const std::string& localId) const;
};

}  // namespace cryptmoor
