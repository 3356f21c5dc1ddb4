// Rooms: what a new room is given — the enemy or the shopkeeper, the items of every layer and their slots — and items
// placed and taken away later.
#include "level/Room.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "cards/EnemyInventory.h"
#include "cards/ItemFactory.h"
#include "cards/ItemTemplate.h"
#include "cards/LootItem.h"
#include "cards/Shopkeeper.h"
#include "cards/ShopkeeperTemplate.h"
#include "characters/Enemy.h"
#include "characters/EnemyTemplate.h"
#include "characters/Player.h"
#include "cards/LeverItem.h"
#include "cards/CharacterItemUser.h"
#include "level/Level.h"
#include "level/LevelGame.h"
#include "level/LevelTemplates.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/Random.h"

namespace cryptmoor {

namespace {

bool Contains(const std::vector<const ItemTemplate*>& list, const ItemTemplate* templ) {
  return std::find(list.begin(), list.end(), templ) != list.end();
}

}  // namespace

// Generation order matters here. The enemy comes first because GenerateLayer asks HasEnemy()
// before it admits items meant for safe rooms. Floor comes before Wall, and both before
// Decoration, because FreeSlotList works out blocked slots from the items already standing.
// Exclusions gather from layer to layer, so a placed item can bar others only from the layers
// after its own.
void Room::GenerateInterior(int32_t levelNumber, const RoomOptions& options) {
  isStartRoom = options.isStartRoom;
  isExitRoom = options.isExitRoom;
  if (type != RoomType::Unknown && options.generateEnemy) GenerateEnemy(levelNumber, false);
  if (type == RoomType::Shop && options.generateEnemy) SpawnShopkeeper(levelNumber);

  std::vector<const ItemTemplate*> excluded;
  for (ItemHolderType holder :
       {ItemHolderType::EntireRoom, ItemHolderType::Floor, ItemHolderType::Wall, ItemHolderType::Decoration}) {
    auto layerExcluded = GenerateLayer(holder, levelNumber, options.specialItems, excluded, options.generateItems);
    excluded.insert(excluded.end(), layerExcluded.begin(), layerExcluded.end());
  }
  SetVisible(false);
  // This has to follow the layers: every light created there has raised lightLevel through
  // LightUp, so only now is it known whether the room stays grey.
  SetMaterial(lightLevel <= 0);
}

// Lists the slot indices a layer may fill during generation. Floor and EntireRoom get every index
// of the template. Wall loses the slots behind floor items that block walls, and Decoration loses
// those covered by blocking items of the other layers. Items already standing in the same layer
// are not subtracted, so the list suits a layer that is still empty; PlaceItem does its own check
// for later additions.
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
      // The index of anything that is not a wall item is measured against the number of floor
      // slots.
      source = item.itemHolder == ItemHolderType::Wall ? ItemHolderType::Wall : ItemHolderType::Floor;
    }
    const auto n = static_cast<int32_t>(templ->Holders(source).size());
    if (n <= 0) continue;
    // The item's slot index on its own layer, out of n, is turned into a half-open range [a, b) on
    // the target layer, which may have a different number of slots. Ranges of several items may
    // overlap, since removing an index that is already gone does nothing.
    const auto [a, b] = CoveredSlots(entry.layerIndex, n, targetCount);
    for (int32_t covered = a; covered < b; ++covered) {
      free.erase(std::remove(free.begin(), free.end(), covered), free.end());
    }
  }
  return free;
}

