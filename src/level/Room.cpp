#include "level/Room.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "cards/CardGame.h"
#include "cards/ItemFactory.h"
#include "cards/ItemTemplate.h"
#include "cards/ItemUser.h"
#include "cards/LeverItem.h"
#include "cards/LootInfo.h"
#include "cards/LootItem.h"
#include "cards/PlantItem.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "cards/EnemyInventory.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterItemUser.h"
#include "characters/Enemy.h"
#include "characters/EnemyTemplate.h"
#include "characters/Player.h"
#include "core/Settings.h"
#include "core/Utility.h"
#include "core/content/TemplateCatalog.h"
#include "level/Level.h"
#include "level/LevelGame.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "core/GameText.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace cryptmoor {

namespace {

// An enemy between the room it left and the room it enters: a move tells the old room first, and the
// new room takes the enemy over from here in the same call.
std::vector<std::unique_ptr<Enemy>>& EnemiesInTransit() {
  static std::vector<std::unique_ptr<Enemy>> enemies;
  return enemies;
}

// The one room whose walk is running; a new walk ends it.
Room* walkingRoom = nullptr;

Room* HeroRoom() {
  const Player* hero = LevelGame::Instance().Hero();
  return hero ? dynamic_cast<Room*>(hero->LocationRoom()) : nullptr;
}

bool IsSettingOn(SettingType setting) {
  return CardGame::Instance().IsSettingActive(setting);
}

// A plant that was harvested has left the turns even if the room has not freed it yet.
void TurnStep(Item& item) {
  if (const auto* plant = dynamic_cast<const PlantItem*>(&item); plant && !plant->subscribedToTurns) return;
  item.OnLevelTurn();
}

// The hero of the run: the level's hook first, the item rules' view of it otherwise.
bool HeroHasSkill(SkillType skill) {
  if (const Player* hero = LevelGame::Instance().Hero()) return hero->HasSkill(skill);
  const ItemUser* user = CardGame::Instance().ActivePlayer();
  return user && user->HasSkill(skill);
}

bool Contains(const std::vector<const ItemTemplate*>& list, const ItemTemplate* templ) {
  return std::find(list.begin(), list.end(), templ) != list.end();
}

ItemProbability ProbabilityFor(const ItemTemplate& templ, RoomType type, int32_t levelNumber) {
  for (const auto& entry : templ.probability.GetValue(levelNumber)) {
    if (entry.roomType == type) return entry;
  }
  return ItemProbability(type);
}

float ExpectedCount(const ItemProbability& p) {
  return static_cast<float>(p.probability) / 100.0f * static_cast<float>(p.maxNum - p.minNum) +
         static_cast<float>(p.minNum);
}

float RoundTo3(float value) {
  return static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

}  // namespace

Room::Room(const RoomTemplate& templ, Level* level) : templ(&templ), level(level), type(templ.type) {
  data->type = type;
  lightLevel = templ.lightLevel;
  revealSound = templ.revealSound;
  backgroundSprite = templ.backgroundSprite;
  UpdateShade();
  auto& random = platform::GlobalRandom();
  if (templ.spriteVariations.size() > 1) {
    spriteNum = random.Range(0, static_cast<int32_t>(templ.spriteVariations.size()));
    backgroundSprite = templ.spriteVariations[static_cast<size_t>(spriteNum)];
  }
  if (templ.isInvertable && random.Range(0, 2) == 0) {
    data->isInverted = true;
    isInverted = true;
  }
  if (type != RoomType::Unknown) holyLightShown = hasHolyPower;
  if (type == RoomType::Unknown) ToggleUnknownAnimation(false);
}

Room::~Room() {
  UnsubscribeTurns();
  // Timed work first: a walk or a first-frame rule must not run on a room that is going.
  sequences.reset();
}

void Room::SetLocation(Cell cell) {
  location = cell;
  data->location = cell;
}

std::pair<int32_t, int32_t> Room::CoveredSlots(int32_t i, int32_t n, int32_t m) {
  // Single precision on purpose: which slots are covered is part of the layout contract.
  const volatile float low = static_cast<float>(i) / static_cast<float>(n) * static_cast<float>(m);
  const volatile float high = static_cast<float>(i + 1) / static_cast<float>(n) * static_cast<float>(m);
  const auto a = static_cast<int32_t>(low);
  auto b = static_cast<int32_t>(high);
  if (b == a) b = a + 1;
  return {a, b};
}

bool Room::HasEnemy() const {
  return roomCharacter && roomCharacter->IsHostile() && !roomCharacter->IsDead();
}

void Room::SetShopkeeper(std::unique_ptr<Shopkeeper> keeper) {
  ClearCharacter();
  shopkeeper = std::move(keeper);
}

int32_t Room::PlacementSlotCount(ItemHolderType holderType) const {
  // Items placed later know three kinds of place; whole-room pieces share the decoration slots.
  const ItemHolderType slots = holderType == ItemHolderType::Floor || holderType == ItemHolderType::Wall
                                   ? holderType
                                   : ItemHolderType::Decoration;
  return static_cast<int32_t>(templ->Holders(slots).size());
}

void Room::UpdateShade() {
  shadeAlpha = static_cast<float>(2 - std::clamp(lightLevel, 0, 2)) * 30.0f / 255.0f;
}

// ---------------------------------------------------------------------------------------------- snapshot

void Room::CreateSnapshot() {
  data->location = location;
  data->isVisible = isVisible;
  data->spriteNum = spriteNum;
  data->isRevealedWithCard = isRevealedWithCard;
  data->type = type;
  if (roomCharacter) {
    data->character = roomCharacter->CreateSnapshot();
  } else if (shopkeeper) {
    shopkeeper->CreateSnapshot();
    data->character = shopkeeper->GetState();
  } else {
    data->character = nullptr;
  }
  data->items.clear();
  for (auto& entry : itemLocations) {
    entry.item->CreateSnapshot();
    auto record = entry.item->GetState();
    record->orderInLayer = entry.layerIndex;
    data->items.push_back(record);
  }
}

void Room::SetState(std::shared_ptr<RoomData> record) {
  if (!record) return;
  data = std::move(record);
  location = data->location;
  SetVisible(data->isVisible);
  isRevealedWithCard = data->isRevealedWithCard;
  spriteNum = data->spriteNum;
  if (!templ->spriteVariations.empty() && spriteNum >= 0 &&
      static_cast<size_t>(spriteNum) < templ->spriteVariations.size()) {
    backgroundSprite = templ->spriteVariations[static_cast<size_t>(spriteNum)];
  }
  isInverted = data->isInverted;

  ClearCharacter();
  shopkeeper.reset();
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  if (data->character && catalog) {
    const std::string& name = data->character->templateName;
    if (const auto* enemyTemplate = catalog->GetTemplateAs<EnemyTemplate>(name)) {
      if (auto record = std::dynamic_pointer_cast<EnemyData>(data->character)) {
        auto enemy = std::make_unique<Enemy>(enemyTemplate, std::make_unique<EnemyInventory>());
        enemy->SetState(record);
        Enemy& placed = *enemy;
        AdoptEnemy(std::move(enemy));
        placed.Init(this, record->roomOrientation, false);
        placed.SetPreviousRoom(RoomAt(record->previousRoomLocation));
      } else {
        spdlog::error("Room {}: the enemy's record is not an enemy's", location.ToString());
      }
    } else if (const auto* keeperTemplate = catalog->GetTemplateAs<ShopkeeperTemplate>(name)) {
      if (auto record = std::dynamic_pointer_cast<ShopkeeperData>(data->character)) {
        shopkeeper = std::make_unique<Shopkeeper>(*keeperTemplate);
        shopkeeper->SetState(std::move(record));
      } else {
        spdlog::error("Room {}: the shopkeeper's record has no shop", location.ToString());
      }
    } else {
      spdlog::error("Room {}: no character template \"{}\"", location.ToString(), name);
    }
  }

  // Items leave with their records kept in `data`; anything still pointing at them (a lever's passage)
  // is unbound first.
  for (auto* connection : roomConnections) {
    if (connection->lever && connection->lever->locationRoom == this) connection->lever = nullptr;
  }
  for (auto& entry : itemLocations) UnsubscribeItem(entry);
  itemLocations.clear();
  const auto records = data->items;
  for (const auto& itemRecord : records) {
    if (!itemRecord || !catalog) continue;
    const auto* itemTemplate = catalog->GetTemplateAs<ItemTemplate>(itemRecord->templateName);
    if (!itemTemplate) {
      spdlog::error("Room {}: no item template \"{}\"", location.ToString(), itemRecord->templateName);
      continue;
    }
    const auto slotCount = static_cast<int32_t>(templ->Holders(itemTemplate->itemHolder).size());
    if (itemRecord->orderInLayer < 0 || itemRecord->orderInLayer >= slotCount) {
      spdlog::error("Room {}: item \"{}\" in slot {} of {}", location.ToString(), itemRecord->templateName,
                    itemRecord->orderInLayer, slotCount);
      continue;
    }
    Item& item = CreateItem(*itemTemplate, itemRecord->orderInLayer, false);
    item.SetState(itemRecord);
  }
  for (auto* connection : roomConnections) connection->UpdateSprite();
  SetMaterial(lightLevel <= 0);
}

// ---------------------------------------------------------------------------------------------- interior

void Room::GenerateInterior(int32_t levelNumber, const std::vector<const ItemTemplate*>& specialItems,
                            bool generateEnemy, bool generateItems, bool isStartRoom, bool isExitRoom) {
  this->isStartRoom = isStartRoom;
  this->isExitRoom = isExitRoom;
  if (type != RoomType::Unknown && generateEnemy) GenerateEnemy(levelNumber, false);
  if (type == RoomType::Shop && generateEnemy) SpawnShopkeeper(levelNumber);

  std::vector<const ItemTemplate*> excluded;
  for (ItemHolderType holder :
       {ItemHolderType::EntireRoom, ItemHolderType::Floor, ItemHolderType::Wall, ItemHolderType::Decoration}) {
    auto layerExcluded = GenerateLayer(holder, levelNumber, specialItems, excluded, generateItems);
    excluded.insert(excluded.end(), layerExcluded.begin(), layerExcluded.end());
  }
  SetVisible(false);
  SetMaterial(lightLevel <= 0);
}

std::vector<int32_t> Room::FreeSlotList(ItemHolderType holder) const {
  const auto targetCount = static_cast<int32_t>(templ->Holders(holder).size());
  std::vector<int32_t> free;
  for (int32_t i = 0; i < targetCount; ++i) free.push_back(i);
  if (holder != ItemHolderType::Wall && holder != ItemHolderType::Decoration) return free;

  for (const auto& entry : itemLocations) {
    const ItemTemplate& item = entry.item->Template();
    ItemHolderType source;
    if (holder == ItemHolderType::Wall) {
      if (item.itemHolder != ItemHolderType::Floor || !item.isBlockingWall) continue;
      source = ItemHolderType::Floor;
    } else {
      if (item.itemHolder == ItemHolderType::Decoration || !item.isBlockingDecoration) continue;
      source = item.itemHolder == ItemHolderType::Wall ? ItemHolderType::Wall : ItemHolderType::Floor;
    }
    const auto n = static_cast<int32_t>(templ->Holders(source).size());
    if (n <= 0) continue;
    const auto [a, b] = CoveredSlots(entry.layerIndex, n, targetCount);
    for (int32_t covered = a; covered < b; ++covered) {
      free.erase(std::remove(free.begin(), free.end(), covered), free.end());
    }
  }
  return free;
}

std::vector<const ItemTemplate*> Room::GenerateLayer(ItemHolderType holder, int32_t levelNumber,
                                                     const std::vector<const ItemTemplate*>& specialItems,
                                                     const std::vector<const ItemTemplate*>& excluded,
                                                     bool generateItems) {
  std::vector<const ItemTemplate*> result;
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  const bool hasEnemy = HasEnemy();

  std::vector<const ItemTemplate*> candidates;
  if (catalog) {
    for (const auto* item : catalog->itemTemplates) {
      if (item->itemHolder != holder) continue;
      if (item->onlyInSafeRoom && hasEnemy) continue;
      if (Contains(excluded, item)) continue;
      if (item->noSpawnInStartRoom && isStartRoom) continue;
      if (item->noSpawnInExitRoom && isExitRoom) continue;
      candidates.push_back(item);
    }
  }

  std::vector<int32_t> free = FreeSlotList(holder);
  int32_t left = static_cast<int32_t>(free.size());

  std::vector<std::pair<const ItemTemplate*, int32_t>> counts;
  auto addCount = [&counts](const ItemTemplate* item, int32_t count) {
    for (auto& entry : counts) {
      if (entry.first == item) {
        entry.second += count;
        return;
      }
    }
    counts.emplace_back(item, count);
  };
  for (const auto* special : specialItems) {
    if (!special || special->itemHolder != holder) continue;
    if (special->onlyInSafeRoom && hasEnemy) continue;
    addCount(special, 1);
    left -= 1;
  }
  if (generateItems) {
    for (const auto* item : candidates) {
      const ItemProbability p = ProbabilityFor(*item, type, levelNumber);
      if (p.minNum >= 1) {
        addCount(item, p.minNum);
        left -= p.minNum;
      }
    }
  }
  if (left < 0) {
    spdlog::error("Not enough floor slots to place minNum items");
    return result;
  }

  auto& random = platform::GlobalRandom();
  auto placeOne = [&](const ItemTemplate& item) {
    const int32_t pick = random.Range(0, static_cast<int32_t>(free.size()));
    const int32_t slot = free[static_cast<size_t>(pick)];
    free.erase(free.begin() + pick);
    result.insert(result.end(), item.excludedItems.begin(), item.excludedItems.end());
    SpawnItem(item, levelNumber, slot);
  };
  for (const auto& [item, count] : counts) {
    for (int32_t k = 0; k < count; ++k) placeOne(*item);
  }
  if (left <= 0 || !generateItems) return result;

  struct Extra {
    const ItemTemplate* item;
    int32_t probability;
    int32_t remaining;
  };
  std::vector<Extra> activePool;
  std::vector<Extra> otherPool;
  for (const auto* item : candidates) {
    const ItemProbability p = ProbabilityFor(*item, type, levelNumber);
    if (p.maxNum - p.minNum < 1 || p.probability < 1) continue;
    Extra extra{item, p.probability, p.maxNum - p.minNum};
    (item->IsActive() || item->isLight ? activePool : otherPool).push_back(extra);
  }
  while (left >= 1 && (!activePool.empty() || !otherPool.empty())) {
    auto& pool = activePool.empty() ? otherPool : activePool;
    int32_t weights = 0;
    for (const auto& extra : pool) weights += extra.probability;
    int32_t r = random.Range(0, weights);
    size_t chosen = pool.size() - 1;
    for (size_t k = 0; k < pool.size(); ++k) {
      if (pool[k].probability > r) {
        chosen = k;
        break;
      }
      r -= pool[k].probability;
    }
    Extra& extra = pool[chosen];
    if (random.Range(0, 100) < extra.probability) {
      placeOne(*extra.item);
      left -= 1;
    }
    if (--extra.remaining <= 0) pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(chosen));
  }
  return result;
}

