// Rooms with real characters: taps, walks, vision, darkness, the chapel's holy power, the prison's spawns,
// enemies handed from room to room, records of a room's enemy and the order of the end-of-turn rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "cards/CardGame.h"
#include "cards/EnemyInventory.h"
#include "cards/ShopkeeperTemplate.h"
#include "cards/TorchAction.h"
#include "characters/CharacterGame.h"
#include "cards/CharacterItemUser.h"
#include "characters/Enemy.h"
#include "characters/PassiveSkillInfo.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "characters/StatusInfo.h"
#include "core/EnumNames.h"
#include "level/AStarPathfinding.h"
#include "level/LevelGame.h"
#include "platform/Random.h"
#include "platform/TimeServices.h"

namespace cryptmoor {
namespace {

// Keeps what rooms and cards send to the card view in plain lists, so a test can compare a whole
// list and notice an extra or missing call as well as a wrong one. Nothing here empties the lists;
// they grow until the fixture goes.
class RecordingCardGame : public CardGame {
 public:
  using CardGame::CardGame;
  void WriteConsole(ConsoleType type, const ConsoleMessage& message, float) override {
    console.push_back({type, message});
  }
  void PlaySound(const std::string& id) override { sounds.push_back(id); }
  void UnlockAchievement(const std::string& id) override { achievements.push_back(id); }
  // Every setting but the move animation reads as off, whatever animate holds.
  bool IsSettingActive(SettingType type) const override { return type == SettingType::MoveAnimation && animate; }

  struct Line {
    ConsoleType console;
    ConsoleMessage message;
  };
  std::vector<Line> console;
  std::vector<std::string> sounds;
  std::vector<std::string> achievements;
  bool animate = false;
};

// Selecting a room and starting a battle are cut down to a record, so a tap can be judged by its
// decision alone. Turn subscriptions and path finding still run real code, because the tests
// depend on their results.
class RecordingLevelGame : public LevelGame {
 public:
  LevelTurnEvent::Token SubscribeLevelTurn(std::function<void()> callback) override {
    // Numbers count up from 0 in the order of subscribing, and the wrapper holds its own copy, so
    // calls shows both who ran and in what order. The base class's token is handed back unchanged,
    // so giving it up ends the wrapped callback too.
    const int id = subscriptions++;
    return LevelGame::SubscribeLevelTurn([this, id, callback] {
      // The number is noted before the callback runs, so a callback that sets off further ones
      // would still be listed ahead of them.
      calls.push_back(id);
      callback();
    });
  }
  void SelectRoom(Room& room) override { selected.push_back(&room); }
  void StartBattle(Player&, Character& character) override { battles.push_back(&character); }
  std::optional<std::vector<Cell>> GetOptimalPath(Room& target) override {
    // With no hero, or a hero whose location is not a Room, the start is null and goes to FindPath
    // like that.
    const Room* from = hero ? dynamic_cast<const Room*>(hero->LocationRoom()) : nullptr;
    return AStarPathfinding().FindPath(from, &target, false);
  }
  void OnEnemyKilledByChapel(const Enemy&) override { ++chapelKills; }

