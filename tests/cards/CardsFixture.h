/*
 * Gives card and item tests a world they can set up and read back. The code under test calls the
 * virtual methods of FakeGame, FakeRoom and FakeUser, which answer from public fields a test sets
 * beforehand and note calls in counters and lists it checks afterwards. CardsTest joins the three,
 * owns the definitions its helpers make, and installs its own spawner as the global one so that
 * card definitions can be looked up. Time and random numbers are under the test's control too:
 * delayed work waits for the clock to be stepped, and the generator starts from a fixed seed.
 */
#pragma once
// Small stand-ins for what cards and items act on: a game that records what it is asked, a character, a
// room, and hand-made definitions. Each test makes its own fixture, so nothing leaks between tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cards/ActiveItem.h"
#include "cards/CardGame.h"
#include "cards/CardInfo.h"
#include "cards/CardStatistics.h"
#include "cards/ConsumableCardInfo.h"
#include "cards/EquipmentCardInfo.h"
#include "cards/Item.h"
#include "cards/ItemRoom.h"
#include "cards/ItemTemplate.h"
#include "cards/ItemUser.h"
#include "cards/LootTableInfo.h"
#include "cards/PlayerInventory.h"
#include "cards/RoomCardInfo.h"
#include "cards/Spawner.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/TimeServices.h"
#include "ui/ModalDialogDetails.h"

namespace cryptmoor::test {

struct RecordedLine {
  std::optional<ConsoleType> console;  // none: every active console
  ConsoleMessage message;
};

class RecordingStatistics : public CardStatistics {
 public:
  void OnBoughtCardInShop(const CardInfo& card, int32_t price) override { bought.push_back({card.id, price}); }
  void OnFoodConsumed() override { ++meals; }
  // Adds the number of cards in the call, so one chest of six raises the total by 6, not by 1.
  void OnPickUpItems(const std::vector<const CardInfo*>& cards, int32_t) override { pickedUp += cards.size(); }
  void OnGetGoldFromChest(int32_t gold) override { chestGold += gold; }
  void OnGatherPlant() override { ++harvests; }
  void OnGainSP(int32_t points) override { skillPoints += points; }
  void OnLitRoom() override { ++litRooms; }

  std::vector<std::pair<std::string, int32_t>> bought;
  int meals = 0;
  size_t pickedUp = 0;
  int32_t chestGold = 0;
  int harvests = 0;
  int32_t skillPoints = 0;
  int litRooms = 0;
};

class FakeUser;

class FakeGame : public CardGame {
 public:
  explicit FakeGame(platform::Random& random) : CardGame(random) {}
  int32_t CurrentLevelNumber() const override { return levelNumber; }
  int32_t MaxLevel() const override { return maxLevel; }
  int32_t TurnNumber() const override { return turn; }
  bool IsBattleActive() const override { return battle; }
  ItemUser* ActivePlayer() const override;
  // Null when a test switches statistics off, for running callers in a game that keeps none.
  CardStatistics* Statistics() const override { return withStatistics ? &statistics : nullptr; }

  void RevealLevel(bool) override { ++reveals; }
  bool InstallLadder() override { return ladderPossible; }
  void TeleportToRandomRoom(ItemUser&) override { ++teleports; }
  void TrySleep() override { ++sleeps; }
  void Victory() override { ++victories; }
  void PreviousLevel() override { ++previousLevels; }
  void OpenFloorEnd() override { ++floorEnds; }
  void OnPassageUnlocked(LeverPassage&) override { ++unlockedPassages; }
  // The type needs its namespace here because this method has the same name and hides it inside
  // the class.
  void TutorialEvent(cryptmoor::TutorialEvent event) override { tutorial.push_back(event); }
  // Kept in a set, so unlocking the same id twice looks the same as once.
  void UnlockAchievement(const std::string& id) override { achievements.insert(id); }
  void PlaySound(const std::string& id) override { sounds.push_back(id); }
  // The duration is dropped; tests can check the text, type and console of a line but not how long
  // it stays.
  void WriteConsole(ConsoleType type, const ConsoleMessage& message, float) override {
    lines.push_back({type, message});
  }
  void WriteConsole(const ConsoleMessage& message, float) override { lines.push_back({std::nullopt, message}); }
  void ShowDialog(const ModalDialogDetails& details) override { dialogs.push_back(details); }
  // Settings count as off until a test inserts them.
  bool IsSettingActive(SettingType type) const override { return settingsOn.count(type) > 0; }
  void UpdateScreen(ScreenType type) override { screenUpdates.push_back(type); }
  void HidePopups(ScreenType) override { ++popupsHidden; }