void Room::SpawnItem(const ItemTemplate& templ, int32_t levelNumber, int32_t slot) {
  bool spawnEmpty = false;
  if (templ.IsLootable()) {
    const float chance = templ.zeroLootChance.GetValue(levelNumber);
    const int32_t threshold = 100 - static_cast<int32_t>(chance);
    if (threshold < 100) spawnEmpty = platform::GlobalRandom().Range(0, 100) >= threshold;
  }
  CreateItem(templ, slot, spawnEmpty);
}

Item& Room::CreateItem(const ItemTemplate& templ, int32_t slot, bool spawnEmpty) {
  std::unique_ptr<Item> item = ItemFactory::Create(templ);
  if (spawnEmpty) {
    if (auto* container = dynamic_cast<LootItem*>(item.get())) container->EmptyItem();
  }
  if (templ.isLight) LightUp();
  Item& placed = *item;
  itemLocations.push_back({std::move(item), slot, 0});
  // Outside a floor (the roulette's background room) nothing takes turns.
  if (placed.IsTurnBased() && level) {
    turnGame = &LevelGame::Instance();
    Item* turnItem = &placed;
    itemLocations.back().turnToken = turnGame->SubscribeLevelTurn([turnItem] { TurnStep(*turnItem); });
  }
  placed.Init(this);
  return placed;
}