  int subscriptions = 0;
  std::vector<int> calls;
  std::vector<Room*> selected;
  std::vector<Character*> battles;
  int chapelKills = 0;
};

// Order matters in every test here: add to set, call Install, put rooms into level, then place
// characters. A test that loops over cases builds a new level for each case and drops the hero
// first, because the hero stands in a room of the old one.
class Occupancy : public ::testing::Test {
 protected:
  Occupancy() {
    // Darkness gives and removes this status by its type, while the record test reads it back by
    // its id, so both have to be filled in.
    auto badVision = std::make_unique<StatusInfo>();
    badVision->id = "badvision";
    badVision->type = StatusType::BadVision;
    badVision->isPermanent = true;
    badVision->forLevel = true;
    badVision->forBattle = true;
    set.statusesInfo.push_back(std::move(badVision));
    for (SkillType type : {SkillType::NightVision, SkillType::DeepVision, SkillType::Discoverer}) {
      auto skill = std::make_unique<PassiveSkillInfo>();
      skill->id = std::string(EnumName(type));
      skill->type = type;
      skill->skillLevels = {SkillLevel{}};
      set.skillsInfo.push_back(std::move(skill));
    }
    test::AddItem(set, "torch", ItemHolderType::Wall).isLight = true;
    EnemyTemplate& ghoul = test::AddEnemy(set, "ghoul", 1.0f);
    ghoul.nameLanguageKey = "ghoul";
    // The chapel test expects this reward of 3 back as the text "3" in its console line.
    ghoul.experienceReward = 3.0f;
    ghoulTemplate = &ghoul;
    heroTemplate.name = "hero";
    heroTemplate.maxHealth = 100.0f;
    // Both views share one scheduler, so a single StepSeconds call moves everything that waits on
    // either of them.
    cards.scheduler = &time.scheduler;
    characters.scheduler = &time.scheduler;
    characters.tweens = &time.tweens;
    // A fixed seed makes each run repeat the same draws.
    random.InitState(2024);
  }

  // Ownership of the content moves to the catalog, so this can be called once per test, and before
  // rooms are made from it. The reference set is not changed by the move.
  void Install() { catalog = std::make_unique<CatalogScope>(std::move(content)); }

  // A row of visible corridors joined by two-way passages.
  void Row(int32_t length) {
    // All rooms come before the first passage, since a passage names the cells at both of its
    // ends. Row(4) gives cells 0 to 3 and three passages; a length of 1 gives one room and no
    // passage.
    for (int32_t x = 0; x < length; ++x) test::Put(*level, {x, 0});
    for (int32_t x = 0; x + 1 < length; ++x) level->GenerateConnection({x, 0}, {x + 1, 0}, {.isBilateral = true});
  }

  Player& PlaceHero(Room* room, std::vector<SkillType> skills = {}, HeroType heroType = HeroType::Warrior) {
    heroTemplate.heroType = heroType;
    // The template is shared by all heroes of a test, so skills left from an earlier case have to
    // go before the new ones are added.
    heroTemplate.learnedSkills.clear();
    for (SkillType skill : skills) heroTemplate.learnedSkills.emplace_back(skill);
    hero = std::make_unique<Player>(characters, &heroTemplate);
    // The level game learns of the hero before Init puts it into the room, so path finding or
    // anything else that asks for the hero during entry gets the new one.
    levelGame.hero = hero.get();
    if (room) hero->Init(room, Direction::Left, true);
    return *hero;
  }

  Enemy& PlaceEnemy(Room* room, Direction facing = Direction::Right) {
    auto enemy = std::make_unique<Enemy>(characters, ghoulTemplate, std::make_unique<EnemyInventory>());
    // The reference is taken before the pointer moves into the room, which owns the enemy from
    // then on. It stays usable while some room still owns that enemy, also after the enemy has
    // walked into another room.
    Enemy& placed = *enemy;
    room->AdoptEnemy(std::move(enemy));
    placed.Init(room, facing, true);
    return placed;
  }

  Room* HeroRoom() const { return dynamic_cast<Room*>(hero->LocationRoom()); }

  std::unique_ptr<ContentSet> content = test::PlainContent();
  // Bound to the object that content holds, so it must stay declared after content: members are
  // initialised in the order of their declaration.
  ContentSet& set = *content;
  const EnemyTemplate* ghoulTemplate = nullptr;
  PlayerTemplate heroTemplate;
  LevelDescription description = test::Description(4, 4);

  // The floors' services: recording stand-ins of the game's three views, one generator.
  FloorServices Services() { return {levelGame, cards, characters, random}; }