// Fills one layer in two passes, first the guaranteed items and then random extras, and returns
// the exclusion lists of what was placed. The special items skip the candidate filters except the
// safe-room rule, so neither the exclusions nor the start and exit room rules hold them back.
std::vector<const ItemTemplate*> Room::GenerateLayer(ItemHolderType holder, int32_t levelNumber,
                                                     const std::vector<const ItemTemplate*>& specialItems,
                                                     const std::vector<const ItemTemplate*>& excluded,
                                                     bool generateItems) {
  std::vector<const ItemTemplate*> result;
  const LevelTemplates* catalog = LevelTemplates::Instance();
  const bool hasEnemy = HasEnemy();

  std::vector<const ItemTemplate*> candidates;
  if (catalog) {
    for (const auto* item : catalog->ItemTemplates()) {
      if (item->itemHolder != holder) continue;
      if (item->onlyInSafeRoom && hasEnemy) continue;
      if (Contains(excluded, item)) continue;
      if (item->noSpawnInStartRoom && isStartRoom) continue;
      if (item->noSpawnInExitRoom && isExitRoom) continue;
      candidates.push_back(item);
    }
  }

  std::vector<int32_t> free = FreeSlotList(holder);
  // Counts the slots not yet promised to anyone. It drops as guaranteed items are tallied, before
  // a single one is placed, and equals free.size() again once they all stand.
  int32_t left = static_cast<int32_t>(free.size());

  std::vector<std::pair<const ItemTemplate*, int32_t>> counts;
  // Adds to an existing entry so that a special item which also has a minimum gets both amounts:
  // one special plus a minNum of 2 makes 3. Entries keep the order in which they were first added.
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
  // The guaranteed items go in together or not at all. With 3 free slots, one special item and
  // minimums adding up to 3, left is -1 and the layer stays empty, without even the special item.
  if (left < 0) {
    spdlog::error("Not enough floor slots to place minNum items");
    return result;
  }

  platform::Random& random = services.random;
  // Needs a non-empty free list, which callers ensure through left. The drawn number is a position
  // in free, not a slot index, and relies on the integer Range leaving out its upper bound.
  // Erasing the entry keeps two items of the layer from sharing a slot.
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
    // Extras cover only the span between minimum and maximum, as the minimum is already placed. An
    // item with minNum 1 and maxNum 3 enters a pool with 2 tries.
    if (p.maxNum - p.minNum < 1 || p.probability < 1) continue;
    Extra extra{item, p.probability, p.maxNum - p.minNum};
    (item->IsActive() || item->isLight ? activePool : otherPool).push_back(extra);
  }
  // Active items and lights use up their tries before the other pool gets a turn, so they have
  // first claim on the remaining slots. Each round spends one try of the chosen item whether or
  // not it is placed, so the loop ends even when every roll fails.
  while (left >= 1 && (!activePool.empty() || !otherPool.empty())) {
    auto& pool = activePool.empty() ? otherPool : activePool;
    int32_t weights = 0;
    for (const auto& extra : pool) weights += extra.probability;
    // Weighted pick: with probabilities 30 and 70, r runs from 0 to 99. For r = 45 the first entry
    // fails, r becomes 15, and 70 > 15 chooses the second. The same probability is then rolled
    // again as a percentage to decide whether the item appears.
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
    // Erasing comes last because extra refers to an element inside the pool.
    if (--extra.remaining <= 0) pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(chosen));
  }
  return result;
}

void Room::SpawnItem(const ItemTemplate& templ, int32_t levelNumber, int32_t slot) {
  bool spawnEmpty = false;
  if (templ.IsLootable()) {
    const float chance = templ.zeroLootChance.GetValue(levelNumber);
    // A chance of 30 gives a threshold of 70, so rolls 70 to 99 leave the container empty. The
    // fraction is cut off, so a chance below 1 gives 100 and no number is drawn at all.
    const int32_t threshold = 100 - static_cast<int32_t>(chance);
    if (threshold < 100) spawnEmpty = services.random.Range(0, 100) >= threshold;
  }
  CreateItem(templ, slot, spawnEmpty);
}

