/*
 * Supplies what the character and battle code expects around it, so that a test can run it without
 * the real game. The definitions fill a spawner, the fixture installs that spawner as the global
 * instance and wires clock, effects and stats into the game, and the makers then place a hero or
 * an enemy in a room. Calls that would reach console, screen, sound or statistics end up in public
 * fields, which tests read afterwards. Time moves only when a test steps it, and the generator
 * starts from a fixed seed, so results repeat. Teardown removes the global spawner again, because
 * it belongs to the fixture.
 */
#pragma once
// A small world for character and battle tests: fake clock, a recording game, a handful of definitions
// with round numbers, an inventory stand-in and a row of rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "cards/ConsumableCardInfo.h"
#include "cards/Spawner.h"
#include "characters/Arena.h"
#include "characters/AttackSkillInfo.h"
#include "characters/BattleManager.h"
#include "characters/CharacterGame.h"
#include "characters/CharacterInventory.h"
#include "characters/Enemy.h"
#include "characters/EnemyTemplate.h"
#include "characters/IStatsSink.h"
#include "characters/PassiveSkillInfo.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "characters/RoarSkillInfo.h"
#include "characters/StatusInfo.h"
#include "core/timing/DissolveEffects.h"
#include "platform/Random.h"
#include "platform/TimeServices.h"
#include "ui/ModalDialogDetails.h"

namespace cryptmoor::testing {

struct ConsoleLine {
  ConsoleType console;
  ConsoleMessage message;
  float delay;
};

class RecordingGame : public CharacterGame {
 public:
  explicit RecordingGame(platform::Random& random) : CharacterGame(random) {}
  void WriteConsole(ConsoleType type, const ConsoleMessage& message, float delay) override {
    console.push_back({type, message, delay});
  }
  void ClearConsole(ConsoleType type) override { cleared.push_back(type); }
  void ShowDialog(const ModalDialogDetails& details) override { dialogs.push_back(details); }
  bool IsSettingActive(SettingType type) const override {
    // A setting that a test has not put in the map counts as off.
    auto it = settings.find(type);
    return it != settings.end() && it->second;
  }
  void UpdateScreen(ScreenType) override {}
  void SetScreen(ScreenType type) override { currentScreen = type; }
  bool IsScreenShowing(ScreenType type) const override { return currentScreen == type; }
  void PlaySound(const std::string& id) override { sounds.push_back(id); }
  void GameOver() override { ++gameOvers; }
  void Resurrect(Player& player) override {
    ++resurrections;
    // Without a room set by the test, the call is only counted and the player stays where it is.
    if (resurrectRoom) player.Move(resurrectRoom, true);
  }
  bool UseConsumable(Card& card, Character& user) override {
    // Only the two ids below have an effect; any other card is merely recorded. The card is not
    // removed from its inventory, which is left to the caller, and the use is reported as
    // successful every time.
    used.push_back(card.Info().id);
    if (card.Info().id == "healingpoison") user.SetHealth(user.Health() + 20.0f);
    if (card.Info().id == "bandage") user.RemoveStatus(StatusType::Bleeding);
    return true;
  }
  void TutorialEvent(cryptmoor::TutorialEvent event) override { tutorial.push_back(event); }

  int Count(const std::string& key) const {
    return static_cast<int>(std::count_if(console.begin(), console.end(),
                                          [&](const ConsoleLine& l) { return l.message.message == key; }));
  }
  const ConsoleLine* Find(const std::string& key) const {
    // Returns the earliest match. The pointer leads into the console vector, so it is good only
    // until another line is written or the console is cleared.
    for (const auto& line : console) {
      if (line.message.message == key) return &line;
    }
    return nullptr;
  }

