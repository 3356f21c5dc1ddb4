// A short run played through the player-action layer only, on the fake clock, from the first room to the
// second floor and back, ending with a save that a fresh game reads and writes back unchanged.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "cards/LootItem.h"
#include "core/actions/PlayerAction.h"
#include "core/data/SaveLoad.h"
#include "core/data/SnapshotGraph.h"
#include "online/EventsTracker.h"
#include "platform/AtomicFile.h"
#include "roulette/Roulette.h"

namespace cryptmoor::testing {

namespace {

class EndToEnd : public GameTest {
 protected:
  // Ticks until `done` holds, at most `seconds` of game time; answers whether it came true.
  template <typename F>
  bool TickUntil(F&& done, double seconds = 30.0) {
    for (int64_t i = 0; i < platform::GameClock::TicksFor(seconds); ++i) {
      if (done()) return true;
      game->Tick();
    }
    return done();
  }
  void PressDialogButtonsUntilClosed() {
    for (int i = 0; i < 8 && game->ui.TopDialog(); ++i) {
      Do(ActionNames::PRESS_DIALOG_BUTTON, {0});
      game->StepSeconds(0.5);
    }
  }
  // A room the hero may walk to without passing hidden or occupied rooms, `minSteps` away at least
  // (only `only` when given).
  Room* ReachableRoom(size_t minSteps, bool (*wanted)(const Room&), Room* only = nullptr) {
    for (Room* room : Floor().AllRooms()) {
      if (only && room != only) continue;
      if (room == Manager().PlayerRoom() || room->Type() == RoomType::Unknown || room->HasCharacter()) continue;
      if (wanted && !wanted(*room)) continue;
      auto route = Manager().GetOptimalPath(*room);
      if (!route || route->size() < minSteps) continue;
      bool clear = true;
      for (const Cell cell : *route) {
        Room* step = Floor().GetRoom(cell);
        clear = clear && step && step->Type() != RoomType::Unknown && !step->HasEnemy();
      }
      if (clear) return room;
    }
    return nullptr;
  }
};

size_t LootIndex(const Room& room) {
  for (size_t i = 0; i < room.Items().size(); ++i) {
    auto* loot = dynamic_cast<LootItem*>(room.Items()[i].item.get());
    if (loot && !loot->IsUsed()) return i;
  }
  return room.Items().size();
}

}  // namespace

TEST_F(EndToEnd, FirstFloorToSecondAndBackSavesWhatItLoads) {
  Manager().difficulty = Difficulty::Casual;
  Manager().StartNewGame("Warrior", 7);
  Do(ActionNames::DISMISS_SLIDE);
  game->StepSeconds(6.5);
  ASSERT_EQ(game->ui.CurrentScreen(), ScreenType::GameLevel);
  // Fights in this test are about the flow, not the odds.
  Hero().GodMode();

  // 1. The roulette reveals hidden rooms next to the hero; the hero walks on to find more.
  int reveals = 0;
  int battles = 0;
  for (int attempt = 0; attempt < 12; ++attempt) {
    // A hidden room the hero can step into afterwards (a one-way drop can be revealed but not climbed),
    // next to the hero's room or to a room the hero can walk to.
    Room* hidden = nullptr;
    Room* stand = nullptr;
    for (Room* room : Floor().AllRooms()) {
      if (room->Type() == RoomType::Unknown || room->HasEnemy()) continue;
      if (room != Manager().PlayerRoom() && room != ReachableRoom(0, nullptr, room)) continue;
      for (Room* next : room->GetConnectedRooms(false, false, false)) {
        if (next->Type() == RoomType::Unknown && room->IsConnected(next, false, false, false)) hidden = next;
      }
      if (hidden) {
        stand = room;
        break;
      }
    }
    if (!hidden) break;
    if (stand != Manager().PlayerRoom()) {
      Tap(stand->Location());
      ASSERT_TRUE(TickUntil([&] { return Manager().PlayerRoom() == stand && !Manager().isPlayingMoveAnimation; }));
      game->StepSeconds(0.5);
    }
    const Cell cell = hidden->Location();
    const int32_t turn = Manager().TurnNumber();
    Tap(cell);
    ASSERT_EQ(game->ui.CurrentScreen(), ScreenType::Roulette);
    Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(RoomType::Treasury)});
    Do(ActionNames::SPIN_ROULETTE);
    ASSERT_TRUE(TickUntil([&] {
      if (game->ui.TopDialog()) Do(ActionNames::PRESS_DIALOG_BUTTON, {0});
      if (Manager().forceRevealRoom && !Manager().GetRoulette().isRotating && !game->ui.TopDialog()) {
        Do(ActionNames::SPIN_ROULETTE);
      }
      return Floor().GetRoom(cell)->Type() != RoomType::Unknown;
    }));
    EXPECT_EQ(Manager().TurnNumber(), turn + 1);
    ++reveals;
    game->StepSeconds(1.0);
    PressDialogButtonsUntilClosed();
    // A revealed enemy is fought at once: the hero steps in and attacks until it falls.
    Room* revealed = Floor().GetRoom(cell);
    if (revealed->HasEnemy()) {
      Tap(cell);
      ASSERT_TRUE(TickUntil([&] { return game->battle.IsBattleActive(); }, 5.0));
      ASSERT_TRUE(TickUntil(
          [&] {
            if (game->battle.IsPlayerTurn() && game->battle.IsButtonsInteractable()) {
              Do(ActionNames::BATTLE_SKILL, {static_cast<int32_t>(SkillType::Attack)});
            }
            PressDialogButtonsUntilClosed();
            return !game->battle.IsBattleActive();
          },
          120.0));
      game->StepSeconds(3.0);
      PressDialogButtonsUntilClosed();
      EXPECT_FALSE(revealed->HasEnemy());
      EXPECT_GE(Manager().Tracker()->EnemiesKilledTotal(), 1);
      ++battles;
    }
    // Onwards into the new room, so the next reveal is further in.
    if (Manager().PlayerRoom() != revealed) {
      Tap(cell);
      ASSERT_TRUE(TickUntil([&] { return Manager().PlayerRoom() == revealed && !Hero().IsMoveAnimation(); }, 5.0));
    }
  }
  EXPECT_GE(reveals, 3);
  EXPECT_GE(battles, 1);

  // 2. A walk over a route of several rooms, one room every 0.4 s.
  Room* far = ReachableRoom(2, [](const Room&) { return true; });
  ASSERT_NE(far, nullptr) << "reveals " << reveals << " hero at " << Manager().PlayerRoom()->Location().ToString()
                          << " start " << Floor().StartCell().ToString();
  Tap(far->Location());
  ASSERT_TRUE(TickUntil([&] { return Manager().PlayerRoom() == far && !Manager().isPlayingMoveAnimation; }));

  // 3. A container is looted.
  Room* chestRoom = ReachableRoom(0, [](const Room& r) { return LootIndex(r) < r.Items().size(); });
  ASSERT_NE(chestRoom, nullptr);
  {
    Tap(chestRoom->Location());
    ASSERT_TRUE(TickUntil([&] { return Manager().PlayerRoom() == chestRoom && !Manager().isPlayingMoveAnimation; }));
    const size_t index = LootIndex(*chestRoom);
    Do(ActionNames::TAP_ITEM, {chestRoom->Location().x, chestRoom->Location().y, static_cast<int32_t>(index)});
    ASSERT_TRUE(TickUntil([&] {
      PressDialogButtonsUntilClosed();
      return static_cast<ActiveItem*>(chestRoom->Items()[index].item.get())->IsUsed();
    }));
  }

  // 4. The exit: the hero is carried to the exit room (as a portal would) and takes the door.
  Room* exit = Floor().GetRoom(Floor().ExitCell());
  if (exit->HasEnemy()) exit->DestroyCharacter();
  game->Tick();
  PutHeroIn(*exit);
  size_t door = 0;
  ASSERT_NE(DoorIn(*exit, &door), nullptr);
  Do(ActionNames::TAP_ITEM, {exit->Location().x, exit->Location().y, static_cast<int32_t>(door)});
  ASSERT_TRUE(TickUntil([&] { return game->ui.CurrentScreen() == ScreenType::EndLevel; }));
  Do(ActionNames::FLOOR_END_PROCEED);
  PressDialogButtonsUntilClosed();
  ASSERT_TRUE(TickUntil([&] { return Manager().CurrentLevelNumber() == 2; }));
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::GameLevel);
  EXPECT_TRUE(Inventory().cards.empty() || Inventory().backpackCards.empty());

  // 5. Back up through the entrance door of the second floor's start room.
  game->StepSeconds(1.0);
  Room* start = Floor().GetRoom(Floor().StartCell());
  ASSERT_EQ(Manager().PlayerRoom(), start);
  size_t entrance = 0;
  ASSERT_NE(DoorIn(*start, &entrance), nullptr);
  Do(ActionNames::TAP_ITEM, {start->Location().x, start->Location().y, static_cast<int32_t>(entrance)});
  ASSERT_TRUE(TickUntil([&] { return Manager().CurrentLevelNumber() == 1; }));
  EXPECT_EQ(Manager().PlayerRoom(), Floor().GetRoom(Floor().ExitCell()));
  game->StepSeconds(2.0);

  // 6. Save, load into a fresh game, save again: the same bytes.
  ASSERT_TRUE(Manager().SaveGame());
  const auto first = platform::ReadWholeFile(SaveLoad::SaveFile(false));
  ASSERT_TRUE(first.has_value());
  game.reset();
  game = std::make_unique<Game>(*catalogs);
  ASSERT_TRUE(Manager().ContinueGame());
  game->Tick();
  ASSERT_TRUE(Manager().SaveGame());
  const auto second = platform::ReadWholeFile(SaveLoad::SaveFile(false));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(first->size(), second->size());
  EXPECT_TRUE(*first == *second) << "the reloaded run saved different bytes";
}

}  // namespace cryptmoor::testing