bool Room::PlaceItem(const ItemTemplate& templ) {
  const auto slotCount = PlacementSlotCount(templ.itemHolder);
  std::vector<int32_t> free;
  for (int32_t i = 0; i < slotCount; ++i) {
    const bool taken = std::any_of(itemLocations.begin(), itemLocations.end(), [&](const ItemLocation& entry) {
      return entry.layerIndex == i && entry.item->Holder() == templ.itemHolder;
    });
    if (!taken) free.push_back(i);
  }
  if (free.empty()) return false;
  const int32_t pick = platform::GlobalRandom().Range(0, static_cast<int32_t>(free.size()));
  Item& item = CreateItem(templ, free[static_cast<size_t>(pick)], false);
  item.SetPutByPlayer(true);
  item.Init(this);
  if (roomPlayer) item.PlayerEnter(UserFor(*roomPlayer));
  return true;
}

bool Room::PlaceItem(const std::string& templateName) {
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  const auto* itemTemplate = catalog ? catalog->GetTemplateAs<ItemTemplate>(templateName) : nullptr;
  if (!itemTemplate) {
    spdlog::error("Room {}: no item template \"{}\" to place", location.ToString(), templateName);
    return false;
  }
  return PlaceItem(*itemTemplate);
}

int32_t Room::FreeSlots(ItemHolderType holderType) const {
  const auto used = std::count_if(itemLocations.begin(), itemLocations.end(),
                                  [&](const ItemLocation& entry) { return entry.item->Holder() == holderType; });
  return PlacementSlotCount(holderType) - static_cast<int32_t>(used);
}

