/*
 * Plays whole runs against GameManager and checks what they leave behind in turns, floors,
 * screens, dialogs, records and save files. Most tests call the manager directly and tick the game
 * where queued work has to be applied; actions sent through the queue take effect on the next
 * tick. The tests that restore a run destroy the game first and build another over the same
 * catalogs and data folder, so only the save file or a decoded record carries the run across.
 * Rooms and dialogs belong to the game that made them, so cells, bytes and numbers are what the
 * tests keep over a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "cards/Card.h"
#include "characters/CharacterCatalog.h"
#include "characters/Enemy.h"
#include "core/EnumNames.h"
#include "core/Utility.h"
#include "core/actions/PlayerAction.h"
#include "core/content/ContentSet.h"
#include "core/data/SaveLoad.h"
#include "core/data/SnapshotGraph.h"
#include "level/RoomConnection.h"
#include "online/EventsTracker.h"
#include "platform/AtomicFile.h"
#include "roulette/Roulette.h"

namespace cryptmoor::testing {

// The fixture header only declares this helper, so the end-to-end tests that call it need this
// file linked in. Comparing the encoded bytes compares the entire snapshot at once, without naming
// its fields.
std::vector<uint8_t> GameTest::SnapshotBytes() {
  return SnapshotGraph::Encode(*Manager().CreateSnapshot());
}

namespace {

// A hidden room the hero's room leads to, or none.
Room* HiddenNeighbour(Room& here) {
  // The first match in the order of the connections wins, and a hero's room with no hidden
  // neighbour gives null, which the caller must check before it uses the room.
  for (Room* room : here.GetConnectedRooms(true, false, false)) {
    if (room->Type() == RoomType::Unknown) return room;
  }
  return nullptr;
}

}  // namespace

TEST_F(GameTest, NewRunStartsOnFloorOneAndFloorsKeepTheirState) {
  StartRun();
  EXPECT_EQ(Manager().TurnNumber(), 1);
  EXPECT_EQ(Floor().Number(), 1);
  EXPECT_TRUE(Hero().HasStatus(StatusType::Hangover));
  EXPECT_EQ(Manager().PlayerRoom(), Floor().GetRoom(Floor().StartCell()));
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::GameLevel);

  // Kept from before the hero leaves, to compare with the floor that is rebuilt on the way back.
  auto floorOne = Floor().GetState();
  Manager().NextLevel();
  game->Tick();
  // A floor change costs one turn in either direction: the run starts at turn 1, going down makes
  // it 2 and coming back makes it 3.
  EXPECT_EQ(Manager().TurnNumber(), 2);
  EXPECT_EQ(Floor().Number(), 2);
  EXPECT_EQ(Manager().PlayerRoom(), Floor().GetRoom(Floor().StartCell()));

  Manager().PreviousLevel();
  game->Tick();
  EXPECT_EQ(Manager().TurnNumber(), 3);
  EXPECT_EQ(Floor().Number(), 1);
  // Rebuilt from the very record it left behind, with the hero at the exit.
  EXPECT_EQ(Floor().GetState(), floorOne);
  // Going down puts the hero at the start cell, coming back up at the exit cell, which is where
  // the hero left this floor.
  EXPECT_EQ(Manager().PlayerRoom(), Floor().GetRoom(Floor().ExitCell()));
  // Two floors visited, two records: the return to floor one reuses its record and does not add a
  // third.
  EXPECT_EQ(Manager().GetGameData()->levelsData.size(), 2u);
  // Leaving a floor saved the run.
  EXPECT_TRUE(SaveLoad::SaveExists());
}

TEST_F(GameTest, TheSameSeedBuildsTheSameRun) {
  StartRun("Warrior", 1234);
  // Copied out before the reset, because the second run lives in a new game that shares only the
  // catalogs with the first.
  const auto first = SnapshotBytes();
  game.reset();
  game = std::make_unique<Game>(*catalogs);
  StartRun("Warrior", 1234);
  EXPECT_EQ(SnapshotBytes(), first);
}

// The same door has two outcomes. On an ordinary floor it opens the end-of-level screen and the
// run stays alive; on the last floor it ends the run, files a record and removes the save.
TEST_F(GameTest, TheExitDoorEndsTheFloorOrTheRun) {
  StartRun();
  Room* exit = Floor().GetRoom(Floor().ExitCell());
  ASSERT_NE(DoorIn(*exit), nullptr);
  if (exit->HasEnemy()) exit->DestroyCharacter();
  PutHeroIn(*exit);
  DoorIn(*exit)->Use();
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::EndLevel);
  EXPECT_TRUE(Manager().isPlaying);

  Manager().LoadLevel(Manager().MaxLevel());
  game->Tick();
  Room* last = Floor().GetRoom(Floor().ExitCell());
  if (last->HasEnemy()) last->DestroyCharacter();
  Hero().Init(last, Direction::Left, false);
  DoorIn(*last)->Use();
  EXPECT_FALSE(Manager().isPlaying);
  // A won run scores exactly 100, and the death test below expects a lost one to stay under that.
  EXPECT_EQ(Manager().lastFinalScore, 100);
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::GameOver);
  EXPECT_FALSE(SaveLoad::SaveExists());
  EXPECT_EQ(game->records.Records(Difficulty::Regular).data.size(), 1u);
  EXPECT_TRUE(game->achievements.IsUnlocked("victory2"));
}

TEST_F(GameTest, QuittingDuringTheSecondChanceRevealsTheFirstRoll) {
  StartRun();
  Room* hidden = HiddenNeighbour(*Manager().PlayerRoom());
  ASSERT_NE(hidden, nullptr);
  const Cell cell = hidden->Location();
  Manager().SelectRoom(*hidden);
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::Roulette);
  // What the wheel leaves behind while the two-choice dialog waits.
  Hero().firstRolledRoom = RoomType::Library;
  Manager().SetForceRevealRoom(true);
  const int32_t turn = Manager().TurnNumber();

  // Quitting has to settle the open choice before it saves: the hidden room takes the first roll,
  // the pending state is cleared and the reveal counts as a turn.
  Manager().OnApplicationQuit();
  EXPECT_EQ(Floor().GetRoom(cell)->Type(), RoomType::Library);
  EXPECT_FALSE(Manager().forceRevealRoom);
  EXPECT_EQ(Hero().firstRolledRoom, RoomType::Unknown);
  EXPECT_EQ(Manager().TurnNumber(), turn + 1);
  // Reading the file itself, not the live floor, shows that the save was written after the reveal.
  // Had it been written earlier, the room at this cell would still be hidden in it.
  auto saved = SaveLoad::Load(false);
  ASSERT_NE(saved, nullptr);
  bool found = false;
  for (const auto& level : saved->levelsData) {
    for (const auto& room : level->rooms)
      found = found || (room->location == cell && room->type == RoomType::Library);
  }
  EXPECT_TRUE(found);
}

TEST_F(GameTest, ARestoredRunSavesTheSameBytesAndOldHeroNamesStillLoad) {
  StartRun("Catgirl", 99);
  Manager().Wait();
  game->Tick();
  const auto bytes = SnapshotBytes();

  std::string error;
  // The decoded record is owned outside the game, so it outlives the reset that follows.
  auto record = SnapshotGraph::DecodeGameData(bytes, error);
  ASSERT_NE(record, nullptr) << error;
  game.reset();
  game = std::make_unique<Game>(*catalogs);
  Manager().SetState(record);
  // SetState is used here in place of ContinueGame, so the test marks the run as playing itself.
  Manager().isPlaying = true;
  game->Tick();
  // The restored run has already ticked once, so this also shows that a tick without input leaves
  // the saved state alone.
  EXPECT_EQ(SnapshotBytes(), bytes);
  EXPECT_EQ(Hero().Type(), HeroType::Catgirl);

  // Decoded a second time, because the first record was handed to the other game and may have been
  // changed there.
  auto renamed = SnapshotGraph::DecodeGameData(bytes, error);
  renamed->player->templateName = GameManager::LEGACY_HERO_TEMPLATE;
  game.reset();
  game = std::make_unique<Game>(*catalogs);
  Manager().SetState(renamed);
  ASSERT_NE(Manager().GetPlayer(), nullptr);
  // The bytes come from a Catgirl run, so a Monk can only result from the replaced template name
  // being mapped to its present one.
  EXPECT_EQ(Hero().TemplateName(), "Monk");
  EXPECT_EQ(Hero().Type(), HeroType::Monk);
}

TEST_F(GameTest, WaitingMakesATurnUnlessTheHeroIsDead) {
  StartRun();
  EXPECT_TRUE(Manager().Wait());
  EXPECT_EQ(Manager().TurnNumber(), 2);
  // No tick follows, so the run has not yet been ended by the death and the refusal comes from
  // Wait itself.
  Hero().SetHealth(0.0f);
  ASSERT_TRUE(Hero().IsDead());
  EXPECT_FALSE(Manager().Wait());
  EXPECT_EQ(Manager().TurnNumber(), 2);
}

// Each case sets health, hunger and statuses, opens the bed dialog and compares the titles of its
// visible buttons, in order.
TEST_F(GameTest, TheBedOffersWhatTheHeroNeeds) {
  struct Case {
    const char* name;
    float healthRatio;
    float hunger;
    bool needRest;
    bool hangover;
    std::vector<std::string> buttons;
  };
  // Low hunger values mean a hungry hero: at 25 the bed offers only CONTINUE, even to one who is
  // hurt and weary. At 80, being hurt brings REST_AND_HEAL. Plain REST comes with NeedRest, or
  // with a hangover at full health; a hurt hero with just the hangover gets only the healing rest.
  const std::vector<Case> cases = {
      {"too hungry", 0.5f, 25.0f, true, true, {"CONTINUE"}},
      {"full and fresh", 1.0f, 80.0f, false, false, {"CONTINUE"}},
      {"hurt and weary", 0.5f, 80.0f, true, false, {"REST", "REST_AND_HEAL", "EXIT"}},
      {"hurt, only a hangover", 0.5f, 80.0f, false, true, {"REST_AND_HEAL", "EXIT"}},
      {"full with a hangover", 1.0f, 80.0f, false, true, {"REST", "EXIT"}},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three statuses are cleared first, since a new run starts with a hangover and the
    // previous case leaves its own behind.
    Hero().RemoveStatus(StatusType::Hangover);
    Hero().RemoveStatus(StatusType::NeedRest);
    Hero().RemoveStatus(StatusType::Tired);
    if (c.hangover) Hero().AddStatus(StatusType::Hangover);
    if (c.needRest) Hero().AddStatus(StatusType::NeedRest);
    Hero().SetHealth(c.healthRatio * Hero().MaxHealth());
    Hero().SetHunger(c.hunger);
    Manager().TrySleep();
    game->Tick();
    ModalDialog* dialog = game->ui.TopDialog();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> titles;
    for (const auto& button : dialog->Buttons()) {
      if (button.visible) titles.push_back(button.title);
    }
    std::vector<std::string> expected;
    // The expected keys go through the same localization as the titles, so the test does not
    // depend on the wording of the texts.
    for (const auto& key : c.buttons) expected.push_back(Utility::LocalizedText(key));
    EXPECT_EQ(titles, expected);
    // The dialog is closed and given time to go, so that the next case finds its own dialog on top
    // and not this one.
    dialog->PressCancel();
    game->StepSeconds(1.0);
  }
}

// Digs upwards twice in the same run, once with each level of the skill, and checks which way the
// new connection can be walked.
TEST_F(GameTest, MiningDigsOneWayDownAtLevelOneAndBothWaysAtLevelTwo) {
  StartRun();
  Inventory().EquipNew("pickaxe", 1.0f);
  ASSERT_TRUE(Inventory().IsEquipped(EquipmentType::Utility));
  for (int32_t skillLevel : {1, 2}) {
    SCOPED_TRACE(skillLevel);
    // An already learned Mine entry is removed first, so the hero ends up with one entry at
    // exactly the level under test.
    Hero().learnedSkills.erase(std::remove_if(Hero().learnedSkills.begin(), Hero().learnedSkills.end(),
                                              [](const LearnedSkill& s) { return s.type == SkillType::Mine; }),
                               Hero().learnedSkills.end());
    Hero().LearnSkill(SkillType::Mine, *CharacterCatalog::GetSkillInfo(SkillType::Mine), skillLevel);
    // Find a room with rock above it and stand there.
    Room* here = nullptr;
    for (Room* room : Floor().AllRooms()) {
      const Cell above = room->Location() + Cell(0, 1);
      // A usable spot is a revealed, empty room with neither a room nor a connection above it, and
      // the cell above still inside the floor. With a height of 5, a room at y = 3 qualifies
      // because 4 < 5, while one at y = 4 does not.
      if (room->Type() != RoomType::Unknown && !room->HasCharacter() && !Floor().GetRoom(above) &&
          !room->GetConnection(above) && above.y < Floor().DimensionY()) {
        here = room;
        break;
      }
    }
    ASSERT_NE(here, nullptr);
    PutHeroIn(*here);
    const Cell above = here->Location() + Cell(0, 1);
    const auto cells = Manager().ValidMiningLocations();
    ASSERT_NE(std::find(cells.begin(), cells.end(), above), cells.end());
    const int32_t turn = Manager().TurnNumber();
    Manager().Mine(above);
    game->Tick();
    Room* dug = Floor().GetRoom(above);
    ASSERT_NE(dug, nullptr);
    EXPECT_EQ(dug->Type(), RoomType::Cave);
    EXPECT_EQ(Manager().TurnNumber(), turn + 1);
    RoomConnection* connection = here->GetConnection(above);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->IsBilateral(), skillLevel == 2);
    // At level one the connection runs from the dug cell down to the hero's room, so it is a drop
    // that cannot be climbed. At level two it starts at the hero's room and works both ways.
    EXPECT_EQ(connection->FromLocation(), skillLevel == 2 ? here->Location() : above);
  }
}

TEST_F(GameTest, MiningIntoAHiddenRoomConnectsWithoutBuildingOne) {
  Room* from = nullptr;
  Cell target = Cell::None;
  // The first floor is shown whole; hidden rooms that nobody has seen start on the second.
  for (int32_t seed = 1; seed <= 40 && !from; ++seed) {
    // Each seed replaces the run of the one before. The loop stops as soon as `from` is set,
    // because another StartRun would replace the floor that room belongs to.
    StartRun("Monk", seed);
    Manager().NextLevel();
    game->Tick();
    for (Room* room : Floor().AllRooms()) {
      if (room->Type() == RoomType::Unknown || room->HasCharacter()) continue;
      for (const Cell step : {Cell(1, 0), Cell(-1, 0), Cell(0, 1), Cell(0, -1)}) {
        Room* other = Floor().GetRoom(room->Location() + step);
        // The neighbour must exist, be unseen and have no connection yet; otherwise the dig would
        // not be what joins the two rooms.
        if (other && !other->IsVisible() && !room->GetConnection(other->Location())) {
          from = room;
          target = other->Location();
          break;
        }
      }
      if (from) break;
    }
  }
  ASSERT_NE(from, nullptr) << "no room next to an unconnected hidden room in 40 floors";
  Inventory().EquipNew("pickaxe", 1.0f);
  Hero().LearnSkill(SkillType::Mine, *CharacterCatalog::GetSkillInfo(SkillType::Mine), 2);
  PutHeroIn(*from);
  Room* before = Floor().GetRoom(target);
  Manager().Mine(target);
  // Comparing the pointers shows that the hidden room is still the same object, so mining only
  // added a connection to it.
  EXPECT_EQ(Floor().GetRoom(target), before);
  EXPECT_TRUE(game->achievements.IsUnlocked("newpath"));
  EXPECT_TRUE(from->IsConnected(before, false, false, false));
}

TEST_F(GameTest, MiningNeedsAUtility) {
  StartRun();
  Hero().LearnSkill(SkillType::Mine, *CharacterCatalog::GetSkillInfo(SkillType::Mine), 2);
  const int32_t turn = Manager().TurnNumber();
  const auto cells = Manager().ValidMiningLocations();
  // The list of cells depends on the skill and not on the tool: it has entries even without a
  // pickaxe. Mine is what refuses, and it makes no turn.
  ASSERT_FALSE(cells.empty());
  Manager().Mine(cells.front());
  EXPECT_EQ(Manager().TurnNumber(), turn);
  EXPECT_FALSE(Manager().CanMine());
}

// Two halves: a room without a hole above refuses the ladder, and a one-way drop from directly
// above becomes two-way.
TEST_F(GameTest, ALadderMakesADropTwoWayAndNeedsAHole) {
  StartRun();
  for (Room* room : Floor().AllRooms()) {
    if (room->Type() == RoomType::Unknown || room->HasCharacter() || room->HasHoleAbove()) continue;
    PutHeroIn(*room);
    // Taken after the hero has been moved, so that any difference afterwards would come from the
    // refused ladder alone.
    const auto before = SnapshotBytes();
    EXPECT_FALSE(Manager().InstallLadder());
    EXPECT_EQ(SnapshotBytes(), before);
    break;
  }
  for (const auto& connection : Floor().AllConnections()) {
    if (connection->IsBilateral() || connection->IsBlock() || connection->IsLocked()) continue;
    // Only vertical drops count: the connection must start one cell above its end, such as from
    // (2,4) to (2,3). One-way connections in other directions are passed over.
    if (connection->FromLocation() != connection->ToLocation() + Cell(0, 1)) continue;
    Room* below = connection->ToRoom();
    if (!below || below->Type() == RoomType::Unknown || below->HasCharacter()) continue;
    PutHeroIn(*below);
    ASSERT_TRUE(Manager().InstallLadder());
    EXPECT_TRUE(connection->IsBilateral());
    return;
  }
  GTEST_SKIP() << "no one-way drop into a revealed room on this floor";
}

TEST_F(GameTest, ARoomRevealedByACardHasNoEnemyUnlessItIsAShop) {
  StartRun("Monk", 3);
  for (RoomType type : {RoomType::Prison, RoomType::Shop}) {
    SCOPED_TRACE(static_cast<int>(type));
    Room* hidden = nullptr;
    // The list is fetched again for each type, since the room taken in the first pass is no longer
    // hidden in the second.
    for (Room* room : Floor().GetRooms(RoomType::Unknown, false)) {
      hidden = room;
      break;
    }
    ASSERT_NE(hidden, nullptr);
    const Cell cell = hidden->Location();
    const float experience = Hero().Experience();
    Manager().UnlockRoom(*hidden, type);
    // Looked up by its cell and not through `hidden`, so the checks hold whether or not the reveal
    // puts a new room object there.
    Room* revealed = Floor().GetRoom(cell);
    EXPECT_EQ(revealed->Type(), type);
    EXPECT_TRUE(revealed->isRevealedWithCard);
    EXPECT_FALSE(revealed->HasEnemy());
    // A shop comes with an occupant who does not count as an enemy, so HasEnemy is false for both
    // types while HasCharacter differs.
    EXPECT_EQ(revealed->HasCharacter(), type == RoomType::Shop);
    EXPECT_FLOAT_EQ(Hero().Experience(), experience + 5.0f);
    game->Tick();
  }
}

TEST_F(GameTest, DeathEndsTheRunWithItsScoreAndARecord) {
  StartRun("Warrior", 5, Difficulty::Casual);
  Hero().SetHealth(0.0f);
  // Death is not handled inside SetHealth; the run ends while the clock moves on.
  game->StepSeconds(3.0);
  EXPECT_FALSE(Manager().isPlaying);
  EXPECT_GE(Manager().lastFinalScore, 0);
  EXPECT_LT(Manager().lastFinalScore, 100);
  // The record is filed under the difficulty the run was started with, here Casual.
  EXPECT_EQ(game->records.Records(Difficulty::Casual).data.size(), 1u);
  EXPECT_FALSE(SaveLoad::SaveExists());
}

TEST_F(GameTest, ALevelUpBonusLeftOpenSurvivesSaveAndQuitAndContinue) {
  StartRun("Warrior", 5);
  // Reads the base value of each stat into one list, so the test notices the bonus whichever stat
  // the first button raises.
  auto baseStats = [this] {
    std::vector<float> values;
    for (const auto& stat : EnumEntries<StatType>()) values.push_back(Hero().GetBaseStat(stat.value));
    return values;
  };
  Hero().SetExperience(Hero().Experience() + static_cast<float>(Hero().LevelExperience(2)));
  game->StepTicks(2);
  ASSERT_NE(game->ui.TopDialog(), nullptr);
  // The hero, not the dialog, owns the unclaimed bonus, as the level reached. That is why it can
  // be saved and the question asked again later.
  ASSERT_EQ(Hero().pendingLevelUps, std::vector<int32_t>{2});
  Manager().SaveAndQuit();
  game->StepTicks(2);
  // The run is over: its question goes with it, the bonus stays the hero's.
  EXPECT_EQ(game->ui.TopDialog(), nullptr);
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::MainMenu);

  game.reset();
  game = std::make_unique<Game>(*catalogs);
  ASSERT_TRUE(Manager().ContinueGame());
  game->StepTicks(30);
  ModalDialog* offered = game->ui.TopDialog();
  ASSERT_NE(offered, nullptr);
  // Showing the dialog again does not use the bonus up; the entry stays until a button is pressed.
  EXPECT_EQ(Hero().pendingLevelUps, std::vector<int32_t>{2});
  const auto before = baseStats();
  ASSERT_TRUE(offered->PressButton(0));
  EXPECT_TRUE(Hero().pendingLevelUps.empty());
  EXPECT_NE(baseStats(), before);  // the bonus was taken
  game->StepTicks(2);
  // With the pending list empty, further ticks must not ask the same question again.
  EXPECT_EQ(game->ui.TopDialog(), nullptr);
}

TEST_F(GameTest, SaveAndQuitAsksWhenTheSaveFails) {
  StartRun("Monk", 3);
  // A folder where the save file should be: the rename over it fails.
  std::filesystem::create_directories(SaveLoad::SaveFile(false) / "blocked");
  Manager().SaveAndQuit();
  game->StepTicks(2);
  ModalDialog* asked = game->ui.TopDialog();
  ASSERT_NE(asked, nullptr);
  // A failed save must not end the run: it goes on behind the dialog until the player decides.
  EXPECT_TRUE(Manager().isPlaying);
  EXPECT_NE(game->ui.CurrentScreen(), ScreenType::MainMenu);
  ASSERT_EQ(asked->Buttons()[2].visible, true);
  game->StepSeconds(0.4);
  // Cancel: the run goes on.
  ASSERT_TRUE(asked->PressButton(2));
  EXPECT_TRUE(Manager().isPlaying);
  // Retry after the cause is gone: saved and back at the menu.
  std::filesystem::remove_all(SaveLoad::SaveFile(false));
  game->StepTicks(2);
  Manager().SaveAndQuit();
  game->StepTicks(2);
  EXPECT_EQ(game->ui.TopDialog(), nullptr);
  EXPECT_FALSE(Manager().isPlaying);
  EXPECT_TRUE(std::filesystem::is_regular_file(SaveLoad::SaveFile(false)));
  // Quit without saving is the player's own choice.
  StartRun("Monk", 4);
  // The earlier save is a regular file, and a folder of that name can only be created once it is
  // gone.
  std::filesystem::remove(SaveLoad::SaveFile(false));
  std::filesystem::create_directories(SaveLoad::SaveFile(false) / "blocked");
  Manager().SaveAndQuit();
  game->StepSeconds(0.5);
  ASSERT_NE(game->ui.TopDialog(), nullptr);
  // Button 1 leaves without a save, where button 2 above cancelled and kept the run going.
  ASSERT_TRUE(game->ui.TopDialog()->PressButton(1));
  EXPECT_FALSE(Manager().isPlaying);
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::MainMenu);
}

TEST_F(GameTest, ContinueReadsTheOrdinarySave) {
  StartRun("Fatty", 11);
  // The extra turn moves the counter away from its starting value, so the number compared after
  // loading has to come from the file.
  Manager().Wait();
  ASSERT_TRUE(Manager().SaveGame());
  const int32_t turn = Manager().TurnNumber();
  game.reset();
  game = std::make_unique<Game>(*catalogs);
  ASSERT_TRUE(Manager().ContinueGame());
  EXPECT_TRUE(Manager().isPlaying);
  EXPECT_EQ(Manager().TurnNumber(), turn);
  EXPECT_EQ(Hero().Type(), HeroType::Fatty);

  // A damaged save is refused, not half-read.
  ASSERT_TRUE(platform::WriteFileAtomically(SaveLoad::SaveFile(false), std::string("not a save")));
  game.reset();
  game = std::make_unique<Game>(*catalogs);
  EXPECT_FALSE(Manager().ContinueGame());
  EXPECT_FALSE(Manager().isPlaying);
  // The menu's Continue says so, keeps the file aside and offers a new game.
  game->actions.Enqueue(ActionNames::CONTINUE_GAME);
  game->StepTicks(2);
  ModalDialog* told = game->ui.TopDialog();
  ASSERT_NE(told, nullptr);
  EXPECT_TRUE(told->Buttons()[1].visible);
  // The damaged file is renamed with an added suffix, so it no longer counts as a save but its
  // contents are kept.
  EXPECT_FALSE(SaveLoad::SaveExists());
  EXPECT_TRUE(std::filesystem::exists(SaveLoad::SaveFile(false).string() + ".unreadable"));
  game->StepSeconds(0.4);
  ASSERT_TRUE(told->PressButton(0));
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::NewGame);
}

}  // namespace cryptmoor::testing

namespace cryptmoor::testing {

// Picks a skill whose parent is unlearned but within reach, and tries it first without the parent
// and then right after it.
TEST_F(GameTest, ASkillBehindAnUnlearnedParentCannotBeLearned) {
  StartRun("Warrior", 8);
  const SkillTreeNode* child = nullptr;
  // Answers None both for a root of the tree and for a skill that has no node in it.
  auto parentOf = [&](SkillType skill) {
    for (const SkillTreeNode& node : game->Content().skillTree) {
      if (node.skill == skill) return node.parent;
    }
    return SkillType::None;
  };
  // A node whose parent is not learned yet but could be.
  for (const SkillTreeNode& node : game->Content().skillTree) {
    if (node.parent == SkillType::None || Hero().HasSkill(node.parent) || Hero().HasSkill(node.skill)) continue;
    const SkillType grandparent = parentOf(node.parent);
    // Only a parent that could itself be learned now will do, since the second half learns it. The
    // loop does not stop at a match, so the last suitable node is used.
    if (grandparent == SkillType::None || Hero().HasSkill(grandparent)) child = &node;
  }
  ASSERT_NE(child, nullptr);
  // Plenty of points, so that the missing parent and not the price is what stops the skill.
  Hero().SetSkillPoints(50);
  game->actions.Enqueue(ActionNames::LEARN_SKILL, {static_cast<int32_t>(child->skill)});
  game->Tick();
  EXPECT_FALSE(Hero().HasSkill(child->skill));

  // Both actions are applied in one tick in the order they were queued, so the parent is already
  // learned when the child's turn comes.
  game->actions.Enqueue(ActionNames::LEARN_SKILL, {static_cast<int32_t>(child->parent)});
  game->actions.Enqueue(ActionNames::LEARN_SKILL, {static_cast<int32_t>(child->skill)});
  game->Tick();
  EXPECT_TRUE(Hero().HasSkill(child->parent));
  EXPECT_TRUE(Hero().HasSkill(child->skill));
}

}  // namespace cryptmoor::testing

namespace cryptmoor::testing {

// With sound on (a silent engine here), the run's own sounds reach their channels.
TEST_F(GameTest, ANewRunWakesToTheAlarm) {
  // Sound has to be on before the run starts, because the alarm is started along with it.
  game->EnableAudio(CRYPTMOOR_CONTENT_DIR, true);
  ASSERT_NE(game->Audio(), nullptr);
  if (!game->Audio()->catalog.Find("alarmSound") || game->Audio()->catalog.Find("alarmSound")->clips.empty()) {
    GTEST_SKIP() << "the sound package is not installed here";
  }
  // StartRun is avoided here: it dismisses the slide and lets 6.5 seconds pass, while the alarm is
  // to be heard right after the start.
  Manager().StartNewGame("Monk", 3);
  game->Tick();
  EXPECT_TRUE(game->Audio()->channels.For(game->Audio()->catalog.Find("alarmSound")->type).IsPlaying());
}

}  // namespace cryptmoor::testing

namespace cryptmoor::testing {

TEST_F(GameTest, GearThatLowersTheMaximumNeverLeavesHealthAboveIt) {
  StartRun("Fatty", 9);
  // Filled to the brim, so that any fall of the maximum would leave health above it unless it is
  // lowered too.
  Hero().SetHealth(Hero().MaxHealth());
  Inventory().AddCard("bonereaver");
  Card* blade = Inventory().GetCard("bonereaver");
  ASSERT_NE(blade, nullptr);
  const float before = Hero().MaxHealth();
  ASSERT_TRUE(Inventory().Equip(*blade));
  EXPECT_LT(Hero().MaxHealth(), before);
  EXPECT_FLOAT_EQ(Hero().Health(), Hero().MaxHealth());

  Inventory().AddCard("healthring");
  ASSERT_TRUE(Inventory().Equip(*Inventory().GetCard("healthring")));
  // The same rule when gear comes off: health is filled with the ring worn, and after the removal
  // it must match the maximum again.
  Hero().SetHealth(Hero().MaxHealth());
  ASSERT_TRUE(Inventory().Unequip(*Inventory().GetEquipment(EquipmentType::Ring).front()));
  EXPECT_FLOAT_EQ(Hero().Health(), Hero().MaxHealth());
}

}  // namespace cryptmoor::testing

namespace cryptmoor::testing {

// The game's views of the run send what the rules say to this game's own screens: a weapon that breaks
// (a card rule) reaches both consoles, a level-up (a character rule) opens the dialog.
TEST_F(GameTest, TheRulesTalkToTheGamesOwnScreens) {
  GameConsole& level = game->ui.AddConsole(ConsoleType::Level);
  GameConsole& battle = game->ui.AddConsole(ConsoleType::Battle);
  StartRun("Warrior", 5);
  Inventory().AddCard("trainingsword");
  Card* sword = Inventory().GetCard("trainingsword");
  ASSERT_NE(sword, nullptr);
  ASSERT_TRUE(Inventory().Equip(*sword));
  // Almost worn out, so a single damage of 1.0 uses up the remaining 0.01 and breaks the weapon.
  sword->durability = 0.01f;
  EXPECT_TRUE(Inventory().DamageEquipment(EquipmentType::Weapon, 1.0f));
  game->StepSeconds(1.0);
  for (const GameConsole* console : {&level, &battle}) {
    ASSERT_FALSE(console->Messages().empty());
    EXPECT_EQ(console->Messages().back().message, "CONSOLE_MESSAGE_ITEM_BROKEN");
    EXPECT_EQ(console->Messages().back().type, ConsoleMessageType::Negative);
  }

  // No dialog may be open yet, or the check at the end could pass without the level-up.
  ASSERT_EQ(game->ui.TopDialog(), nullptr);
  Hero().SetExperience(static_cast<float>(Hero().LevelExperience(2)));
  game->StepSeconds(0.1);
  EXPECT_NE(game->ui.TopDialog(), nullptr);
}

// The wheel paints each slice with the content's colour and picture for its room type; a type the wheel
// offers without them would show an empty slice.
TEST_F(GameTest, TheWheelKnowsEveryRoomTypesColourAndPicture) {
  StartRun();
  const Roulette& wheel = Manager().GetRoulette();
  for (const SectorInfo& expected : game->Content().sectorVisuals) {
    const RouletteSectorInfo* info = wheel.GetSectorInfo(expected.type);
    ASSERT_NE(info, nullptr) << EnumName(expected.type);
    EXPECT_EQ(info->image, expected.image);
    EXPECT_EQ(info->color, expected.color);
  }
  // Fixed checks beside the loop, which would pass without testing anything if the content listed
  // no visuals. Unknown has no entry and gives null.
  ASSERT_NE(wheel.GetSectorInfo(RoomType::Chapel), nullptr);
  EXPECT_EQ(wheel.GetSectorInfo(RoomType::Chapel)->image, "roulette/chapel");
  EXPECT_EQ(wheel.GetSectorInfo(RoomType::Unknown), nullptr);
}

}  // namespace cryptmoor::testing