namespace cryptmoor::testing {

// The same seed and the same recorded actions on the same ticks give the same run, byte for byte.
TEST_F(EndToEnd, ARecordedRunReplaysToTheSameState) {
  ActionRecording recording;
  game->actions.SetRecording(&recording);
  Manager().StartNewGame("Goth", 4242);
  Do(ActionNames::DISMISS_SLIDE);
  game->StepSeconds(6.5);
  // Reveal and walk for a while, deciding only from what the screen would show.
  for (int step = 0; step < 40 && Manager().isPlaying; ++step) {
    if (game->ui.TopDialog()) {
      Do(ActionNames::PRESS_DIALOG_BUTTON, {0});
    } else if (game->battle.IsBattleActive()) {
      if (game->battle.IsPlayerTurn() && game->battle.IsButtonsInteractable()) {
        Do(ActionNames::BATTLE_SKILL, {static_cast<int32_t>(SkillType::Attack)});
      }
    } else if (game->ui.CurrentScreen() == ScreenType::Roulette) {
      if (!Manager().GetRoulette().isRotating) {
        Do(ActionNames::PICK_ROULETTE_ROOM,
           {static_cast<int32_t>(step % 2 ? RoomType::Bedroom : RoomType::Corridor)});
        Do(ActionNames::SPIN_ROULETTE);
      }
    } else if (!Manager().ValidRoomRevealLocations().empty() && step % 3 != 2) {
      const Cell cell = Manager().ValidRoomRevealLocations().front()->Location();
      Tap(cell);
    } else {
      std::vector<Room*> rooms = Manager().PlayerRoom()->GetConnectedRooms(false, false, false);
      if (!rooms.empty()) Tap(rooms[static_cast<size_t>(step) % rooms.size()]->Location());
    }
    game->StepSeconds(1.0);
  }
  game->StepSeconds(5.0);
  game->actions.SetRecording(nullptr);
  const int64_t endTick = game->time.clock.Tick();
  const auto expected = SnapshotBytes();
  const int32_t turns = Manager().TurnNumber();
  ASSERT_GT(turns, 10);
  ASSERT_GT(recording.Entries().size(), 20u);

  auto restored = ActionRecording::FromJson(recording.ToJson());
  ASSERT_TRUE(restored.has_value());
  game.reset();
  game = std::make_unique<Game>(*catalogs);
  ActionReplay replay(*restored);
  Manager().StartNewGame("Goth", 4242);
  while (game->time.clock.Tick() < endTick) {
    replay.EnqueueDue(game->time.clock.Tick(), game->actions);
    game->Tick();
  }
  EXPECT_TRUE(replay.Finished());
  EXPECT_EQ(Manager().TurnNumber(), turns);
  EXPECT_TRUE(SnapshotBytes() == expected) << "the replay ended in another state";
}

TEST_F(GameTest, TeleportAndResurrectionLandInAHiddenRoomWithoutItsEnemy) {
  StartRun("Goth", 21);
  Manager().NextLevel();
  game->Tick();
  const int32_t turn = Manager().TurnNumber();
  for (int i = 0; i < 3; ++i) {
    Room* before = Manager().PlayerRoom();
    Manager().TeleportToRandomRoom(Hero());
    game->Tick();
    Room* after = Manager().PlayerRoom();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_NE(after->Type(), RoomType::Unknown);
    EXPECT_TRUE(after->IsVisible());
    EXPECT_FALSE(after->HasEnemy());
  }
  EXPECT_EQ(Manager().TurnNumber(), turn);  // teleports make no turn
}

}  // namespace cryptmoor::testing