  std::vector<ConsoleLine> console;
  std::vector<ConsoleType> cleared;
  std::vector<ModalDialogDetails> dialogs;
  std::vector<std::string> sounds;
  std::vector<std::string> used;
  std::vector<cryptmoor::TutorialEvent> tutorial;
  std::map<SettingType, bool> settings;
  int gameOvers = 0;
  int resurrections = 0;
  CharacterRoom* resurrectRoom = nullptr;
};

class CountingStats : public IStatsSink {
 public:
  void OnTurnMade(const Player&) override { ++turns; }
  void OnEnterBattle() override { ++battles; }
  void OnExitBattle() override { ++exits; }
  // The parameter hides the field of the same name, hence the explicit this.
  void OnGetGoldFromEnemy(int32_t gold) override { this->gold += gold; }
  void OnKilledEnemy(const Enemy&) override { ++kills; }
  void OnRetreatFromBattle() override { ++retreats; }
  int turns = 0, battles = 0, exits = 0, gold = 0, kills = 0, retreats = 0;
};

// Money, a card list of real cards and a flat list of equipment modifiers folded as one stage.
class FakeInventory : public CharacterInventory {
 public:
  explicit FakeInventory(const Spawner& spawner) : spawner(&spawner) {}

  float GetEquipmentBonus(float value, StatType type) const override {
    // Returns the bonus alone, not the value with the bonus. A multiplier acts on the value plus
    // what was added before it, so list order matters: for 10 with +5 then x1.2 the sum is 5 + 15
    // * 0.2 = 8, while x1.2 then +5 gives 2 + 5 = 7.
    float sum = 0.0f;
    for (const StatModifier& m : equipment) {
      if (m.statType != type) continue;
      sum += m.isMultiplier ? (value + sum) * (m.value - 1.0f) : m.value;
    }
    return sum;
  }
  bool IsEquipped(const std::string& id) const override {
    return std::find(equippedIds.begin(), equippedIds.end(), id) != equippedIds.end();
  }
  bool DamageEquipment(EquipmentType type, float modifier) override {
    // Wear is only noted, and false is returned each time, so equipment in this inventory does not
    // change.
    wear.emplace_back(type, modifier);
    return false;
  }
  void EquipNew(const std::string& id, float) override { equippedIds.push_back(id); }
  int32_t Money() const override { return money; }
  void GiveMoney(int32_t value) override { money += value; }
  void AddCard(const std::string& id) override {
    // An unknown id adds nothing. Equal ids are not stacked: two bandages are two entries, which
    // lets tests count uses by the size of the list.
    if (CardInfo* info = spawner->GetCardInfo(id)) cards.push_back(std::make_unique<Card>(*info, 1.0f));
  }
  Card* GetCard(const std::string& id) const override {
    for (const auto& c : cards) {
      if (c->Info().id == id) return c.get();
    }
    return nullptr;
  }
  void RemoveCard(Card& card) override {
    // Compares addresses, not ids, so only this one of several equal cards goes. The card is
    // destroyed here, and the caller's reference must not be used afterwards.
    cards.erase(std::remove_if(cards.begin(), cards.end(), [&](const auto& c) { return c.get() == &card; }),
                cards.end());
  }
  int32_t InventoryValue() const override { return 0; }
  std::shared_ptr<InventoryData> GetState() const override { return record; }
  void SetState(std::shared_ptr<InventoryData> r) override {
    // The record must not be null, since its money is read at once. Money is all that is restored;
    // cards and equipment stay as they are. GetState hands out this same record, not a copy.
    record = std::move(r);
    money = record->money;
  }
  // Changes to money reach the record only here, so it has to be called before the record is
  // saved.
  void CreateSnapshot() override { record->money = money; }