  // Compares the message key, not translated text, so the tests do not depend on the wording of a
  // language.
  bool HasLine(const std::string& key) const {
    for (const auto& line : lines) {
      if (line.message.message == key) return true;
    }
    return false;
  }
  // Returns the oldest line with this key, or null. Clear `lines` before looking for a later line
  // with the same key. The pointer leads into the vector, so another console write or a clear can
  // make it dangle.
  const RecordedLine* FindLine(const std::string& key) const {
    for (const auto& line : lines) {
      if (line.message.message == key) return &line;
    }
    return nullptr;
  }

  // Not owned, and null until someone sets it; the fixture does so for its own game, but a game
  // made inside a test must be given a player by hand.
  FakeUser* player = nullptr;
  int32_t levelNumber = 1;
  int32_t maxLevel = 5;
  int32_t turn = 0;
  bool battle = false;
  bool withStatistics = true;
  bool ladderPossible = false;
  // Mutable because Statistics() is const yet hands out a pointer through which callers change the
  // counts.
  mutable RecordingStatistics statistics;
  int reveals = 0, teleports = 0, sleeps = 0, victories = 0, previousLevels = 0, floorEnds = 0, unlockedPassages = 0,
      popupsHidden = 0;
  std::vector<cryptmoor::TutorialEvent> tutorial;
  std::set<std::string> achievements;
  std::vector<std::string> sounds;
  std::vector<RecordedLine> lines;
  std::vector<ModalDialogDetails> dialogs;
  std::set<SettingType> settingsOn;
  std::vector<ScreenType> screenUpdates;
};

class FakeRoom : public ItemRoom {
 public:
  RoomType Type() const override { return type; }
  // Light is a count, so a room is lit from the first torch on and stays lit as more are added.
  bool IsLighten() const override { return lightLevel > 0; }
  bool HasHolyPower() const override { return holyPower; }
  bool HasEnemy() const override { return enemy; }
  // A holder kind without an entry has no free place, so a fresh room refuses anything that asks
  // for one until the test fills in `freeSlots`.
  int32_t FreeSlots(ItemHolderType holderType) const override {
    auto it = freeSlots.find(holderType);
    return it == freeSlots.end() ? 0 : it->second;
  }
  // Always succeeds and does not lower `freeSlots`; checking for a place is left to the caller.
  // Only "torch" raises the light, which lets a second torch find the room already lit.
  bool PlaceItem(const std::string& templateName) override {
    placed.push_back(templateName);
    if (templateName == "torch") ++lightLevel;
    return true;
  }
  // Notes the address only. The item stays with its owner, so a test can still inspect it after it
  // was removed.
  void RemoveItem(Item& item) override { removed.push_back(&item); }
  void UpdateStatuses() override { ++statusUpdates; }
  void UnlockVisionAround(bool) override {}

  RoomType type = RoomType::Corridor;
  int32_t lightLevel = 0;
  bool holyPower = false;
  bool enemy = false;
  std::map<ItemHolderType, int32_t> freeSlots;
  std::vector<std::string> placed;
  std::vector<Item*> removed;
  int statusUpdates = 0;
};

class FakeUser : public ItemUser {
 public:
  // The inventory gets a pointer back to this user, so the two must stay together for as long as
  // the inventory is in use.
  explicit FakeUser(CardGame& game, bool player = true) : isPlayer(player), inventory(this, game) {}

