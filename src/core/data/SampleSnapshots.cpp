/*
 * Builds snapshots from literals and arithmetic on indexes, with no clock or random draw, so equal
 * arguments give equal content. Small helpers make cards, statuses, characters, floors and
 * consoles; Run joins them into a saved game, and Records reuses the hero for its entries. Each
 * call creates new objects, so changing one result leaves the others as they were.
 */
#include "core/data/SampleSnapshots.h"

#include <string>

#include "core/data/EnemyData.h"
#include "core/data/PlayerInventoryData.h"
#include "core/data/ShopInventoryData.h"
#include "core/data/ShopkeeperData.h"

namespace cryptmoor {

namespace {

// Every floor has 5 * 4 = 20 rooms, the number the header promises. Floor places its shop at index
// 9, so a grid of fewer than 10 rooms would have none.
constexpr int32_t WIDTH = 5;
constexpr int32_t HEIGHT = 4;

std::shared_ptr<CardData> Card(std::string id, float durability, int32_t quantity) {
  auto card = std::make_shared<CardData>();
  card->id = std::move(id);
  card->durability = durability;
  card->quantity = quantity;
  return card;
}

std::shared_ptr<StatusData> Status(std::string id, int32_t duration) {
  auto status = std::make_shared<StatusData>();
  status->id = std::move(id);
  status->currentDuration = duration;
  return status;
}

// Sets the fields that hero, monsters and shopkeeper share, and leaves statuses to the caller. The
// maximum is 5.5 above the given health, so the hero has 42.5 of 48.
void FillCharacter(CharacterData& c, std::string templateName, Cell at, float health) {
  c.templateName = std::move(templateName);
  c.currentRoomLocation = at;
  c.previousRoomLocation = Cell::None;
  c.roomOrientation = Direction::Left;
  c.health = health;
  c.maxHealth = health + 5.5f;
  c.damage = 3.25f;
  c.evasion = 10.0f;
  c.accuracy = 85.0f;
  c.critMultiplier = 1.5f;
  c.critChance = 7.5f;
  c.defence = 1.0f;
}

// The floor changes only the money: floor 3 gives 250 + 3 * 10 = 280.
std::shared_ptr<PlayerData> Hero(int32_t floor) {
  auto player = std::make_shared<PlayerData>();
  FillCharacter(*player, "Warrior", {2, 1}, 42.5f);
  // Must follow FillCharacter, which sets the previous cell to Cell::None; the hero has come from
  // the neighbouring cell.
  player->previousRoomLocation = {1, 1};
  player->statuses = {Status("hangover", 3), Status("bleeding", 2)};
  player->experience = 133.75f;
  player->level = 4;
  player->luck = 12.0f;
  player->capacity = 6.0f;
  player->hunger = 71.25f;
  player->skillPoints = 2;
  player->learnedSkills = {std::make_shared<LearnedSkill>(SkillType::Attack, 1),
                           std::make_shared<LearnedSkill>(SkillType::Punch, 2),
                           std::make_shared<LearnedSkill>(SkillType::Fortune, 1)};
  // One entry per learned skill in the same order, so the 3 belongs to Punch; a change to the
  // skill list needs one here too.
  player->learnedSkillsCooldown = {0, 3, 0};
  auto inventory = std::make_shared<PlayerInventoryData>();
  inventory->money = 250 + floor * 10;
  inventory->cards = {Card("healingpoison", 1.0f, 2), Card("bandage", 1.0f, 3), Card("torch", 0.5f, 1),
                      Card("roomcard_treasury", 1.0f, 1)};
  inventory->weapon = Card("trainingsword", 0.75f, 1);
  inventory->armor = Card("leatherarmor", 0.9f, 1);
  inventory->ring1 = Card("visionring", 1.0f, 1);
  inventory->ring2 = Card("luckring", 1.0f, 1);
  inventory->backpack = Card("smallbackpack", 1.0f, 1);
  inventory->utility = Card("pickaxe", 0.4f, 1);
  player->inventory = inventory;
  player->specialRolls = 1.0f;
  player->maxRolls = 3.0f;
  player->bonusCardsLuck = 0.25f;
  player->lastSleepTurn = 57;
  return player;
}

// Health and loot grow with the floor: on floor 2 a monster has 10 health of 15.5 and carries 30
// money.
std::shared_ptr<CharacterData> Monster(Cell at, int32_t floor) {
  auto enemy = std::make_shared<EnemyData>();
  FillCharacter(*enemy, "skeleton", at, 8.0f + static_cast<float>(floor));
  enemy->statuses = {Status("stunned", 1)};
  auto loot = std::make_shared<InventoryData>();
  loot->money = 15 * floor;
  loot->cards = {Card("berries", 1.0f, 2)};
  enemy->inventory = loot;
  return enemy;
}

std::shared_ptr<CharacterData> Shopkeeper(Cell at, int32_t floor) {
  auto keeper = std::make_shared<ShopkeeperData>();
  FillCharacter(*keeper, "shopkeeper", at, 100.0f);
  auto stock = std::make_shared<ShopInventoryData>();
  stock->money = 400 * floor;
  stock->cards = {Card("healingpoison", 1.0f, 4), Card("bandage", 1.0f, 5), Card("ironsword", 1.0f, 1)};
  stock->levelNum = floor;
  stock->shopTable = std::make_shared<ShopTable>();
  const char* ids[] = {"bandage", "healingpoison", "ironsword", "torch", "map"};
  // The bound must match the length of ids. The buy modifier falls from 1.2 to 1.0 and the sell
  // modifier rises from 0.8 to 1.08, so every row differs in both.
  for (int i = 0; i < 5; ++i) {
    auto item = std::make_shared<ShopItem>();
    item->id = ids[i];
    item->shopBuyModifier = 1.2f - 0.05f * static_cast<float>(i);
    item->shopSellModifier = 0.8f + 0.07f * static_cast<float>(i);
    stock->shopTable->items.push_back(item);
  }
  keeper->inventory = stock;
  return keeper;
}

std::shared_ptr<LevelData> Floor(int32_t number) {
  auto level = std::make_shared<LevelData>();
  level->number = number;
  level->startCell = {0, 0};
  level->exitCell = {WIDTH - 1, HEIGHT - 1};
  static const RoomType TYPES[] = {RoomType::Corridor,  RoomType::Treasury, RoomType::Bedroom, RoomType::Chapel,
                                   RoomType::Stockpile, RoomType::Library,  RoomType::Cave,    RoomType::Kitchen};
  int32_t index = 0;
  // With x outside and y inside, rooms get the order LevelData expects, and index equals x * 4 +
  // y: cell {2, 1} is index 9.
  for (int32_t x = 0; x < WIDTH; ++x) {
    for (int32_t y = 0; y < HEIGHT; ++y, ++index) {
      auto room = std::make_shared<RoomData>();
      room->location = {x, y};
      // Hides indexes 2, 5, 8, 11, 14 and 17. Together with the Unknown rooms at 3, 7, 11, 15 and
      // 19 this leaves 10 of 20 discovered, so GetLevelDiscoveredSize gives 0.5.
      room->isVisible = index % 3 != 2;
      room->type = index % 4 == 3 ? RoomType::Unknown : TYPES[index % 8];
      room->isRevealedWithCard = index == 5;
      room->isInverted = index % 2 == 1;
      room->spriteNum = index % 3;
      // Unknown rooms get no items; the others get a chest in slot 0 and a plant in slot 1.
      if (room->type != RoomType::Unknown) {
        for (int32_t i = 0; i < 2; ++i) {
          auto item = std::make_shared<ItemData>();
          item->templateName = i == 0 ? "chest" : "plant";
          item->orderInLayer = i;
          item->isUsed = index % 5 == 0;
          item->spriteNum = i;
          item->spawnTurnNum = number * 10 + index;
          // Holds for the plants of rooms 0 and 14; room 7 also fits the pattern but is Unknown
          // and has no items.
          item->putByPlayer = i == 1 && index % 7 == 0;
          room->items.push_back(item);
        }
      }
      // The shop type is set after the items, so this room keeps its chest and plant. Monsters
      // stand at indexes 4, 10 and 16, which never meet the shop, as 9 % 6 is 3.
      if (index == 9) {
        room->type = RoomType::Shop;
        room->character = Shopkeeper(room->location, number);
      } else if (index % 6 == 4) {
        room->character = Monster(room->location, number);
      }
      level->rooms.push_back(room);
    }
  }
  for (int32_t x = 0; x < WIDTH; ++x) {
    for (int32_t y = 0; y < HEIGHT; ++y) {
      // The last column has no right neighbour, which leaves 4 * 4 = 16 passages, each a single
      // record that serves both directions.
      if (x + 1 < WIDTH) {
        auto c = std::make_shared<ConnectionData>();
        c->from = {x, y};
        c->to = {x + 1, y};
        c->isBilateral = true;
        c->isVisible = (x + y) % 2 == 0;
        level->connections.push_back(c);
      }
      // Only columns 0, 2 and 4 get passages along y, 3 each, so a floor has 16 + 9 = 25
      // connections. In each such column the first is locked and the last is a block.
      if (y + 1 < HEIGHT && x % 2 == 0) {
        auto c = std::make_shared<ConnectionData>();
        c->from = {x, y};
        c->to = {x, y + 1};
        c->isLockable = true;
        c->isLocked = y == 0;
        c->isBlock = y == 2;
        level->connections.push_back(c);
      }
    }
  }
  return level;
}

std::shared_ptr<UIData> Consoles() {
  auto ui = std::make_shared<UIData>();
  ui->consoleMessages.resize(2);
  for (auto& row : ui->consoleMessages) {
    // Three lines, one for each of the tones used, then two nulls for empty places. The messages
    // are made inside the loop, so the two consoles do not share them.
    row = {std::make_shared<ConsoleMessage>("CONSOLE_MESSAGE_FLOOR_UP"),
           std::make_shared<ConsoleMessage>("CONSOLE_MESSAGE_GOLD_FOUND", std::vector<std::string>{"25"},
                                            ConsoleMessageType::Positive),
           std::make_shared<ConsoleMessage>("CONSOLE_MESSAGE_DAMAGE", std::vector<std::string>{"Skeleton", "4"},
                                            ConsoleMessageType::Negative),
           nullptr, nullptr};
  }
  return ui;
}

}  // namespace

std::shared_ptr<EventsData> SampleSnapshots::Statistics() {
  auto e = EventsData::Create(HeroType::Warrior, Difficulty::Regular, false, 123456789);
  e->finalScore = 21;
  e->totalPickedItemsValue = 480;
  e->goldFromEnemies = 95;
  e->goldFromChests = 310;
  e->heroValuePerLevel = {100, 240, 415};
  e->valueGatheredPerLevel = {0, 180, 320};
  e->maxFloorReached = 3;
  e->turnsMade = 212;
  e->turnsMadeTired = 14;
  e->turnsMadeStarving = 3;
  e->currentLevelNum = 3;
  e->hadRestNum = 2;
  e->roomsMined = 1;
  e->plantsGathered = 4;
  e->foodConsumed = 6;
  e->gainedSP = 2;
  e->timesDescended = 1;
  e->goldSpentInShopPerItemType["Consumable"] = 60;
  e->goldSpentInShopPerItemType["Equipment"] = 150;
  e->enemiesKilledInBattle = 9;
  e->enemiesKilledByChapel = 1;
  e->retreatFromBattleNum = 2;
  e->roarsOnEnemyNum = 1;
  // Each position describes one target across the three arrays: position 1 has 30 attacks, 24 hits
  // and 95 damage. Hits must not exceed attacks.
  e->totalAttacks = {12, 30, 5};
  e->succesfullHits = {6, 24, 2};
  e->hitsDamage = {40, 95, 7};
  // The weapon turns add up to turnsMade, 150 + 62 = 212; the armour total of 200 leaves 12 turns
  // without armour.
  e->turnsWithSpecificWeapon["trainingsword"] = 150;
  e->turnsWithSpecificWeapon["ironsword"] = 62;
  e->turnsWithSpecificArmor["leatherarmor"] = 200;
  e->roomsPickNumber[RoomType::Treasury] = 5.0f;
  e->roomsPickNumber[RoomType::Bedroom] = 2.0f;
  e->roomsRolledNumber[RoomType::Corridor] = 4.0f;
  e->roomsRolledNumber[RoomType::Treasury] = 3.0f;
  e->expectedRolledRoomsNumber[RoomType::Corridor] = 2.35f;
  e->expectedRolledRoomsNumber[RoomType::Treasury] = 1.4f;
  e->roomsUnlockedWithCardNumber[RoomType::Library] = 1.0f;
  e->rolledDesiredRoomNum = 3;
  e->selectedRoom = RoomType::Treasury;
  // The three chances add up to 100: 45 + 30.5 + 24.5.
  e->selectedRoomsProbability = {std::make_shared<RoomProbability>(RoomType::Corridor, 45.0f),
                                 std::make_shared<RoomProbability>(RoomType::Treasury, 30.5f),
                                 std::make_shared<RoomProbability>(RoomType::Cave, 24.5f)};
  return e;
}

std::shared_ptr<GameData> SampleSnapshots::Run(int32_t floors) {
  // Zero and negative counts become 1, so currentLevel always names a floor that exists in
  // levelsData.
  if (floors < 1) floors = 1;
  auto data = GameData::Create(Difficulty::Regular, Hero(floors), HeroType::Warrior, 123456789, false);
  // Replaces the blank record that Create made. Statistics uses the same seed, difficulty and hero
  // type, so the two parts of the snapshot agree.
  data->eventsTracker->eventsData = Statistics();
  data->currentLevel = floors;
  data->turnNumber = 40 * floors + 7;
  data->battleData = std::make_shared<BattleData>();
  data->battleData->playerTurn = true;
  for (int32_t f = 1; f <= floors; ++f) data->levelsData.push_back(Floor(f));
  data->uiData = Consoles();
  return data;
}

std::shared_ptr<RecordsData> SampleSnapshots::Records(Difficulty difficulty, int32_t entries) {
  auto records = std::make_shared<RecordsData>();
  records->difficulty = difficulty;
  for (int32_t i = 0; i < entries; ++i) {
    auto entry = std::make_shared<EventsDataContainer>();
    // Each entry is one day of 86,400 seconds older than the one before. The LL suffixes keep the
    // products in 64 bits, which a tick count needs.
    entry->date = {platform::nrbf::DateTime::UNIX_EPOCH_TICKS +
                       (1'700'000'000LL - i * 86'400LL) * platform::nrbf::DateTime::TICKS_PER_SECOND,
                   platform::nrbf::DateTimeKind::Utc};
    // Gives 10.dat, 11.dat and so on, names that IsEventsFileName accepts; the statistics files
    // themselves are not written here.
    entry->eventsDataName = std::to_string(10 + i) + ".dat";
    entry->playerData = Hero(3);
    entry->playerData->isDummy = true;
    entry->character = HeroType::Warrior;
    entry->difficulty = difficulty;
    entry->isDailyChallenge = i == 1;
    // Falls by 10 per entry, 90, 80, 70, which keeps the best entry first as RecordsData requires.
    entry->score = 90 - 10 * i;
    records->data.push_back(entry);
  }
  return records;
}

}  // namespace cryptmoor