  const Spawner* spawner;
  int32_t money = 0;
  std::vector<std::unique_ptr<Card>> cards;
  std::vector<std::string> equippedIds;
  std::vector<StatModifier> equipment;
  std::vector<std::pair<EquipmentType, float>> wear;
  std::shared_ptr<InventoryData> record = std::make_shared<InventoryData>();
};

// Definitions with round numbers: every active skill succeeds unless its chance says otherwise.
struct Definitions {
  Definitions() {
    AddStatus("needrest", StatusType::NeedRest, false, 3, 3, true, false, true, false);
    AddStatus("tired", StatusType::Tired, true, 0, 0, true, true, false, false);
    AddStatus("stunned", StatusType::Stunned, false, 1, 1, false, true, false, true).battlePerformDelay = 0.5f;
    AddStatus("bleeding", StatusType::Bleeding, false, 2, 3, true, true, true, true).battlePerformDelay = 0.5f;
    AddStatus("badvision", StatusType::BadVision, true, 0, 0, true, true, false, false);
    AddStatus("blessed", StatusType::Blessed, true, 0, 0, true, true, false, false);
    AddStatus("starvation", StatusType::Starvation, true, 0, 0, true, false, false, false);
    AddStatus("energized", StatusType::Energized, false, 4, 4, true, false, true, false);
    AddStatus("hangover", StatusType::Hangover, false, 5, 5, true, true, true, false);

    auto attack = std::make_unique<AttackSkillInfo>();
    attack->isAffectedByEvasion = true;
    attack->isAffectedByWeaponAccuracy = true;
    attack->skillLevels = {Level(0, 100.0f)};
    Active(std::move(attack), "attack", SkillType::Attack);
    auto retreat = std::make_unique<ActiveSkillInfo>();
    retreat->skillLevels = {Level(2, 100.0f), Level(2, 100.0f)};
    // Roar needs the retreat definition, but ownership is about to move into the list. Moving a
    // unique_ptr leaves the object where it is, so the raw pointer stays good.
    const ActiveSkillInfo* retreatInfo = retreat.get();
    Active(std::move(retreat), "retreat", SkillType::Retreat);
    auto roar = std::make_unique<RoarSkillInfo>();
    roar->retreatSkillInfo = retreatInfo;
    roar->skillLevels = {Level(3, 100.0f), Level(3, 100.0f)};
    Active(std::move(roar), "roar", SkillType::Roar);
    for (auto [id, type] :
         {std::pair{"switch", SkillType::Switch}, {"punch", SkillType::Punch}, {"bleed", SkillType::Bleed}}) {
      auto info = std::make_unique<ActiveSkillInfo>();
      info->skillLevels = {Level(2, 100.0f), Level(2, 100.0f)};
      Active(std::move(info), id, type);
    }
    for (auto [id, type] : {std::pair{"fast", SkillType::Fast},
                            {"undead", SkillType::Undead},
                            {"lightweight", SkillType::Lightweight},
                            {"nightvision", SkillType::NightVision}}) {
      // Passive skills have no perform or wait time, so they are added directly instead of through
      // Active.
      auto info = std::make_unique<PassiveSkillInfo>();
      info->id = id;
      info->type = type;
      info->skillLevels = {SkillLevel{}};
      skills.push_back(std::move(info));
    }
    // The spawner gets raw pointers, so this runs after all statuses and skills have been added;
    // later additions would not be found through it.
    for (const auto& s : statuses) spawner.statusesInfo.push_back(s.get());
    for (const auto& s : skills) spawner.skillsInfo.push_back(s.get());
    for (const char* id : {"healingpoison", "bandage"}) {
      auto card = std::make_unique<ConsumableCardInfo>();
      card->id = id;
      card->usedInBattle = true;
      spawner.consumableCards.push_back(card.get());
      cards.push_back(std::move(card));
    }
  }

  static SkillLevel Level(int32_t coolDown, float chance) {
    SkillLevel level;
    level.coolDown = coolDown;
    level.successChance = chance;
    return level;
  }

  // The four flags say where a status applies and where its duration runs down, first level and
  // then battle. Stunned, with false, 1, 1, false, true, false, true, is temporary, lasts one
  // turn, and exists and decays only in battle. Permanent statuses are given 0 for both durations.
  StatusInfo& AddStatus(const std::string& id, StatusType type, bool permanent, int32_t minDuration,
                        int32_t maxDuration, bool forLevel, bool forBattle, bool decayInLevel, bool decayInBattle) {
    auto info = std::make_unique<StatusInfo>();
    info->id = id;
    info->type = type;
    info->isPermanent = permanent;
    info->minDuration = minDuration;
    info->maxDuration = maxDuration;
    info->forLevel = forLevel;
    info->forBattle = forBattle;
    info->decayInLevel = decayInLevel;
    info->decayInBattle = decayInBattle;
    statuses.push_back(std::move(info));
    // The object lives on the heap, so the reference outlasts growth of the list and callers can
    // set further fields, such as the perform delay.
    return *statuses.back();
  }

  void Active(std::unique_ptr<ActiveSkillInfo> info, const std::string& id, SkillType type) {
    info->id = id;
    info->type = type;
    // Half a second each for every active skill, which the time limits in the battle tests build
    // on.
    info->performTime = 0.5f;
    info->waitTime = 0.5f;
    skills.push_back(std::move(info));
  }