void Room::RemoveItem(Item& item) {
  const auto found = std::find_if(itemLocations.begin(), itemLocations.end(),
                                  [&item](const ItemLocation& entry) { return entry.item.get() == &item; });
  if (found == itemLocations.end()) {
    spdlog::error("Room {}: asked to remove an item it does not hold", location.ToString());
    return;
  }
  for (auto* connection : roomConnections) {
    if (connection->lever == &item) connection->lever = nullptr;
  }
  UnsubscribeItem(*found);
  removedItems.push_back(std::move(found->item));
  itemLocations.erase(found);
}

void Room::RemoveCharacter() {
  ClearCharacter();
  shopkeeper.reset();
  data->character = nullptr;
}

void Room::UnlockVisionAround(bool tryIterateVision) {
  SetVisible(true);
  const bool deepVision = tryIterateVision && HeroHasSkill(SkillType::DeepVision);
  for (Room* neighbour : GetConnectedRooms(true, false, false)) {
    if (deepVision) {
      neighbour->UnlockVisionAround(false);
    } else {
      neighbour->ToggleUnknownAnimation(true);
      neighbour->SetVisible(true);
    }
  }
}

bool Room::GenerateEnemy(int32_t levelNumber, bool showSpawn) {
  auto& random = platform::GlobalRandom();
  const int32_t a = random.Range(0, 100);
  if (templ->enemyProbability.GetValue(levelNumber) <= static_cast<float>(a)) return false;
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  if (!catalog) return false;
  const auto candidates = catalog->GetEnemyTemplates(levelNumber);
  float weights = 0.0f;
  for (const auto* enemy : candidates) weights += enemy->levelProbabilityModifiers.GetValue(levelNumber);
  float x = random.Range(0.0f, weights);
  const EnemyTemplate* picked = nullptr;
  for (const auto* enemy : candidates) {
    const float weight = enemy->levelProbabilityModifiers.GetValue(levelNumber);
    if (x <= weight) {
      picked = enemy;
      break;
    }
    x -= weight;
  }
  if (!picked) return false;
  auto enemy = std::make_unique<Enemy>(picked, std::make_unique<EnemyInventory>());
  Enemy& spawned = *enemy;
  shopkeeper.reset();
  AdoptEnemy(std::move(enemy));
  const Direction facing = random.Range(0, 2) == 1 ? Direction::Right : Direction::Left;
  spawned.Init(this, facing, true);
  if (showSpawn) spawned.characterVisuals.ShowSpawn();
  EnemyEnter(spawned);
  return true;
}

void Room::SpawnShopkeeper(int32_t levelNumber) {
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  if (!catalog || !catalog->shopKeeperTemplate) {
    spdlog::error("Room {}: no shopkeeper template", location.ToString());
    return;
  }
  SetShopkeeper(std::make_unique<Shopkeeper>(*catalog->shopKeeperTemplate));
  const Direction facing = platform::GlobalRandom().Range(0, 2) == 1 ? Direction::Right : Direction::Left;
  shopkeeper->Init(location, facing, levelNumber, true);
}

// --------------------------------------------------------------------------------------------- occupancy

void Room::FlushRemovedItems() {
  removedItems.clear();
  destroyedCharacters.clear();
}

platform::SequenceOwner* Room::Sequences() {
  if (!sequences) {
    platform::Scheduler* scheduler = LevelGame::Instance().GetScheduler();
    if (!scheduler) scheduler = CardGame::Instance().GetScheduler();
    if (!scheduler) return nullptr;
    sequences = std::make_unique<platform::SequenceOwner>(*scheduler);
  }
  return sequences.get();
}

CharacterItemUser& Room::UserFor(Character& character) {
  for (auto& [who, user] : itemUsers) {
    if (who == &character) return *user;
  }
  itemUsers.emplace_back(&character, std::make_unique<CharacterItemUser>(character));
  return *itemUsers.back().second;
}

void Room::ClearCharacter() {
  ownedEnemy.reset();
  roomCharacter = nullptr;
  characterLook = {};
}

void Room::AdoptEnemy(std::unique_ptr<Enemy> enemy) {
  ClearCharacter();
  shopkeeper.reset();
  ownedEnemy = std::move(enemy);
}