// Makes the item, hands it to the room and only then calls Init, so the item is already listed
// when it first sees its room. The returned reference survives growth of itemLocations because the
// item itself lives on the heap. An empty spawn affects only loot containers.
Item& Room::CreateItem(const ItemTemplate& templ, int32_t slot, bool spawnEmpty) {
  std::unique_ptr<Item> item = ItemFactory::Create(templ, services.cards);
  if (spawnEmpty) {
    if (auto* container = dynamic_cast<LootItem*>(item.get())) container->EmptyItem();
  }
  if (templ.isLight) LightUp();
  Item& placed = *item;
  itemLocations.push_back({std::move(item), slot, 0});
  // Outside a floor (the roulette's background room) nothing takes turns.
  if (placed.IsTurnBased() && level) {
    // The callback holds a bare pointer, so the subscription must end before the item is
    // destroyed; RemoveItem unsubscribes for that reason.
    Item* turnItem = &placed;
    itemLocations.back().turnToken = services.game.SubscribeLevelTurn([turnItem] { TakeTurnStep(*turnItem); });
  }
  placed.Init(this);
  return placed;
}

// Puts an item into a random slot that no item of the same layer occupies, and returns false when
// there is none. Blocking by other layers is not considered here.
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
  const int32_t pick = services.random.Range(0, static_cast<int32_t>(free.size()));
  Item& item = CreateItem(templ, free[static_cast<size_t>(pick)], false);
  item.SetPutByPlayer(true);
  // CreateItem has already called Init once; this second call lets the item see the put-by-player
  // mark.
  item.Init(this);
  // The hero is already inside, so PlayerEnter of the room will not run for this item and it is
  // told directly.
  if (roomPlayer) item.PlayerEnter(UserFor(*roomPlayer));
  return true;
}

bool Room::PlaceItem(const std::string& templateName) {
  const LevelTemplates* catalog = LevelTemplates::Instance();
  const auto* itemTemplate = catalog ? catalog->ItemTemplateNamed(templateName) : nullptr;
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

// The item is moved to removedItems instead of being destroyed, since the request may come from
// one of its own methods; FlushRemovedItems destroys it later. Lever pointers in the connections
// are cleared first so that none is left pointing at it.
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

bool Room::GenerateEnemy(int32_t levelNumber, bool showSpawn) {
  platform::Random& random = services.random;
  const int32_t a = random.Range(0, 100);
  // The roll is 0 to 99, so a probability of 30 passes for 0 to 29 and a probability of 0 never
  // does.
  if (templ->enemyProbability.GetValue(levelNumber) <= static_cast<float>(a)) return false;
  const LevelTemplates* catalog = LevelTemplates::Instance();
  if (!catalog) return false;
  const auto candidates = catalog->EnemyTemplatesOn(levelNumber);
  float weights = 0.0f;
  for (const auto* enemy : candidates) weights += enemy->levelProbabilityModifiers.GetValue(levelNumber);
  // Weighted pick as in GenerateLayer, but with fractions: for weights 2 and 3 and x = 4, the
  // first is passed, x becomes 2 and the second is taken. With no candidates nothing is picked and
  // the room stays without an enemy.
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
  auto enemy = std::make_unique<Enemy>(services.characters, picked, std::make_unique<EnemyInventory>());
  Enemy& spawned = *enemy;
  shopkeeper.reset();
  AdoptEnemy(std::move(enemy));
  const Direction facing = random.Range(0, 2) == 1 ? Direction::Right : Direction::Left;
  spawned.Init(this, facing, true);
  if (showSpawn) spawned.characterVisuals.ShowSpawn();
  // Entering comes after Init because it makes the enemy the room's occupant, tells the items and,
  // in a chapel, kills it at once.
  EnemyEnter(spawned);
  return true;
}

// Without a catalog or a shop template the error is logged and the room gets no shopkeeper.
void Room::SpawnShopkeeper(int32_t levelNumber) {
  const LevelTemplates* catalog = LevelTemplates::Instance();
  if (!catalog || !catalog->ShopTemplate()) {
    spdlog::error("Room {}: no shopkeeper template", location.ToString());
    return;
  }
  SetShopkeeper(std::make_unique<Shopkeeper>(*catalog->ShopTemplate(), services.cards));
  const Direction facing = services.random.Range(0, 2) == 1 ? Direction::Right : Direction::Left;
  shopkeeper->Init(location, facing, levelNumber, true);
}

}  // namespace cryptmoor