  StatusInfo& Status(StatusType type) {
    for (auto& s : statuses) {
      if (s->type == type) return *s;
    }
    // A missing definition is a mistake in the test, so it fails loudly instead of returning
    // something unusable.
    throw std::logic_error("no status");
  }
  SkillInfo& Skill(SkillType type) {
    for (auto& s : skills) {
      if (s->type == type) return *s;
    }
    throw std::logic_error("no skill");
  }

  // These lists own what the spawner points to. The spawner is declared last and so destroyed
  // first, before its pointers lose their targets.
  std::vector<std::unique_ptr<StatusInfo>> statuses;
  std::vector<std::unique_ptr<SkillInfo>> skills;
  std::vector<std::unique_ptr<ConsumableCardInfo>> cards;
  Spawner spawner;
};

class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    random.InitState(12345);
    // Must be set before any character is made, and the instance is shared by the whole process,
    // hence the reset in TearDown.
    Spawner::SetInstance(&defs.spawner);
    game.scheduler = &time.scheduler;
    game.tweens = &time.tweens;
    game.dissolve = &dissolve;
    game.stats = &stats;
    arena = Arena::Row(4, RoomType::Corridor);
    heroTemplate.name = "hero";
    heroTemplate.nameLanguageKey = "hero";
    heroTemplate.maxHealth = 100.0f;
    heroTemplate.damage = 10.0f;
    heroTemplate.learnedSkills = {LearnedSkill(SkillType::Attack), LearnedSkill(SkillType::Retreat)};
    enemyTemplate.name = "rat";
    enemyTemplate.nameLanguageKey = "rat";
    enemyTemplate.maxHealth = 50.0f;
    enemyTemplate.damage = 5.0f;
    enemyTemplate.goldReward = 10.0f;
    enemyTemplate.experienceReward = 3.0f;
    enemyTemplate.learnedSkills = {LearnedSkill(SkillType::Attack)};
  }
  void TearDown() override { Spawner::SetInstance(nullptr); }

  // The row has four rooms, so x runs from 0 to 3. Fighters start in room 1 by default, which
  // leaves a room on either side to retreat to.
  ArenaRoom* RoomAt(int x) const { return arena->Room(Cell(x, 0)); }

  // A hero in room `x`, facing so that the room behind it is on the left.
  std::unique_ptr<Player> MakePlayer(HeroType hero = HeroType::Catgirl, int x = 1) {
    heroTemplate.heroType = hero;
    auto inventory = std::make_unique<FakeInventory>(defs.spawner);
    // Taken before ownership moves into the player, and good only while that player lives. A later
    // call points it at the newer player's inventory.
    playerInventory = inventory.get();
    auto player = std::make_unique<Player>(game, &heroTemplate, std::move(inventory));
    player->Init(RoomAt(x), Direction::Left, true);
    game.activePlayer = player.get();
    return player;
  }

  std::unique_ptr<Enemy> MakeEnemy(int x = 1, std::vector<LearnedSkill> skills = {}) {
    // The template is shared by all enemies of a test and its list is rebuilt on each call, so
    // extra skills from an earlier call do not carry over. Each call also redirects enemyInventory
    // to the newest enemy.
    enemyTemplate.learnedSkills = {LearnedSkill(SkillType::Attack)};
    for (const auto& s : skills) enemyTemplate.learnedSkills.push_back(s);
    auto inventory = std::make_unique<FakeInventory>(defs.spawner);
    enemyInventory = inventory.get();
    auto enemy = std::make_unique<Enemy>(game, &enemyTemplate, std::move(inventory));
    enemy->Init(RoomAt(x), Direction::Right, true);
    enemy->ResetActiveSkills();
    return enemy;
  }

  // Declaration order matters: the dissolve effects take the scheduler and the game takes the
  // generator, so both sources are constructed first and destroyed last.
  platform::TimeServices time;
  DissolveEffects dissolve{time.scheduler};
  platform::Random random;  // the run's generator
  RecordingGame game{random};
  CountingStats stats;
  Definitions defs;
  std::unique_ptr<Arena> arena;
  PlayerTemplate heroTemplate;
  EnemyTemplate enemyTemplate;
  FakeInventory* playerInventory = nullptr;
  FakeInventory* enemyInventory = nullptr;
};

}  // namespace cryptmoor::testing