void Room::DestroyCharacter() {
  if (!roomCharacter) return;
  if (ownedEnemy.get() == roomCharacter) destroyedCharacters.push_back(std::move(ownedEnemy));
  roomCharacter = nullptr;
  characterLook = {};
  data->character = nullptr;
}

CharacterRoom* Room::RoomAt(Cell cell) const {
  return level ? level->GetRoom(cell) : nullptr;
}

Character* Room::Occupant() const {
  return roomCharacter;
}

Direction Room::CharacterFacing() const {
  if (roomCharacter) return roomCharacter->RoomOrientation();
  if (shopkeeper) return shopkeeper->RoomOrientation();
  return Direction::Left;
}

void Room::SetCharacterFacing(Direction facing) {
  if (roomCharacter) {
    roomCharacter->SetRoomOrientation(facing);
  } else if (shopkeeper) {
    shopkeeper->GetState()->roomOrientation = facing;
  }
}

void Room::UpdateCharacterLook() {
  if (!HasCharacter()) {
    characterLook = {};
    return;
  }
  const bool hostile = roomCharacter && roomCharacter->IsHostile();
  characterLook = {lightLevel <= 0, !hostile && roomPlayer && IsSettingOn(SettingType::GlowActiveItems)};
}

void Room::ShowHiddenNeighbours(bool active) {
  for (Room* neighbour : GetConnectedRooms(true, false, false)) {
    if (neighbour->Type() == RoomType::Unknown) neighbour->ToggleUnknownAnimation(active);
  }
}

Vector2 Room::CharacterPosition(Direction side) const {
  return position + (side == Direction::Left ? templ->leftCharacterHolder : templ->rightCharacterHolder);
}

void Room::PlayerEnter(Player& player, bool forcePosition) {
  heroLook = {lightLevel <= 0, false};
  roomPlayer = &player;
  tapAreaEnabled = false;
  // By index: an item's reaction may place or remove items here.
  for (size_t i = 0; i < itemLocations.size(); ++i) itemLocations[i].item->PlayerEnter(UserFor(player));
  ToggleActionBar(true);
  UnlockVisionAround(true);
  if (level) level->ToggleUnknownRoomActionBars(true);
  if (HasCharacter()) {
    UpdateCharacterLook();
    const CharacterRoom* previous = player.PreviousRoom();
    if (previous && CharacterFacing() == player.RoomOrientation()) {
      // The two would stand on the same side: the one who just came in decides who moves over.
      const Direction cameFrom = (previous->Location() - location).ToDirection();
      if (Utility::IsDirectionVertical(cameFrom)) {
        player.SetRoomOrientation(Utility::InvertDirection(CharacterFacing()));
      }
      if (CharacterFacing() == cameFrom) {
        SetCharacterFacing(Utility::InvertDirection(player.RoomOrientation()));
        if (roomCharacter) roomCharacter->localPosition = {};
      }
    }
    if (roomCharacter) LevelGame::Instance().StartBattle(player, *roomCharacter);
  }
  // An animated step arrives at the stand point on its own; anything else snaps there.
  if (!IsSettingOn(SettingType::MoveAnimation) || forcePosition) player.localPosition = {};
  ShowHiddenNeighbours(true);
  UpdateStatuses();
}

void Room::PlayerExit(Player& player) {
  // An animated step leaves before the move itself does; the second notice finds the hero gone.
  if (roomPlayer != &player) return;
  ToggleActionBar(false);
  for (size_t i = 0; i < itemLocations.size(); ++i) itemLocations[i].item->PlayerExit(UserFor(player));
  roomPlayer = nullptr;
  tapAreaEnabled = true;
  ShowHiddenNeighbours(player.HasSkill(SkillType::Discoverer));
  if (level) level->ToggleUnknownRoomActionBars(false);
  UpdateCharacterLook();
}

void Room::OnPlayerMoving(CharacterRoom& from) {
  if (!HasCharacter() || !IsSettingOn(SettingType::MoveAnimation)) return;
  const Direction towardsHero = (from.Location() - location).ToDirection();
  if (CharacterFacing() != towardsHero) return;
  const Direction facing = Utility::InvertDirection(towardsHero);
  if (!roomCharacter) {
    SetCharacterFacing(facing);
    return;
  }
  Enemy* enemy = roomCharacter;
  // Under the other holder, where it stood in the room, then it walks over.
  const Vector2 standing = CharacterPosition(enemy->RoomOrientation()) + enemy->localPosition;
  enemy->SetRoomOrientation(facing);
  enemy->localPosition = standing - CharacterPosition(facing);
  platform::TweenManager* tweens = CharacterGame::Instance().Tweens();
  if (!tweens) {
    enemy->localPosition.x = 0.0f;
    return;
  }
  tweens->Value(enemy->localPosition.x, 0.0f, MAKE_ROOM_SPEED, [enemy](float x) { enemy->localPosition.x = x; })
      .SetSpeedBased()
      .SetEase(platform::Ease::EaseInOutQuad)
      .SetTarget(enemy);
}

void Room::EnemyEnter(Enemy& enemy) {
  if (ownedEnemy.get() != &enemy) {
    auto& transit = EnemiesInTransit();
    const auto found = std::find_if(transit.begin(), transit.end(), [&](const auto& e) { return e.get() == &enemy; });
    if (found != transit.end()) {
      if (ownedEnemy) destroyedCharacters.push_back(std::move(ownedEnemy));
      ownedEnemy = std::move(*found);
      transit.erase(found);
    }
  }
  roomCharacter = &enemy;
  UpdateCharacterLook();
  for (size_t i = 0; i < itemLocations.size(); ++i) itemLocations[i].item->EnemyEnter(UserFor(enemy));
  if (type == RoomType::Chapel && !enemy.IsDead()) KillByHolyPower(enemy);
}

