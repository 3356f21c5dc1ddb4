// The level screen's room panel: which room it tells about and what it says.
#include <gtest/gtest.h>

#include "../../core/game/GameFixture.h"
#include "English.h"
#include "platform/Localization.h"
#include "ui/models/RoomInfoModel.h"

#include <algorithm>

namespace cryptmoor::testing {
namespace {

class RoomInfoModelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseShippedEnglish();
    StartRun("Monk", 7);
  }
  static std::string Term(const std::string& key) { return platform::GlobalLocalization().GetTerm(key); }
};

TEST_F(RoomInfoModelTest, TellsAboutThePointedRoomOrElseTheHerosOwn) {
  RoomInfoModel info;
  const Cell here = Manager().PlayerRoomCell();
  info.Refresh(*game, Cell::None);
  ASSERT_TRUE(info.shown);
  EXPECT_EQ(info.cell, here);
  EXPECT_EQ(info.title, Term("CORRIDOR"));
  EXPECT_EQ(info.description.find("<br>"), std::string::npos) << "line breaks, not tags";
  EXPECT_NE(info.description.find('\n'), std::string::npos);
  EXPECT_EQ(info.notes, std::vector<std::string>{"You are here."});

  // A reachable hidden room: what the wheel will do, with the floor's likeliest rooms first.
  const Cell near = Manager().ValidRevealCells().front();
  info.Refresh(*game, near);
  EXPECT_EQ(info.cell, near);
  EXPECT_EQ(info.title, "Hidden room");
  EXPECT_EQ(info.description, Term("ROOM_INFO_WHEEL"));
  ASSERT_EQ(info.notes.size(), 1u) << "no room card held yet";
  EXPECT_EQ(info.notes[0], "Most likely: Corridor 30%, Stockpile 15%, Kitchen 15%");
  Inventory().AddCard("chapel");
  info.Refresh(*game, near);
  ASSERT_EQ(info.notes.size(), 2u);
  EXPECT_EQ(info.notes[1], Term("ROOM_INFO_ROOM_CARD"));

  // A hidden room the hero sees but cannot reach yet, and a cell nobody has seen (the hero's room again).
  const std::vector<Cell> reachable = Manager().ValidRevealCells();
  Room* far = nullptr;
  for (Room* room : Floor().GetRooms(RoomType::Unknown, false))
    if (std::find(reachable.begin(), reachable.end(), room->Location()) == reachable.end()) far = room;
  ASSERT_NE(far, nullptr);
  far->SetVisible(true);
  info.Refresh(*game, far->Location());
  EXPECT_EQ(info.cell, far->Location());
  EXPECT_EQ(info.description, Term("ROOM_INFO_OUT_OF_REACH"));
  EXPECT_TRUE(info.notes.empty());
  info.Refresh(*game, Cell(-5, -5));
  EXPECT_EQ(info.cell, here);

  Manager().isPlaying = false;
  info.Refresh(*game, here);
  EXPECT_FALSE(info.shown);
}

}  // namespace
}  // namespace cryptmoor::testing
