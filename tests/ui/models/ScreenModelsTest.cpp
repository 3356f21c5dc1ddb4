// The end-of-floor and shop screens around their card panels.
#include <gtest/gtest.h>

#include "../../core/game/GameFixture.h"
#include "English.h"
#include "cards/ShopInventory.h"
#include "core/GameText.h"
#include "core/game/GameCardHooks.h"
#include "level/LevelDescription.h"
#include "ui/models/FloorEndModel.h"
#include "ui/models/ShopScreenModel.h"

namespace cryptmoor::testing {
namespace {

// Refreshes the floor-end and shop models from a running game and compares what they hold with the
// game's own data. The fixture loads the shipped English before starting a run, so captions can be
// compared as literal strings. The models follow the game only through Refresh: a change in the
// game has to be followed by another Refresh before it can be read back.
class ScreenModelsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseShippedEnglish();
    StartRun("Monk", 7);
  }
};

TEST_F(ScreenModelsTest, TheFloorEndNamesTheNextFloorAndItsRoomOdds) {
  FloorEndModel model;
  model.Refresh(*game);
  EXPECT_EQ(model.title, "Floor 2");
  EXPECT_EQ(model.backpackCaption, "Capacity: " + std::to_string(static_cast<int>(Hero().Capacity())));
  const LevelDescription* next = Manager().FloorDescription(2);
  ASSERT_NE(next, nullptr);
  // Stops the test on a size mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(model.odds.size(), next->baseRoomProbabilities.size());
  for (size_t i = 0; i < model.odds.size(); ++i) {
    const RoomProbability& share = next->baseRoomProbabilities[i];
    EXPECT_EQ(model.odds[i].type, share.roomType);
    EXPECT_EQ(model.odds[i].probabilityText, GameText().Decimal(share.probability, "0.#") + "%");
    EXPECT_FALSE(model.odds[i].picture.empty()) << "every type has its wheel picture";
    EXPECT_NE(model.odds[i].label.front(), '%');
  }
  EXPECT_EQ(model.proceed.name, ActionNames::FLOOR_END_PROCEED);
  EXPECT_EQ(model.back.name, ActionNames::FLOOR_END_BACK);
  // One past the last floor has no description: the lookup answers null, so callers must check it.
  EXPECT_EQ(Manager().FloorDescription(Manager().MaxLevel() + 1), nullptr);
}

TEST_F(ScreenModelsTest, TheShopScreenShowsAnOpenShopAndClosesThroughItsAction) {
  ShopScreenModel model;
  model.Refresh(*game);
  EXPECT_FALSE(model.open);
  ShopInventory shop(game->CardHooks());
  shop.AddCard("torch");
  game->CardHooks().OpenShop(shop);
  model.Refresh(*game);
  EXPECT_TRUE(model.open);
  EXPECT_EQ(model.title, "Shop");
  EXPECT_EQ(model.cards.Grid(0).tiles.size(), 1u);
  // Enqueue only queues the closing; the Tick below carries it out.
  game->actions.Enqueue(model.back);
  game->Tick();
  EXPECT_EQ(game->CardHooks().openShop, nullptr);
  model.Refresh(*game);
  EXPECT_FALSE(model.open);
  EXPECT_TRUE(model.cards.Grid(0).tiles.empty());
}

}  // namespace
}  // namespace cryptmoor::testing