  bool IsPlayer() const override { return isPlayer; }
  std::string NameLanguageKey() const override { return isPlayer ? "HERO" : "GOBLIN"; }
  ItemRoom* LocationRoom() const override { return room; }
  float Health() const override { return health; }
  // Clamped to 0..maxHealth: with the default maximum, setting 130 leaves 100 and setting -5
  // leaves 0.
  void SetHealth(float value) override { health = std::clamp(value, 0.0f, maxHealth); }
  float MaxHealth() const override { return maxHealth; }
  float Evasion() const override { return evasion; }
  float Capacity() const override { return capacity; }
  bool HasSkill(SkillType type) const override { return skills.count(type) > 0; }
  bool HasStatus(StatusType type) const override { return statuses.count(type) > 0; }
  void AddStatus(StatusType type) override { statuses.insert(type); }
  void RemoveStatus(StatusType type) override { statuses.erase(type); }
  void ResetActiveSkillCooldowns() override { cooldownsReset = true; }
  bool IsMovementLocked() const override { return movementLocked; }
  void SetMovementLocked(bool value) override { movementLocked = value; }
  float Hunger() const override { return hunger; }
  // Clamped to 0..100. Eating raises the value, so 50 and a meal of 20 give 70.
  void SetHunger(float value) override { hunger = std::clamp(value, 0.0f, 100.0f); }
  int32_t SkillPoints() const override { return skillPoints; }
  void SetSkillPoints(int32_t value) override { skillPoints = value; }
  // Other characters report no inventory although the member exists for them too, so callers must
  // cope with null.
  PlayerInventory* Inventory() override { return isPlayer ? &inventory : nullptr; }
  // The walk takes no time: the item is used within this call, and `walks` tells a test that the
  // use came through here.
  void MoveAnimation(ActiveItem& item) override {
    ++walks;
    item.Use();
  }
  void ShowItem(const CardInfo& card, bool, float seconds) override { shown.push_back({card.id, seconds}); }
  void ShowTakeDamage() override { ++damageShown; }
  void ShowText(const std::string& text, bool) override { texts.push_back(text); }
  void PlaySound(const std::string& id) override { sounds.push_back(id); }

  bool isPlayer;
  FakeRoom* room = nullptr;
  // Health and hunger start halfway, leaving room for a change in either direction before the
  // clamps cut in.
  float health = 50.0f;
  float maxHealth = 100.0f;
  float evasion = 0.0f;
  float capacity = 5.0f;
  float hunger = 50.0f;
  int32_t skillPoints = 0;
  bool movementLocked = false;
  bool cooldownsReset = false;
  int walks = 0;
  int damageShown = 0;
  std::set<SkillType> skills;
  std::set<StatusType> statuses;
  std::vector<std::pair<std::string, float>> shown;
  std::vector<std::string> texts;
  std::vector<std::string> sounds;
  // Declared last, so the other fields are already set when it is constructed with `this`, and
  // still exist when it is destroyed.
  PlayerInventory inventory;
};

// Defined down here because turning a FakeUser pointer into an ItemUser pointer needs the complete
// class, which FakeGame sees only as a forward declaration.
inline ItemUser* FakeGame::ActivePlayer() const {
  return player;
}

// Makes the next draw of the generator return `value` (any 23-bit value): with x, y and z at 0 the next
// word is w ^ (w >> 19), so w is chosen to undo that.
inline void SetNextDraw(platform::Random& random, uint32_t value) {
  // This works because a 23-bit value shifted right by 19 leaves at most four bits, and mixing
  // those into the low end does not disturb the top four. For 0x7FFFFF the shift gives 0xF and w
  // becomes 0x7FFFF0; the generator then computes 0x7FFFF0 ^ 0xF = 0x7FFFFF again. A wider value
  // would not come back unchanged.
  random.SetState({0, 0, 0, value ^ (value >> 19)});
}
// The next float draw in [0, sum] lands on `fraction` of the range (as closely as 23 bits allow).
inline void SetNextFraction(platform::Random& random, double fraction) {
  // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 4194304 and 1.0 gives
  // 8388607, the largest 23-bit value. Keep `fraction` within 0 to 1; slightly above 1 the mask
  // wraps the result round to 0.
  SetNextDraw(random, static_cast<uint32_t>(fraction * 8388607.0 + 0.5) & 0x7FFFFFu);
}

// Hand-made definitions and a catalogue over them, installed for the life of the fixture.
struct CardsTest : ::testing::Test {
  CardsTest() {
    platform::Localization localization;
    // Holds only the texts that tests compare in translated form; other messages are checked by
    // key.
    localization.AddLanguage("en", {{"CARD_TITLE_SWORD", "Sword"},
                                    {"CARD_TITLE_TORCH", "Torch"},
                                    {"CARD_TITLE_HEALINGPOISON", "Healing potion"},
                                    {"HERO", "Hero"},
                                    {"MESSAGE_FOUND", "You found"},
                                    {"CARDS", "Cards"},
                                    {"GOLD", "₴"},
                                    {"CONTINUE", "Continue"},
                                    {"MISS", "Miss"}});
    localization.SetCurrentLanguage("en");
    platform::SetGlobalLocalization(std::move(localization));
    // A fixed seed makes each test draw the same numbers on every run, whatever ran before it.
    random.InitState(12345);
    game.player = &player;
    player.room = &room;
    // Delayed effects are queued here and happen only when a test steps `time`, so no test has to
    // wait.
    game.scheduler = &time.scheduler;
    // The spawner is global, so the former one is kept and put back by the destructor; otherwise
    // the global pointer would lead to a dead fixture.
    previousSpawner = Spawner::Instance();
    Spawner::SetInstance(&spawner);
  }
  ~CardsTest() override { Spawner::SetInstance(previousSpawner); }

