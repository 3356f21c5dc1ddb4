// What the map's hover tooltip names under a point of the floor: figures, items, passages that mean
// something, and rooms (hidden ones saying what a click will do), found by the geometry the floor is
// drawn with.
#include "ui/screens/MapTooltips.h"

#include <gtest/gtest.h>

#include "../../core/game/GameFixture.h"
#include "../models/English.h"
#include "cards/ItemTemplate.h"
#include "core/TermKeys.h"
#include "level/RoomConnection.h"
#include "level/RoomTemplate.h"
#include "platform/art/SpriteCatalog.h"

namespace cryptmoor::testing {
namespace {

platform::Vec2 Centre(Cell cell) {
  return {cell.x * 250.0f, cell.y * 150.0f};
}

class MapTooltipsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseShippedEnglish();
    ASSERT_TRUE(sprites.LoadFile(std::filesystem::path(CRYPTMOOR_CONTENT_DIR) / "art" / "sprites.json"));
    StartRun("Monk", 7);
    game->ui.SetScreen(ScreenType::GameLevel, false);
    tips = std::make_unique<MapTooltips>(*game, sprites);
  }
  std::string TitleAt(platform::Vec2 world) const {
    const auto text = tips->At(world);
    return text ? text->title : std::string("(none)");
  }
  platform::SpriteCatalog sprites;
  std::unique_ptr<MapTooltips> tips;
};

TEST_F(MapTooltipsTest, NamesTheFigureTheItemThePassageAndTheRoomUnderThePoint) {
  Room& here = *Manager().PlayerRoom();
  const platform::Vec2 feet{here.CharacterPosition(Hero().RoomOrientation()).x - here.position.x,
                            here.CharacterPosition(Hero().RoomOrientation()).y - here.position.y};
  EXPECT_EQ(TitleAt(Centre(here.Location()) + feet + platform::Vec2{0, 60}), "Monk");

  // A hidden neighbour says what a click does; one out of reach says why nothing will happen.
  const std::vector<Cell> reachable = Manager().ValidRevealCells();
  ASSERT_FALSE(reachable.empty());
  const auto near = tips->At(Centre(reachable.front()));
  ASSERT_TRUE(near.has_value());
  EXPECT_EQ(near->title, "Hidden room");
  EXPECT_EQ(near->body, platform::GlobalLocalization().GetTerm("ROOM_INFO_WHEEL"));

  Manager().DevRevealFloor();
  // Every item of every room answers with its own name at its slot's centre, unless something drawn in
  // front of it (a figure, an item of a nearer layer) covers that point.
  int named = 0;
  for (int32_t x = 0; x < Floor().DimensionX(); ++x) {
    for (int32_t y = 0; y < Floor().DimensionY(); ++y) {
      const Room* room = Floor().GetRoom(x, y);
      if (!room || !room->IsVisible() || room->HasCharacter() || room->HasPlayer()) continue;
      for (const auto& location : room->Items()) {
        const Item& item = *location.item;
        if (item.Holder() != ItemHolderType::Floor || item.sprite.empty()) continue;
        const auto& slot = room->Template().floorHolders[static_cast<size_t>(item.GetState()->orderInLayer)];
        const std::string title =
            TitleAt(Centre(room->Location()) + platform::Vec2{slot.position.x, slot.position.y});
        EXPECT_EQ(title, platform::GlobalLocalization().GetTerm(TermKeys::ItemName(item.Template().name)))
            << item.Template().name << " in " << x << "," << y;
        EXPECT_NE(title.front(), '%') << item.Template().name;
        ++named;
      }
    }
  }
  EXPECT_GT(named, 0);

  // A one-way passage names itself at its picture; a plain two-way one leaves the word to the room.
  bool oneWay = false, twoWay = false;
  for (const auto& connection : Floor().AllConnections()) {
    if (!connection->connectionShown || connection->IsLocked() || connection->IsBlock()) continue;
    const platform::Vec2 middle = (Centre(connection->FromLocation()) + Centre(connection->ToLocation())) * 0.5f;
    if (!connection->IsBilateral() && !oneWay) {
      EXPECT_EQ(TitleAt(middle), "One-way passage");
      oneWay = true;
    } else if (connection->IsBilateral() && !twoWay) {
      EXPECT_NE(TitleAt(middle), "One-way passage");
      twoWay = true;
    }
  }
  EXPECT_TRUE(oneWay && twoWay) << "seed 7's first floor has both kinds";

  // Off the level screen the map explains nothing.
  game->ui.SetScreen(ScreenType::Roulette, false);
  EXPECT_FALSE(tips->At(Centre(here.Location())).has_value());
}

}  // namespace
}  // namespace cryptmoor::testing