  platform::TimeServices time;
  platform::Random random;
  RecordingCardGame cards{random};
  CharacterGame characters{random};
  RecordingLevelGame levelGame;
  std::unique_ptr<CatalogScope> catalog;
  std::unique_ptr<Player> hero;
  // Declared last because its initialiser calls Services(), which needs the views and the
  // generator to exist. It is therefore also destroyed first, ahead of the hero, the catalog and
  // the views that its rooms use.
  std::unique_ptr<Level> level = test::EmptyLevel(Services(), description);
};

TEST_F(Occupancy, TappingAHiddenRoomSelectsItOnlyNextToTheHeroUnlessDiscoverer) {
  struct Case {
    Cell tapped;
    bool discoverer;
    bool selected;
  };
  Install();
  // The hero stands at x 0. Cell 1 is next to it and can be selected without the skill; cell 2 is
  // two steps away and can be selected only with Discoverer.
  for (const Case c : {Case{{1, 0}, false, true}, Case{{2, 0}, false, false}, Case{{2, 0}, true, true}}) {
    level = test::EmptyLevel(Services(), description);
    Room* start = test::Put(*level, {0, 0});
    test::Put(*level, {1, 0}, RoomType::Unknown);
    test::Put(*level, {2, 0}, RoomType::Unknown);
    level->GenerateConnection({0, 0}, {1, 0}, {.isBilateral = true});
    level->GenerateConnection({1, 0}, {2, 0}, {.isBilateral = true});
    PlaceHero(start, c.discoverer ? std::vector{SkillType::Discoverer} : std::vector<SkillType>{});
    // Entering the start room must not count as a selection, and the pointers of the previous case
    // belong to a level that is gone.
    levelGame.selected.clear();
    EXPECT_TRUE(level->GetRoom(1, 0)->actionBarShown);
    EXPECT_TRUE(level->GetRoom(1, 0)->unknownLookActive);
    EXPECT_EQ(level->GetRoom(2, 0)->actionBarShown, c.discoverer);

    Room* tapped = level->GetRoom(c.tapped);
    tapped->OnTap();
    EXPECT_EQ(levelGame.selected, c.selected ? std::vector<Room*>{tapped} : std::vector<Room*>{})
        << c.tapped.ToString() << " discoverer " << c.discoverer;
    // The recorder stores a selection without acting on it, so a tap on a hidden room must leave
    // the hero where it was.
    EXPECT_EQ(HeroRoom(), start);
    hero.reset();
    level.reset();
  }
}

TEST_F(Occupancy, WalkStopsBeforeAnEnemyAndTheNextTapStartsTheBattle) {
  Install();
  // Animated and plain walks take different timing but must end in the same rooms.
  for (const bool animated : {false, true}) {
    level = test::EmptyLevel(Services(), description);
    Row(4);
    cards.animate = animated;
    PlaceHero(level->GetRoom(0, 0));
    Enemy& enemy = PlaceEnemy(level->GetRoom(3, 0));
    levelGame.battles.clear();

    // The enemy is three rooms away, so this tap walks through cells 1 and 2 and stops there. The
    // walk flag is already up when OnTap returns, before any time has passed.
    level->GetRoom(3, 0)->OnTap();
    EXPECT_TRUE(levelGame.IsPlayingMoveAnimation()) << "animated " << animated;
    time.StepSeconds(5.0);
    EXPECT_EQ(HeroRoom(), level->GetRoom(2, 0)) << "animated " << animated;
    EXPECT_TRUE(levelGame.battles.empty());
    EXPECT_FALSE(levelGame.IsPlayingMoveAnimation());

    // From the neighbouring cell the same tap now enters the enemy's room, and the battle starts
    // exactly once.
    level->GetRoom(3, 0)->OnTap();
    time.StepSeconds(2.0);
    EXPECT_EQ(HeroRoom(), level->GetRoom(3, 0)) << "animated " << animated;
    EXPECT_EQ(levelGame.battles, std::vector<Character*>{&enemy});
    hero.reset();
    level.reset();
  }
}

TEST_F(Occupancy, ClearingTheWalkFlagEndsTheWalkAfterItsCurrentStep) {
  Install();
  Row(4);
  PlaceHero(level->GetRoom(0, 0));
  level->GetRoom(3, 0)->OnTap();
  ASSERT_EQ(HeroRoom(), level->GetRoom(1, 0)) << "the first step is taken at once";
  // The flag is what keeps the walk going: it is looked at between steps, so the step to cell 1
  // stands and those to cells 2 and 3 are dropped.
  levelGame.SetPlayingMoveAnimation(false);
  time.StepSeconds(3.0);
  EXPECT_EQ(HeroRoom(), level->GetRoom(1, 0));
  EXPECT_FALSE(level->GetRoom(3, 0)->IsWalking());
}

TEST_F(Occupancy, HeroAndRoomCharacterNeverShareASide) {
  struct Case {
    Cell from;
    Direction enemyFacing;
    Direction heroAfter, enemyAfter;
  };
  Install();
  // A hero coming from the left or right takes the side it came from and the enemy gives way: from
  // (0,1) the hero takes Left and an enemy on Left is pushed to Right, while one already on Right
  // stays. From (1,2), neither left nor right of the middle, the enemy keeps its side and the hero
  // takes the other.
  for (const Case c : {Case{{0, 1}, Direction::Left, Direction::Left, Direction::Right},
                       Case{{2, 1}, Direction::Right, Direction::Right, Direction::Left},
                       Case{{1, 2}, Direction::Left, Direction::Right, Direction::Left},
                       Case{{0, 1}, Direction::Right, Direction::Left, Direction::Right}}) {
    level = test::EmptyLevel(Services(), description);
    Room* middle = test::Put(*level, {1, 1});
    for (Cell side : {Cell(0, 1), Cell(2, 1), Cell(1, 2)}) {
      test::Put(*level, side);
      level->GenerateConnection(side, {1, 1}, {.isBilateral = true});
    }
    Player& player = PlaceHero(level->GetRoom(c.from));
    Enemy& enemy = PlaceEnemy(middle, c.enemyFacing);
    ASSERT_TRUE(player.TryMove(middle, true));
    EXPECT_EQ(player.RoomOrientation(), c.heroAfter) << "from " << c.from.ToString();
    EXPECT_EQ(enemy.RoomOrientation(), c.enemyAfter) << "from " << c.from.ToString();

    // Switching swaps the two sides, so each character is now expected where the other one stood.
    middle->SwitchCharacters();
    EXPECT_EQ(player.RoomOrientation(), c.enemyAfter);
    EXPECT_EQ(enemy.RoomOrientation(), c.heroAfter);
    hero.reset();
  }
}

TEST_F(Occupancy, DarkRoomGivesBadVisionAndATorchTakesItAway) {
  Install();
  Room* lit = test::Put(*level, {0, 0});
  lit->LightUp();
  Room* dark = test::Put(*level, {1, 0});
  level->GenerateConnection({0, 0}, {1, 0}, {.isBilateral = true});
  Player& player = PlaceHero(lit);
  Enemy& enemy = PlaceEnemy(dark);
  // Standing in the lit room is the starting point, so the status found after the move can come
  // only from the dark room.
  EXPECT_FALSE(player.HasStatus(StatusType::BadVision));

  ASSERT_TRUE(player.TryMove(dark, true));
  EXPECT_TRUE(player.HasStatus(StatusType::BadVision));
  EXPECT_TRUE(enemy.HasStatus(StatusType::BadVision));
  EXPECT_TRUE(dark->heroLook.grayscale);

  // The torch acts through this wrapper around the player. Lighting the room has to update both
  // occupants at once, without either of them entering it again.
  CharacterItemUser user(player);
  ASSERT_TRUE(TorchAction().Execute(user, cards));
  EXPECT_TRUE(dark->IsLighten());
  EXPECT_FALSE(player.HasStatus(StatusType::BadVision));
  EXPECT_FALSE(enemy.HasStatus(StatusType::BadVision));
  EXPECT_FALSE(dark->heroLook.grayscale);
}

TEST_F(Occupancy, NightVisionKeepsTheHeroSeeingInTheDark) {
  Install();
  Room* dark = test::Put(*level, {0, 0});
  Player& player = PlaceHero(dark, {SkillType::NightVision});
  // The status is put on by hand first, so the check shows that UpdateStatuses takes it away from
  // a hero with night vision and does not merely refrain from adding it.
  player.AddStatus(StatusType::BadVision);
  dark->UpdateStatuses();
  EXPECT_FALSE(player.HasStatus(StatusType::BadVision));
}

TEST_F(Occupancy, EnemyWalkingIntoAChapelDiesThereWithTheChapelLine) {
  set.shopKeeperTemplate = std::make_unique<ShopkeeperTemplate>();
  set.shopKeeperTemplate->name = "keeper";
  Install();
  Room* corridor = test::Put(*level, {0, 0});
  Room* chapel = test::Put(*level, {1, 0}, RoomType::Chapel);
  Room* shop = test::Put(*level, {0, 1}, RoomType::Shop);
  shop->SpawnShopkeeper(1);
  level->GenerateConnection({0, 0}, {1, 0}, {.isBilateral = true});
  level->GenerateConnection({0, 0}, {0, 1}, {.isBilateral = true});
  Enemy& enemy = PlaceEnemy(corridor);

  // The refused move leaves the enemy in the corridor, from where the next move starts.
  EXPECT_FALSE(enemy.TryMove(shop, true)) << "the shopkeeper keeps enemies out";
  ASSERT_NE(shop->RoomShopkeeper(), nullptr);

  // The move counts as done although the enemy dies on arrival: the chapel takes ownership first
  // and its holy power kills afterwards. That is why RoomEnemy still returns the body while
  // HasEnemy already says no, and why the reference enemy can still be read below.
  ASSERT_TRUE(enemy.TryMove(chapel, true));
  EXPECT_EQ(corridor->Occupant(), nullptr);
  EXPECT_EQ(chapel->RoomEnemy(), &enemy) << "the enemy now belongs to the chapel";
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_FALSE(chapel->HasEnemy());
  EXPECT_EQ(levelGame.chapelKills, 1);
  EXPECT_EQ(cards.sounds, std::vector<std::string>{Room::HOLY_POWER_SOUND});
  ASSERT_EQ(cards.console.size(), 1u);
  const auto& line = cards.console[0];
  EXPECT_EQ(line.console, ConsoleType::Level);
  EXPECT_EQ(line.message.message, "CONSOLE_MESSAGE_ENEMY_IS_KILLED_BY_CHAPEL");
  EXPECT_EQ(line.message.args, (std::vector<std::string>{enemy.LocalizedName(), "3"}));
  EXPECT_EQ(line.message.type, ConsoleMessageType::Regular);

  // Until this call the dead enemy still belongs to the chapel. After it and the flush the
  // reference enemy must not be used any more, and a new snapshot carries no character, so a dead
  // enemy does not come back with a saved game.
  chapel->DestroyCharacter();
  EXPECT_FALSE(chapel->HasCharacter());
  level->FlushDestroyed();
  chapel->CreateSnapshot();
  EXPECT_EQ(chapel->GetState()->character, nullptr);
}

TEST_F(Occupancy, ChapelBlessesOnlyVisibleRoomsBehindOpenPassages) {
  Install();
  Room* chapel = test::Put(*level, {1, 0}, RoomType::Chapel);
  chapel->isRevealedWithCard = true;
  Room* open = test::Put(*level, {0, 0});
  Room* unseen = test::Put(*level, {2, 0}, RoomType::Corridor, false);
  Room* locked = test::Put(*level, {1, 1});
  // Each neighbour differs in one thing: the first is visible and open, the second is open but not
  // visible, the third is visible but behind a lock. Failing either condition is enough to keep
  // the power out.
  level->GenerateConnection({1, 0}, {0, 0}, {.isBilateral = true});
  level->GenerateConnection({1, 0}, {2, 0}, {.isBilateral = true});
  level->GenerateConnection({1, 0}, {1, 1}, {.isBilateral = true, .isLocked = true});
  Enemy& inOpen = PlaceEnemy(open);
  Enemy& inUnseen = PlaceEnemy(unseen);
  Enemy& inLocked = PlaceEnemy(locked);

  chapel->OnChapelTurn();
  EXPECT_TRUE(chapel->HasHolyPower());
  EXPECT_TRUE(open->HasHolyPower());
  EXPECT_TRUE(open->holyLightShown);
  EXPECT_TRUE(inOpen.IsDead());
  EXPECT_FALSE(unseen->HasHolyPower());
  EXPECT_FALSE(inUnseen.IsDead());
  EXPECT_FALSE(locked->HasHolyPower());
  EXPECT_FALSE(inLocked.IsDead());
  // One turn that blesses two rooms reports the achievement once, and the single enemy reached
  // counts as one kill.
  EXPECT_EQ(cards.achievements, std::vector<std::string>{Room::HOLY_POWER_ACHIEVEMENT});
  EXPECT_EQ(levelGame.chapelKills, 1);
}

TEST_F(Occupancy, PrisonSpawnsOnlyWithoutAChapelNear) {
  struct Case {
    HeroType heroType;
    bool chapelBehindLockedDoor;  // else diagonal, without any connection
    bool spawns;
  };
  // A chance of 100 takes the room's own enemy chance out of play, which leaves the draw made on
  // each turn.
  test::RoomTemplateOf(set, RoomType::Prison).enemyProbability.defaultValue = 100.0f;
  Install();
  // A chapel next door stops the prison even through a locked door, while a diagonal one without a
  // passage does not. The last two cases share one map, so the monk alone makes the difference
  // there. With one chance in five per turn, a hundred empty turns in a row have odds of 0.8 to
  // the power of 100, about 2 in 10 billion.
  for (const Case c : {Case{HeroType::Warrior, true, false}, Case{HeroType::Warrior, false, true},
                       Case{HeroType::Monk, false, false}}) {
    level = test::EmptyLevel(Services(), description);
    Room* prison = test::Put(*level, {1, 1}, RoomType::Prison);
    if (c.chapelBehindLockedDoor) {
      test::Put(*level, {2, 1}, RoomType::Chapel);
      level->GenerateConnection({1, 1}, {2, 1}, {.isBilateral = true, .isLocked = true});
    } else {
      test::Put(*level, {2, 2}, RoomType::Chapel);
    }
    PlaceHero(test::Put(*level, {3, 3}), {}, c.heroType);
    // One turn in five spawns when nothing stops it; a hundred turns leave no doubt.
    for (int turn = 0; turn < 100 && !prison->HasEnemy(); ++turn) prison->OnPrisonTurn();
    EXPECT_EQ(prison->HasEnemy(), c.spawns)
        << "monk " << (c.heroType == HeroType::Monk) << " locked " << c.chapelBehindLockedDoor;
    hero.reset();
  }
}

TEST_F(Occupancy, DeepVisionSeesTwoStepsAhead) {
  Install();
  for (const bool deep : {false, true}) {
    level = test::EmptyLevel(Services(), description);
    Row(4);
    // Row makes visible rooms, so they are hidden again before the hero enters; whatever is
    // visible afterwards was uncovered by that entry.
    for (Room* room : level->AllRooms()) room->SetVisible(false);
    PlaceHero(level->GetRoom(0, 0), deep ? std::vector{SkillType::DeepVision} : std::vector<SkillType>{});
    EXPECT_TRUE(level->GetRoom(1, 0)->IsVisible()) << "deep " << deep;
    EXPECT_EQ(level->GetRoom(2, 0)->IsVisible(), deep);
    EXPECT_FALSE(level->GetRoom(3, 0)->IsVisible()) << "deep " << deep;
    hero.reset();
  }
}

TEST_F(Occupancy, RestoringARoomWithAnEnemyWritesTheSameRecordBack) {
  test::RoomTemplateOf(set, RoomType::Prison).enemyProbability.defaultValue = 100.0f;
  Install();
  Room* original = level->GenerateRoom(RoomType::Prison, {2, 3}, {.generateEnemy = true});
  ASSERT_TRUE(original->HasEnemy());
  Enemy& enemy = *original->RoomEnemy();
  // Health and status are changed from the fresh state, so a restore that merely built a new enemy
  // from its template would be noticed.
  enemy.SetHealth(4.0f);
  enemy.AddStatus(StatusType::BadVision);
  original->CreateSnapshot();
  const auto* written = dynamic_cast<const EnemyData*>(original->GetState()->character.get());
  ASSERT_NE(written, nullptr);
  const EnemyData before = *written;
  // Copying the room's record copies just the pointer to its character, so the enemy gets a record
  // of its own and the restored room does not share that object with the original.
  auto saved = std::make_shared<RoomData>(*original->GetState());
  saved->character = std::make_shared<EnemyData>(before);

  auto other = test::EmptyLevel(Services(), description);
  // No enemy is asked for here, so the one found after SetState must come from the record.
  Room* restored = other->GenerateRoom(RoomType::Prison, {2, 3}, {});
  restored->SetState(saved);
  ASSERT_TRUE(restored->HasEnemy());
  EXPECT_EQ(restored->RoomEnemy()->LocationRoom(), restored);
  restored->CreateSnapshot();
  const auto* again = dynamic_cast<const EnemyData*>(restored->GetState()->character.get());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->templateName, before.templateName);
  EXPECT_EQ(again->currentRoomLocation, before.currentRoomLocation);
  EXPECT_EQ(again->previousRoomLocation, before.previousRoomLocation);
  EXPECT_EQ(again->roomOrientation, before.roomOrientation);
  EXPECT_EQ(again->health, 4.0f);
  EXPECT_EQ(again->maxHealth, before.maxHealth);
  EXPECT_EQ(again->damage, before.damage);
  // Exactly one status: restoring must neither lose it nor add a second one, though the room is a
  // prison without any light item.
  ASSERT_EQ(again->statuses.size(), 1u);
  EXPECT_EQ(again->statuses[0]->id, "badvision");
  ASSERT_NE(again->inventory, nullptr);
}

TEST_F(Occupancy, EndOfTurnRulesRunInCreationOrderAndLeaveWithTheirRoom) {
  ItemTemplate& portal = test::AddItem(set, "portal", ItemHolderType::EntireRoom,
                                       {test::Probability(RoomType::Corridor, 1, 1, 0)}, ItemKind::Portal);
  portal.enabledSprite = "on";
  portal.disabledSprite = "off";
  Install();
  // Creation order is prison, corridor, chapel, at x 1, 0 and 2. Running the rules by position
  // would give 1, 0, 2 instead of the expected 0, 1, 2.
  Room* prison = level->GenerateRoom(RoomType::Prison, {1, 0}, {});
  Room* garden = level->GenerateRoom(RoomType::Corridor, {0, 0}, {.generateItems = true});
  level->GenerateRoom(RoomType::Chapel, {2, 0}, {});
  ASSERT_EQ(levelGame.subscriptions, 3) << "prison, the corridor's portal, chapel";

  levelGame.turnEvent.Invoke();
  EXPECT_EQ(levelGame.calls, (std::vector<int>{0, 1, 2}));

  // The prison's rule goes with the room, and the corridor put in its place is made without items,
  // so it brings no portal and no new subscription. Removing the garden's portal ends number 1 in
  // the same way.
  level->ReplaceRoom(RoomType::Corridor, prison, {.makeVisible = true});
  garden->RemoveItem(*garden->Items().at(0).item);
  levelGame.calls.clear();
  levelGame.turnEvent.Invoke();
  // Both rules are already silent here, before FlushDestroyed has run, so a replaced room or
  // removed item does not act during the turn in which it leaves.
  EXPECT_EQ(levelGame.calls, std::vector<int>{2});
  level->FlushDestroyed();
}

}  // namespace
}  // namespace cryptmoor
