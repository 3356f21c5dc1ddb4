// The developer actions the tools and the interface tests use to set a situation up quickly.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "characters/Enemy.h"
#include "core/actions/PlayerAction.h"
#include "core/data/SnapshotGraph.h"

namespace cryptmoor::testing {

// The unknown name "dragon" yields no cell, while "goblin" yields a cell beside the hero that must
// hold up in the live floor, in a restored save and in a battle.
TEST_F(GameTest, ASpawnedEnemyWaitsNextToTheHeroAndFightsWhenTheHeroWalksIn) {
  StartRun("Warrior", 4);
  EXPECT_EQ(Manager().DevSpawnEnemy("dragon"), std::nullopt);
  const Cell here = Manager().PlayerRoomCell();
  const std::optional<Cell> cell = Manager().DevSpawnEnemy("goblin");
  ASSERT_TRUE(cell.has_value());
  // The distances along x and y must add up to one: from (3,2), the cell (4,2) gives 1 + 0 = 1,
  // while the diagonal (4,3) would give 2.
  EXPECT_EQ(std::abs(cell->x - here.x) + std::abs(cell->y - here.y), 1);
  Room* room = Floor().GetRoom(*cell);
  ASSERT_NE(room, nullptr);
  EXPECT_NE(room->Type(), RoomType::Unknown);
  EXPECT_TRUE(room->IsVisible());
  ASSERT_NE(room->Occupant(), nullptr);
  EXPECT_EQ(room->Occupant()->TemplateName(), "goblin");
  EXPECT_TRUE(Manager().PlayerRoom()->IsConnected(room, false, false, false));

  // The save keeps it where it was put.
  game->Tick();
  auto bytes = SnapshotGraph::Encode(*Manager().CreateSnapshot());
  std::string error;
  auto record = SnapshotGraph::DecodeGameData({bytes.data(), bytes.size()}, error);
  ASSERT_NE(record, nullptr) << error;
  Game restored(*catalogs);
  restored.Manager().SetState(record);
  Room* again = restored.Manager().CurrentLevel()->GetRoom(*cell);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->Occupant(), nullptr);
  EXPECT_EQ(again->Occupant()->TemplateName(), "goblin");

  // A weak hero walks in and the battle starts.
  Manager().DevSetHealth(0.0f);
  // The health setter clamps at both ends: 0 becomes 1, so it cannot kill the hero, and 1e6
  // becomes the maximum.
  EXPECT_FLOAT_EQ(Hero().Health(), 1.0f);
  Manager().DevSetHealth(1e6f);
  EXPECT_FLOAT_EQ(Hero().Health(), Hero().MaxHealth());
  Manager().DevSetHealth(5.0f);
  Tap(*cell);
  // The limit of 600 ticks turns a battle that never starts into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 600 && !game->battle.IsBattleActive(); ++i) game->Tick();
  EXPECT_TRUE(game->battle.IsBattleActive());
  EXPECT_EQ(game->battle.CurrentEnemy(), room->Occupant());
}

}  // namespace cryptmoor::testing