void Room::EnemyExit(Enemy& enemy) {
  if (roomCharacter != &enemy) return;
  roomCharacter = nullptr;
  characterLook = {};
  if (ownedEnemy.get() == &enemy) EnemiesInTransit().push_back(std::move(ownedEnemy));
}

void Room::SwitchCharacters() {
  const bool characterToLeft = CharacterFacing() != Direction::Left;
  SetCharacterFacing(characterToLeft ? Direction::Left : Direction::Right);
  if (roomCharacter) roomCharacter->localPosition = {};
  if (roomPlayer) {
    roomPlayer->SetRoomOrientation(characterToLeft ? Direction::Right : Direction::Left);
    roomPlayer->localPosition = {};
  }
}

CharacterRoom* Room::RevealUnknownRoom(Cell cell) {
  if (!level) return nullptr;
  Room* target = level->GetRoom(cell);
  if (!target || target->Type() != RoomType::Unknown) return target;
  return level->ReplaceRoom(target, {}, true, false, true, true, false, false);
}

void Room::UpdateStatuses() {
  const bool dark = lightLevel <= 0;
  auto apply = [dark](Character& character) {
    if (dark && !character.HasSkill(SkillType::NightVision)) {
      if (!character.HasStatus(StatusType::BadVision)) character.AddStatus(StatusType::BadVision);
    } else if (character.HasStatus(StatusType::BadVision)) {
      character.RemoveStatus(StatusType::BadVision);
    }
  };
  if (roomPlayer) apply(*roomPlayer);
  if (roomCharacter && !roomCharacter->IsDead()) apply(*roomCharacter);
}

void Room::ToggleActionBar(bool active) {
  if (!active && !actionBarShown) return;
  actionBarShown = type == RoomType::Unknown ? active : active && roomPlayer;
  LevelGame::Instance().RefreshRoomActionBar(*this);
}

// ------------------------------------------------------------------------------------------ taps, walks

void Room::OnTap() {
  std::weak_ptr<int> alive = lifeToken;
  CardGame::Instance().RegisterAction([this, alive] {
    if (!alive.expired()) TapRule();
  });
}

void Room::TapRule() {
  LevelGame& game = LevelGame::Instance();
  game.ExitMiningMode();
  Player* hero = game.Hero();
  if (type == RoomType::Unknown && !isPlaceholder) {
    const Room* heroRoom = HeroRoom();
    const bool nextToHero = heroRoom && heroRoom->IsConnected(this, false, false, true);
    if (nextToHero || (hero && hero->HasSkill(SkillType::Discoverer))) {
      game.SelectRoom(*this);
      return;
    }
  }
  if (game.IsBattleActive() || !game.MoveAllowed() || !hero) return;
  const bool animate = IsSettingOn(SettingType::MoveAnimation);
  if (!hero->lockMovement && animate && hero->IsMovePossible(this)) {
    hero->RoomMoveAnimation(this);
    return;
  }
  if (hero->TryMove(this, true) || hero->IsMoveAnimation()) return;
  if (auto route = game.GetOptimalPath(*this)) StartWalk(std::move(*route), animate);
}

bool Room::IsWalking() const {
  return walkTask && sequences && sequences->IsPending(walkTask);
}

void Room::StartWalk(std::vector<Cell> route, bool animated) {
  if (walkingRoom && walkingRoom->sequences) walkingRoom->sequences->Stop(walkingRoom->walkTask);
  walkingRoom = nullptr;
  if (platform::SequenceOwner* owner = Sequences()) {
    walkingRoom = this;
    walkTask = owner->Start(Walk(std::move(route), animated));
    return;
  }
  // Without a clock every step happens at once, and none of them can be animated.
  LevelGame& game = LevelGame::Instance();
  game.SetPlayingMoveAnimation(true);
  for (const Cell cell : route) {
    Room* next = level ? level->GetRoom(cell) : nullptr;
    Player* hero = game.Hero();
    if (!game.IsPlayingMoveAnimation() || !next || next->Type() == RoomType::Unknown || next->HasEnemy() || !hero ||
        !hero->TryMove(next, true)) {
      break;
    }
  }
  game.SetPlayingMoveAnimation(false);
}

platform::Sequence Room::Walk(std::vector<Cell> route, bool animated) {
  LevelGame& game = LevelGame::Instance();
  game.SetPlayingMoveAnimation(true);
  // However the walk ends, cut short or cancelled with its room, the flag goes down with it.
  struct ClearOnExit {
    LevelGame& game;
    Room* room;
    ~ClearOnExit() {
      game.SetPlayingMoveAnimation(false);
      if (walkingRoom == room) walkingRoom = nullptr;
    }
  } clear{game, this};
  for (const Cell cell : route) {
    if (!game.IsPlayingMoveAnimation()) break;
    Room* next = level ? level->GetRoom(cell) : nullptr;
    Player* hero = game.Hero();
    if (!next || next->Type() == RoomType::Unknown || next->HasEnemy() || !hero) break;
    if (animated) {
      while (hero->IsMoveAnimation()) co_await platform::NextFrame();
      hero->RoomMoveAnimation(next);
    } else if (!hero->TryMove(next, true)) {
      break;
    }
    co_await platform::Wait(WALK_STEP_DELAY);
  }
}

// ---------------------------------------------------------------------------------------- per-turn rules