  // Makes a definition, keeps it alive in `equipment` and lists it in the spawner. The returned
  // reference may be changed afterwards, and it stays valid as more are added, because the vector
  // moves only the owning pointers.
  EquipmentCardInfo& Equipment(const std::string& id, EquipmentType type, bool durable = false, float wear = 0.1f,
                               int32_t recycle = 10) {
    auto info = std::make_unique<EquipmentCardInfo>();
    info->id = id;
    info->equipmentType = type;
    info->isDurable = durable;
    info->durabilityDamagePerUse = wear;
    info->recyclePrice = recycle;
    info->image = "cards/" + id;
    // Taken before the move, since `info` is null afterwards.
    EquipmentCardInfo& ref = *info;
    equipment.push_back(std::move(info));
    spawner.equipmentCards.push_back(&ref);
    return ref;
  }
  // Stackable by default; pass false to keep each copy a separate entry. The use sound is derived
  // from the id, so "torch" gives "torchSound".
  ConsumableCardInfo& Consumable(const std::string& id, ConsumableType type, bool stackable = true,
                                 int32_t stackSize = 5, int32_t recycle = 3) {
    auto info = std::make_unique<ConsumableCardInfo>();
    info->id = id;
    info->consumableType = type;
    info->isStackable = stackable;
    info->stackSize = stackSize;
    info->recyclePrice = recycle;
    info->useSound = id + "Sound";
    info->image = "cards/" + id;
    ConsumableCardInfo& ref = *info;
    consumables.push_back(std::move(info));
    spawner.consumableCards.push_back(&ref);
    return ref;
  }
  RoomCardInfo& RoomCard(const std::string& id, RoomType type, int32_t recycle = 6) {
    auto info = std::make_unique<RoomCardInfo>();
    info->id = id;
    info->roomType = type;
    info->isStackable = true;
    info->stackSize = 5;
    info->recyclePrice = recycle;
    RoomCardInfo& ref = *info;
    rooms.push_back(std::move(info));
    spawner.roomCards.push_back(&ref);
    return ref;
  }
  // Builds a weighted table. Cards and nested tables are held by plain pointer, so they must
  // outlive this one. Tables, like templates, are not entered in the spawner and have to be handed
  // on by reference.
  LootTableInfo& Table(const std::string& id, std::vector<std::pair<const CardInfo*, float>> cards,
                       std::vector<std::pair<const LootTableInfo*, float>> nested = {}) {
    auto table = std::make_unique<LootTableInfo>();
    table->id = id;
    for (auto [card, weight] : cards) {
      CardWeight entry;
      entry.card = card;
      entry.weight = weight;
      table->cards.push_back(entry);
    }
    for (auto [inner, weight] : nested) {
      LootWeight entry;
      entry.loot = inner;
      entry.weight = weight;
      table->lootTables.push_back(entry);
    }
    tables.push_back(std::move(table));
    return *tables.back();
  }
  // The template's only sprite is its own name, so an item made from "exit" shows "exit" until a
  // test sets other images.
  ItemTemplate& Template(const std::string& name, ItemKind kind) {
    auto templ = std::make_unique<ItemTemplate>();
    templ->name = name;
    templ->kind = kind;
    templ->sprites = {name};
    templates.push_back(std::move(templ));
    return *templates.back();
  }

  platform::TimeServices time;  // outlives everything that schedules on it
  platform::Random random;      // the run's generator
  // Members are built in this order: the generator before the game that takes it, and the game
  // before the player whose inventory needs it. Moving them would hand out references to objects
  // not yet constructed.
  FakeGame game{random};
  FakeRoom room;
  FakeUser player{game};
  Spawner spawner;
  Spawner* previousSpawner = nullptr;
  std::vector<std::unique_ptr<EquipmentCardInfo>> equipment;
  std::vector<std::unique_ptr<ConsumableCardInfo>> consumables;
  std::vector<std::unique_ptr<RoomCardInfo>> rooms;
  std::vector<std::unique_ptr<LootTableInfo>> tables;
  std::vector<std::unique_ptr<ItemTemplate>> templates;
};

}  // namespace cryptmoor::test
