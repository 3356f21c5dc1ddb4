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
#include "characters/EnemyTemplate.h"
#include "core/content/TemplateCatalog.h"
#include "level/Level.h"
#include "level/RoomCharacter.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/Random.h"

namespace cryptmoor {

namespace {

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

Room::~Room() = default;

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

bool Room::HasEnemy() const { return roomCharacter && roomCharacter->IsHostile(); }

void Room::SetEnemy(std::unique_ptr<RoomCharacter> enemy) {
  shopkeeper.reset();
  roomCharacter = std::move(enemy);
}

void Room::SetShopkeeper(std::unique_ptr<Shopkeeper> keeper) {
  roomCharacter.reset();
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
    roomCharacter->CreateSnapshot();
    data->character = roomCharacter->GetState();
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

  roomCharacter.reset();
  shopkeeper.reset();
  const TemplateCatalog* catalog = TemplateCatalog::Instance();
  if (data->character && catalog) {
    const std::string& name = data->character->templateName;
    if (const auto* enemy = catalog->GetTemplateAs<EnemyTemplate>(name)) {
      roomCharacter = RoomCharacter::CreateEnemy(*enemy);
      roomCharacter->SetState(data->character);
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
  for (ItemHolderType holder : {ItemHolderType::EntireRoom, ItemHolderType::Floor, ItemHolderType::Wall,
                                ItemHolderType::Decoration}) {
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
  itemLocations.push_back({std::move(item), slot});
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
  removedItems.push_back(std::move(found->item));
  itemLocations.erase(found);
}

void Room::RemoveCharacter() {
  roomCharacter.reset();
  shopkeeper.reset();
  data->character = nullptr;
}

void Room::OnLevelTurn() {
  // By index: an item's turn may place or remove items of this room.
  for (size_t i = 0; i < itemLocations.size(); ++i) {
    Item& item = *itemLocations[i].item;
    if (!item.IsTurnBased()) continue;
    if (const auto* plant = dynamic_cast<const PlantItem*>(&item); plant && !plant->subscribedToTurns) continue;
    item.OnLevelTurn();
  }
}

void Room::UnlockVisionAround(bool tryIterateVision) {
  SetVisible(true);
  const ItemUser* hero = CardGame::Instance().ActivePlayer();
  const bool deepVision = tryIterateVision && hero && hero->HasSkill(SkillType::DeepVision);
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
  (void)showSpawn;  // the appearing effect belongs to the character's visuals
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
  SetEnemy(RoomCharacter::CreateEnemy(*picked));
  const Direction facing = random.Range(0, 2) == 1 ? Direction::Right : Direction::Left;
  roomCharacter->Init(location, facing, levelNumber, true);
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
}

void Room::LightUp() {
  lightLevel += 1;
  UpdateShade();
  SetMaterial(false);
}

void Room::RevealAnimation() { revealAnimationsPlayed += 1; }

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