void Room::SubscribeTurnAction() {
  if (!HasOnTurnAction() || turnToken) return;
  turnGame = &LevelGame::Instance();
  turnToken = turnGame->SubscribeLevelTurn([this] {
    if (type == RoomType::Chapel) {
      OnChapelTurn();
    } else {
      OnPrisonTurn();
    }
  });
  // The chapel blesses its surroundings once as soon as the floor runs, not only from the first turn on.
  if (type == RoomType::Chapel) ScheduleFirstFrame();
}

void Room::ScheduleFirstFrame() {
  if (platform::SequenceOwner* owner = Sequences()) owner->After(0.0, [this] { OnFirstFrame(); });
}

void Room::UnsubscribeItem(ItemLocation& entry) {
  if (entry.turnToken && turnGame) turnGame->UnsubscribeLevelTurn(entry.turnToken);
  entry.turnToken = 0;
}

void Room::UnsubscribeTurns() {
  if (turnToken && turnGame) turnGame->UnsubscribeLevelTurn(turnToken);
  turnToken = 0;
  for (auto& entry : itemLocations) UnsubscribeItem(entry);
}

void Room::OnFirstFrame() {
  const Player* hero = LevelGame::Instance().Hero();
  if (type == RoomType::Chapel && hero) OnChapelTurn();
  if (type == RoomType::Unknown) {
    const Room* heroRoom = HeroRoom();
    const bool nextToHero = heroRoom && IsConnected(heroRoom, false, false, true);
    if (!nextToHero) ToggleUnknownAnimation(isPlaceholder || (hero && hero->HasSkill(SkillType::Discoverer)));
  }
}

bool Room::HeroIsMonk() const {
  const Player* hero = LevelGame::Instance().Hero();
  return hero && hero->Type() == HeroType::Monk;
}

bool Room::IsChapelNear() const {
  if (HeroIsMonk()) {
    // The Monk feels a chapel through the walls, diagonals included.
    for (int32_t x = -1; x <= 1; ++x) {
      for (int32_t y = -1; y <= 1; ++y) {
        const Room* room = level ? level->GetRoom(location + Cell(x, y)) : nullptr;
        if (room && room->Type() == RoomType::Chapel) return true;
      }
    }
    return false;
  }
  // Any connection counts, locked doors and blocks too.
  return std::any_of(roomConnections.begin(), roomConnections.end(), [](const RoomConnection* connection) {
    const Room* from = connection->FromRoom();
    const Room* to = connection->ToRoom();
    return (from && from->Type() == RoomType::Chapel) || (to && to->Type() == RoomType::Chapel);
  });
}

void Room::OnPrisonTurn() {
  if (HasCharacter() || roomPlayer) return;
  const int32_t draw = platform::GlobalRandom().Range(0, 100);
  if (static_cast<float>(draw) >= Settings::PRISON_ENEMY_SPAWN_PERCENTAGE_RPOBABILITY || IsChapelNear()) return;
  GenerateEnemy(level ? level->Number() : CardGame::Instance().CurrentLevelNumber(), true);
}

void Room::OnChapelTurn() {
  TryApplyHolyPower(*this);
  if (HeroIsMonk()) {
    if (!level) return;
    for (int32_t x = -1; x <= 1; ++x) {
      for (int32_t y = -1; y <= 1; ++y) {
        if (Room* room = level->GetRoom(location + Cell(x, y))) TryApplyHolyPower(*room);
      }
    }
    return;
  }
  const std::vector<RoomConnection*> connections = roomConnections;
  for (const RoomConnection* connection : connections) {
    if (connection->IsLocked() || connection->IsBlock()) continue;
    Room* other = connection->FromRoom() == this ? connection->ToRoom() : connection->FromRoom();
    if (other) TryApplyHolyPower(*other);
  }
}

void Room::TryApplyHolyPower(Room& target) {
  if (!target.IsVisible()) return;
  if (target.ApplyHolyPower() && isRevealedWithCard) CardGame::Instance().UnlockAchievement(HOLY_POWER_ACHIEVEMENT);
}

bool Room::ApplyHolyPower() {
  Enemy* enemy = HasEnemy() ? roomCharacter : nullptr;
  hasHolyPower = true;
  if (type != RoomType::Unknown) holyLightShown = true;
  if (enemy) KillByHolyPower(*enemy);
  // Blessed ground makes turn-based items take an extra step: plants near a chapel grow faster.
  for (size_t i = 0; i < itemLocations.size(); ++i) {
    if (itemLocations[i].item->IsTurnBased()) TurnStep(*itemLocations[i].item);
  }
  return enemy != nullptr;
}

void Room::KillByHolyPower(Enemy& enemy) {
  LevelGame::Instance().OnEnemyKilledByChapel(enemy);
  // The enemy stays valid after dying: its room frees it at the end of the tick at the earliest.
  enemy.Die(true);
  CardGame& game = CardGame::Instance();
  game.PlaySound(HOLY_POWER_SOUND);
  game.WriteConsole(
      ConsoleType::Level,
      ConsoleMessage("CONSOLE_MESSAGE_ENEMY_IS_KILLED_BY_CHAPEL",
                     std::vector<std::string>{enemy.LocalizedName(), GameText().Shortest(enemy.ExperienceReward())},
                     ConsoleMessageType::Regular),
      0.0f);
}

// ------------------------------------------------------------------------------------------- connections

void Room::AddConnection(RoomConnection* connection) {
  if (std::find(roomConnections.begin(), roomConnections.end(), connection) == roomConnections.end()) {
    roomConnections.push_back(connection);
  }
}

RoomConnection* Room::GetConnection(Cell toCell) const {
  for (auto* connection : roomConnections) {
    if (connection->ToLocation() == toCell || connection->FromLocation() == toCell) return connection;
  }
  return nullptr;
}

