/*
 * Puts items through the calls they get in play and reads the effect from the fakes. An item is
 * built from a template and a game: Use applies its effect, OnClick first checks whether the
 * player may act and may send him walking, and OnLevelTurn and the enter and exit calls let it
 * react to turns and visitors. The turn number is a plain field of the game, so tests set it
 * directly instead of playing turns. The spikes act with a delay and need the clock stepped.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/BedItem.h"
#include "cards/DoorItem.h"
#include "cards/FoodItem.h"
#include "cards/ItemFactory.h"
#include "cards/LeverItem.h"
#include "cards/LibraryItem.h"
#include "cards/LootInfo.h"
#include "cards/LootItem.h"
#include "cards/PlantItem.h"
#include "cards/PortalItem.h"
#include "cards/SpikesItem.h"
#include "level/RoomConnection.h"

namespace cryptmoor::test {
namespace {

struct ItemsTest : CardsTest {
  // A container whose every entry always gives one card: `count` cards named card0, card1, ...
  LootInfo& ChestLoot(int count, int32_t goldProbability = 0) {
    auto info = std::make_unique<LootInfo>();
    Loot loot;
    for (int i = 0; i < count; ++i) {
      // Not stackable, so each card takes an entry of its own.
      auto& card = Consumable("card" + std::to_string(i), ConsumableType::Berries, false);
      LootWeight entry;
      entry.loot = &Table("table" + std::to_string(i), {{&card, 1.0f}});
      entry.weight = 100.0f;
      loot.lootProbabilities.push_back(entry);
    }
    // Equal bounds fix the amount at 10, leaving `goldProbability` to decide only whether there is
    // gold at all.
    loot.minGold = 10;
    loot.maxGold = 10;
    loot.goldProbability = goldProbability;
    // The default applies on floors without an override, so tests may ask for any floor.
    info->loot.defaultValue = loot;
    lootInfos.push_back(std::move(info));
    return *lootInfos.back();
  }
  std::vector<std::unique_ptr<LootInfo>> lootInfos;
};

TEST_F(ItemsTest, FactoryMakesTheBehaviourOfEachKind) {
  struct Case {
    ItemKind kind;
    bool active, food, lootable, turnBased;
  };
  // Plants answer yes to food and to turns as well as to being active. Portals and spikes are not
  // active: they respond to turns or to someone entering, not to a click.
  const Case cases[] = {
      {ItemKind::Item, false, false, false, false},  {ItemKind::Bed, true, false, false, false},
      {ItemKind::Door, true, false, false, false},   {ItemKind::Food, true, true, false, false},
      {ItemKind::Lever, true, false, false, false},  {ItemKind::Library, true, false, false, false},
      {ItemKind::Loot, true, false, true, false},    {ItemKind::Plant, true, true, false, true},
      {ItemKind::Portal, false, false, false, true}, {ItemKind::Spikes, false, false, false, false},
  };
  for (const Case& c : cases) {
    auto item = ItemFactory::Create(Template(std::string(ItemKindName(c.kind)), c.kind), game);
    EXPECT_EQ(item->IsActive(), c.active) << ItemKindName(c.kind);
    EXPECT_EQ(item->IsFood(), c.food) << ItemKindName(c.kind);
    EXPECT_EQ(item->IsLootable(), c.lootable) << ItemKindName(c.kind);
    EXPECT_EQ(item->IsTurnBased(), c.turnBased) << ItemKindName(c.kind);
  }
}

TEST_F(ItemsTest, AChestThatRollsSixCardsGivesTheLastFourAndTheStatisticsCountAll) {
  ItemTemplate& templ = Template("chest", ItemKind::Loot);
  templ.loot = &ChestLoot(6, 100);
  templ.onLootSound = "chestSound";
  LootItem chest(templ, game);
  chest.Use();
  // Counts what was rolled, before the cards that did not stay are left out.
  EXPECT_EQ(game.statistics.pickedUp, 6u);
  std::vector<std::string> held;
  for (const auto& card : player.inventory.cards) held.push_back(card->Info().id);
  // The survivors keep the order in which they were rolled; card0 and card1 are the ones dropped.
  EXPECT_EQ(held, (std::vector<std::string>{"card2", "card3", "card4", "card5"}));
  ASSERT_EQ(game.dialogs.size(), 1u);
  EXPECT_EQ(game.dialogs.front().contentObjects.size(), 4u);
  // The sentence is put together from separately translated words, with "Cards" in lower case
  // after "You found". A no-break space keeps the amount and its sign on one line.
  EXPECT_EQ(game.dialogs.front().question, "You found cards, <b>10\u00a0₴</b>");
  EXPECT_EQ(player.inventory.money, 10);
  EXPECT_EQ(game.statistics.chestGold, 10);
  EXPECT_TRUE(game.HasLine("CONSOLE_MESSAGE_FOUND_GOLD"));
  EXPECT_TRUE(chest.IsUsed());

  chest.Use();  // opened once only
  EXPECT_EQ(game.dialogs.size(), 1u);
  EXPECT_EQ(game.statistics.pickedUp, 6u);
}

TEST_F(ItemsTest, AnEmptyChestShowsNoDialog) {
  ItemTemplate& templ = Template("chest", ItemKind::Loot);
  // No entries and a gold probability of 0, so neither source can give anything. The chest must
  // still end up used.
  templ.loot = &ChestLoot(0, 0);
  LootItem chest(templ, game);
  chest.Use();
  EXPECT_TRUE(game.dialogs.empty());
  EXPECT_TRUE(chest.IsUsed());
}

TEST_F(ItemsTest, PlantStagesFollowTheTurnsSincePlanting) {
  ItemTemplate& templ = Template("plant", ItemKind::Plant);
  templ.plantSprites = {"seedling", "bush", "ripe"};
  // These are the lengths of the stages, not turn marks: the second stage starts after 3 turns and
  // the plant is ripe after 3 + 5 = 8.
  templ.plantGrowNumbers = {3, 5};
  // Set before the plant is made, because an item takes its spawn turn when it is constructed.
  // Starting at 10 shows that age is counted from there and not from turn 0.
  game.turn = 10;
  PlantItem plant(templ, game);
  struct Case {
    int32_t turnsAfter;
    const char* sprite;
    bool grown;
  };
  // The rows sit on both sides of each change, 2 and 3, then 7 and 8.
  const Case cases[] = {{0, "seedling", false}, {2, "seedling", false}, {3, "bush", false},
                        {7, "bush", false},     {8, "ripe", true},      {20, "ripe", true}};
  for (const Case& c : cases) {
    game.turn = 10 + c.turnsAfter;
    // The stage is worked out from the turn number, so one call after a jump from 8 to 20 turns is
    // enough.
    plant.OnLevelTurn();
    EXPECT_EQ(plant.sprite, c.sprite) << c.turnsAfter;
    EXPECT_EQ(plant.IsGrown(), c.grown) << c.turnsAfter;
  }
}

TEST_F(ItemsTest, AGrowingPlantRefusesAndAGrownOneIsHarvestedOnce) {
  auto& berries = Consumable("berries", ConsumableType::Berries);
  ItemTemplate& templ = Template("plant", ItemKind::Plant);
  templ.plantSprites = {"seedling", "ripe"};
  templ.plantGrowNumbers = {2, 2};
  templ.harvestCard = &berries;
  PlantItem plant(templ, game);
  plant.Init(&room);
  plant.SetPutByPlayer(true);
  plant.Use();
  EXPECT_TRUE(game.HasLine("CONSOLE_MESSAGE_PLANT_NOT_GROWN"));
  EXPECT_EQ(player.inventory.GetCard("berries"), nullptr);

  game.turn = 4;
  // Planted on turn 0 and ripe at 2 + 2 = 4. No turn event comes in between, so Use itself has to
  // notice that the plant has grown.
  plant.Use();
  EXPECT_TRUE(game.HasLine("CONSOLE_MESSAGE_PLANT_HARVESTED"));
  EXPECT_EQ(player.inventory.GetCard("berries")->quantity, 1);
  EXPECT_EQ(game.statistics.harvests, 1);
  // The fake room only notes the removal. The plant lives on in this test, so its state can still
  // be read below.
  EXPECT_EQ(room.removed, std::vector<Item*>{&plant});
  EXPECT_TRUE(game.achievements.count("gardener"));
  EXPECT_TRUE(plant.IsDestroyed());
  // A harvested plant must stop listening for turns, or it would go on being called after it is
  // gone.
  EXPECT_FALSE(plant.subscribedToTurns);
}

TEST_F(ItemsTest, LeverUsedTwiceLocksItsPassageAgain) {
  ItemTemplate& templ = Template("lever", ItemKind::Lever);
  templ.normalImage = "lever_up";
  templ.usedImage = "lever_down";
  templ.onUseSound = "click";
  RoomConnection passage;
  passage.SetLocked(true);
  LeverItem lever(templ, game);
  lever.Init(&passage, true);
  EXPECT_TRUE(lever.IsBinded());
  EXPECT_EQ(lever.sprite, "lever_up");

  struct Step {
    bool locked;
    const char* sprite;
    int unlocks;
  };
  // The unlock count stays at 1 in the second step: locking the passage again is not reported to
  // the game as an unlock.
  for (const Step& step : {Step{false, "lever_down", 1}, Step{true, "lever_up", 1}}) {
    lever.Use();
    EXPECT_EQ(passage.IsLocked(), step.locked);
    EXPECT_EQ(lever.sprite, step.sprite);
    EXPECT_EQ(game.unlockedPassages, step.unlocks);
  }
  EXPECT_EQ(game.sounds, (std::vector<std::string>{"click", "click"}));
}

TEST_F(ItemsTest, DoorsLeadOnOrBack) {
  ItemTemplate& down = Template("exit", ItemKind::Door);
  down.nextLevelDoor = true;
  down.usedImage = "door_open";
  ItemTemplate& up = Template("entrance", ItemKind::Door);
  up.usedImage = "door_open";

  DoorItem back(up, game);
  EXPECT_EQ(back.sprite, "door_open");  // looks used from the start
  back.Use();
  EXPECT_EQ(game.previousLevels, 1);

  DoorItem next(down, game);
  EXPECT_EQ(next.sprite, "exit");
  game.levelNumber = 2;
  next.Use();
  EXPECT_EQ(game.floorEnds, 1);
  // On the last floor the same door ends the run instead of the floor. It was already used above,
  // so a door is not spent by use.
  game.levelNumber = game.maxLevel;
  next.Use();
  EXPECT_EQ(game.victories, 1);
}

TEST_F(ItemsTest, FoodLibraryAndBedActOnTheHero) {
  ItemTemplate& foodTemplate = Template("bread", ItemKind::Food);
  foodTemplate.foodAmount = 20.0f;
  FoodItem food(foodTemplate, game);
  food.Use();
  food.Use();
  // One portion only: 50 + 20 = 70, where a second helping would have made 90.
  EXPECT_FLOAT_EQ(player.hunger, 70.0f);
  EXPECT_EQ(game.statistics.meals, 1);

  LibraryItem library(Template("books", ItemKind::Library), game);
  library.Use();
  library.Use();
  EXPECT_EQ(player.skillPoints, 2);
  // The hero's points and the recorded gain must agree.
  EXPECT_EQ(game.statistics.skillPoints, 2);

  BedItem bed(Template("bed", ItemKind::Bed), game);
  bed.Use();
  bed.Use();
  // Unlike food, a bed can be used again.
  EXPECT_EQ(game.sleeps, 2);
  EXPECT_TRUE(bed.MoveNeeded());
}

TEST_F(ItemsTest, TryUseWalksFirstOnlyWithTheLootAnimationAndNeverWhileMovementIsLocked) {
  LibraryItem library(Template("books", ItemKind::Library), game);
  // With movement locked the click is ignored altogether, so the item stays unused.
  player.movementLocked = true;
  library.OnClick();
  EXPECT_FALSE(library.IsUsed());

  player.movementLocked = false;
  game.settingsOn.insert(SettingType::LootAnimation);
  library.OnClick();
  // The fake walk ends in a Use at once, so the item is used by the time OnClick returns.
  EXPECT_TRUE(library.IsUsed());
  EXPECT_EQ(player.walks, 1);

  // A click during battle must not lead to sleep, even with the loot animation still switched on.
  game.battle = true;
  BedItem bed(Template("bed", ItemKind::Bed), game);
  bed.OnClick();
  EXPECT_EQ(game.sleeps, 0);
}

TEST_F(ItemsTest, HighlightWantsTheSettingThePlayerAndAnUnusedItem) {
  LibraryItem library(Template("books", ItemKind::Library), game);
  library.UpdateHighlight();
  EXPECT_FALSE(library.IsHighlight());
  game.settingsOn.insert(SettingType::GlowActiveItems);
  library.PlayerEnter(player);
  library.UpdateHighlight();
  EXPECT_TRUE(library.IsHighlight());
  // The highlight is added as the last material. Once the item is used, the grayscale material is
  // the only one left.
  EXPECT_EQ(library.materials.back(), Item::HIGHLIGHT_MATERIAL);
  library.Use();
  library.UpdateHighlight();
  EXPECT_FALSE(library.IsHighlight());
  EXPECT_EQ(library.materials, std::vector<std::string>{Item::GRAYSCALE_MATERIAL});

  ItemTemplate& plantTemplate = Template("plant", ItemKind::Plant);
  plantTemplate.plantSprites = {"small", "ripe"};
  plantTemplate.plantGrowNumbers = {1, 1};
  PlantItem plant(plantTemplate, game);
  plant.PlayerEnter(player);
  plant.UpdateHighlight();
  EXPECT_FALSE(plant.IsHighlight());  // still growing
  game.turn = 2;
  // No turn event is sent: the highlight takes growth from the current turn, and 1 + 1 = 2 turns
  // make this plant ripe.
  plant.UpdateHighlight();
  EXPECT_TRUE(plant.IsHighlight());
}

TEST_F(ItemsTest, PortalIsOnOnlyInAQuietRoomWithoutTheHero) {
  ItemTemplate& templ = Template("portal", ItemKind::Portal);
  templ.enabledSprite = "portal_on";
  templ.disabledSprite = "portal_off";
  PortalItem portal(templ, game);
  portal.Init(&room);
  EXPECT_TRUE(portal.IsOn());
  EXPECT_EQ(portal.sprite, "portal_on");
  // The blockers are raised one at a time, each cleared before the next, so no check passes
  // because of an earlier one that was still in force.
  room.enemy = true;
  portal.OnLevelTurn();
  EXPECT_FALSE(portal.IsOn());
  room.enemy = false;
  room.holyPower = true;
  portal.OnLevelTurn();
  EXPECT_FALSE(portal.IsOn());
  room.holyPower = false;
  portal.PlayerEnter(player);
  EXPECT_FALSE(portal.IsOn());
  EXPECT_EQ(portal.sprite, "portal_off");
  portal.PlayerExit(player);
  // The portal is asked again on the turn after the hero has left, and its light must come back
  // with it.
  portal.OnLevelTurn();
  EXPECT_TRUE(portal.lightShown);
}

TEST_F(ItemsTest, SpikesHitWithoutEvasionSpareTheUndeadAndFireOnce) {
  ItemTemplate& templ = Template("spikes", ItemKind::Spikes);
  templ.usedSprite = "spikes_used";
  templ.hitSound = "hit";
  struct Case {
    bool isPlayer;
    float evasion;
    bool undead;
    bool hit;
  };
  const Case cases[] = {{true, 0.0f, false, true},
                        {false, 0.0f, false, true},
                        {false, 0.0f, true, false},
                        {true, 100.0f, false, false}};
  for (const Case& c : cases) {
    // Seeding again for each row keeps a row's draws independent of how many the rows before it
    // used up.
    random.InitState(3);
    SpikesItem spikes(templ, game);
    FakeUser target(game, c.isPlayer);
    target.evasion = c.evasion;
    if (c.undead) target.skills.insert(SkillType::Undead);
    game.lines.clear();
    // Entering only schedules the hit; nothing happens to the target until the clock moves.
    spikes.PlayerEnter(target);
    EXPECT_FALSE(spikes.IsUsed()) << "fires 0.1 s later";
    // Runs the delayed hit while the spikes and the target, both local to this pass, still exist.
    time.StepSeconds(1.0);
    // True in every row: the trap is spent even when the target evades it or is undead.
    EXPECT_TRUE(spikes.IsUsed());
    EXPECT_EQ(target.HasStatus(StatusType::Bleeding), c.hit);
    EXPECT_EQ(spikes.animationTrigger, "use");
    if (c.isPlayer) {
      EXPECT_TRUE(game.HasLine(c.hit ? "CONSOLE_MESSAGE_HIT_BY_TRAP" : "CONSOLE_MESSAGE_EVADED_TRAP"));
    } else {
      // What happens to other characters is not written to the console, whether or not they were
      // hit.
      EXPECT_TRUE(game.lines.empty());
    }

    // A second visitor finds the trap spent.
    FakeUser second(game, false);
    spikes.EnemyEnter(second);
    time.StepSeconds(1.0);
    EXPECT_FALSE(second.HasStatus(StatusType::Bleeding));
    EXPECT_EQ(second.damageShown, 0);
  }
}

TEST_F(ItemsTest, SnapshotsRestoreTheLookAndTheUse) {
  ItemTemplate& templ = Template("chest", ItemKind::Loot);
  templ.spriteVariations = {"chest_a", "chest_b", "chest_c"};
  templ.isInvertable = true;
  templ.usedImage = "chest_open";
  game.turn = 17;
  LootItem original(templ, game);
  EXPECT_EQ(original.SpawnTurnNum(), 17);
  // Leaves the chest used without going through Use; the template has been given no loot to roll.
  original.EmptyItem();

  LootItem restored(templ, game);
  restored.SetState(original.GetState());
  EXPECT_TRUE(restored.IsUsed());
  EXPECT_EQ(restored.sprite, "chest_open");
  EXPECT_EQ(restored.SpawnTurnNum(), 17);
  // The flip has to come from the record, whatever the second chest had when it was constructed.
  EXPECT_EQ(restored.IsInverted(), original.IsInverted());

  ItemTemplate& trap = Template("spikes", ItemKind::Spikes);
  trap.usedSprite = "spikes_used";
  // Written by hand with two fields set, so the rest keep their defaults, as a record for a trap
  // that had already fired.
  auto record = std::make_shared<ItemData>();
  record->templateName = "spikes";
  record->isUsed = true;
  SpikesItem loaded(trap, game);
  loaded.SetState(record);
  // A trap loaded as used shows its spent sprite with the animator off, instead of playing the use
  // animation again.
  EXPECT_FALSE(loaded.animatorEnabled);
  EXPECT_EQ(loaded.sprite, "spikes_used");
}

TEST_F(ItemsTest, LootStatisticsOfAContainerAreThoseOfItsFloor) {
  ItemTemplate& templ = Template("chest", ItemKind::Loot);
  templ.loot = &ChestLoot(1, 50);
  templ.zeroLootChance = FloatLevelProperties(30.0f);
  LootItem chest(templ, game);
  LootStat stat = chest.GetStat(2);
  EXPECT_EQ(stat.zeroLootChance, "0%");
  // Expected gold is the amount times its chance: 10 * 50 / 100 = 5.
  EXPECT_FLOAT_EQ(stat.goldValue, 5.0f);
  // The template's 30 is a separate figure from the 0% above. That one concerns the container's
  // own rolls, whose single entry always gives a card.
  EXPECT_FLOAT_EQ(chest.SpawnLootChance(2), 30.0f);
}

}  // namespace
}  // namespace cryptmoor::test