bool Room::IsConnected(Cell targetCell, bool includeLocked, bool includeBlocks, bool includeOneDirectional) const {
  for (const auto* connection : roomConnections) {
    if (connection->IsLocked() && !includeLocked) continue;
    if (connection->IsBlock() && !includeBlocks) continue;
    if (connection->FromLocation() == location && connection->ToLocation() == targetCell) return true;
    if (connection->FromLocation() == targetCell && connection->ToLocation() == location &&
        (connection->IsBilateral() || connection->IsBlock() || includeOneDirectional)) {
      return true;
    }
  }
  return false;
}

bool Room::IsConnected(const Room* target, bool includeLocked, bool includeBlocks, bool includeOneDirectional) const {
  return target && IsConnected(target->Location(), includeLocked, includeBlocks, includeOneDirectional);
}

std::vector<Room*> Room::GetConnectedRooms(bool includeOneDirectional, bool includeLocked, bool includeBlocks) const {
  std::vector<Room*> rooms;
  for (const auto* connection : roomConnections) {
    if (connection->IsLocked() && !includeLocked) continue;
    if (connection->IsBlock() && !includeBlocks) continue;
    if (connection->FromRoom() == this) {
      if (connection->ToRoom()) rooms.push_back(connection->ToRoom());
    } else if (connection->IsBilateral() || connection->IsBlock() || includeOneDirectional) {
      if (connection->FromRoom()) rooms.push_back(connection->FromRoom());
    }
  }
  return rooms;
}

bool Room::HasHoleAbove() const {
  const Cell above = location + Cell(0, 1);
  for (const auto* connection : roomConnections) {
    const bool towardsAbove = connection->FromLocation() == above || connection->ToLocation() == above;
    if (towardsAbove && !connection->IsBilateral() && !connection->IsLocked() && !connection->IsBlock()) return true;
  }
  return false;
}

void Room::AdjustConnection(const Room& neighbourRoom) {
  RoomConnection* connection = neighbourRoom.GetConnection(location);
  if (!connection) return;
  if (connection->FromRoom() && connection->ToRoom()) return;
  if (connection->FromLocation() == location) {
    connection->SetFromRoom(this);
  } else {
    connection->SetToRoom(this);
  }
  AddConnection(connection);
}

void Room::InitLever(RoomConnection* connection, bool isLocked) {
  for (auto& entry : itemLocations) {
    auto* lever = dynamic_cast<LeverItem*>(entry.item.get());
    if (lever && !lever->IsBinded()) {
      lever->Init(connection, isLocked);
      connection->lever = lever;
      return;
    }
  }
  spdlog::error("Failed to init lever!");
}

// -------------------------------------------------------------------------------------------------- look

void Room::SetVisible(bool value) {
  isVisible = value;
  data->isVisible = value;
  for (auto* connection : roomConnections) connection->SetVisible(value);
  if (value && !isPlaceholder && level) level->AddCameraBound(location);
}

void Room::ToggleUnknownAnimation(bool value) {
  if (type != RoomType::Unknown) return;
  unknownLookActive = value;
  backgroundTint = value ? 225.0f / 255.0f : 1.0f;
  backgroundSprite = value ? templ->unknownActiveSprite : templ->unknownDisabledSprite;
}

void Room::SetMaterial(bool grayscale) {
  if (type == RoomType::Unknown) return;
  isGrayscale = grayscale;
  for (auto& entry : itemLocations) entry.item->SetMaterial(grayscale);
  if (roomPlayer) heroLook = {grayscale, false};
  UpdateCharacterLook();
}

void Room::LightUp() {
  lightLevel += 1;
  UpdateShade();
  SetMaterial(false);
}

void Room::RevealAnimation() {
  revealAnimationsPlayed += 1;
}

// --------------------------------------------------------------------------------------------- balancing

RoomStat Room::CalculateStat(RoomType roomType, int32_t levelNumber) {
  RoomStat stat;
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  if (!catalog) return stat;
  for (const auto* item : catalog->itemTemplates) {
    const float expected = ExpectedCount(ProbabilityFor(*item, roomType, levelNumber));
    if (item->IsFood()) stat.foodAmount += expected;
    if (item->isLight) stat.lightLevel += expected;
    if (!item->IsLootable() || !item->loot) continue;
    const LootStat loot = item->loot->loot.GetProperty(levelNumber).CalculateStats(levelNumber);
    const float full = (100.0f - item->zeroLootChance.GetValue(levelNumber)) * 0.01f;
    stat.lootValue += expected * loot.lootValue * full;
    stat.goldAmount += expected * loot.goldValue * full;
    for (const auto& [key, value] : loot.lootItemsNumber.values) {
      const float v = RoundTo3(expected * value * full);
      if (v > 0.0f) stat.lootNumber.AddToKey(key, v);
    }
    for (const auto& [key, value] : loot.lootCategoryNumber.values) {
      const float v = RoundTo3(expected * value * full);
      if (v > 0.0f) stat.lootCategoryNumber.AddToKey(key, v);
    }
  }
  stat.totalValue = stat.lootValue + stat.goldAmount;
  return stat;
}

void Room::CalculateStats(int32_t maxLevel) {
  stats.clear();
  for (int32_t f = 1; f <= maxLevel; ++f) stats.push_back(CalculateStat(type, f));
}

const RoomStat* Room::GetStat(int32_t levelNumber) const {
  if (levelNumber < 1 || static_cast<size_t>(levelNumber) > stats.size()) return nullptr;
  return &stats[static_cast<size_t>(levelNumber - 1)];
}

}  // namespace cryptmoor
