// What the card buttons do, through the named actions a screen queues: room cards played on the map,
// equipping, recycling and the backpack moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "cards/ShopInventory.h"
#include "core/actions/PlayerAction.h"
#include "core/game/GameCardHooks.h"

namespace cryptmoor::testing {
namespace {

int32_t IndexOf(const CardList& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->Info().id == id) return static_cast<int32_t>(i);
  }
  return -1;
}

class CardActionsTest : public GameTest {
 protected:
  void Act(const std::string& name, std::vector<int32_t> numbers = {}) {
    game->actions.Enqueue(name, std::move(numbers));
    game->Tick();
  }

  // A hidden room a room card can reveal from where the hero stands.
  Room* RevealTarget() {
    const std::vector<Room*> rooms = Manager().ValidRoomRevealLocations();
    return rooms.empty() ? nullptr : rooms.front();
  }
};

// The marker of a room card played on a hidden room outlived the card: sold in the meantime, a tap on the
// marker read the freed card.
TEST_F(CardActionsTest, AMarkerWhoseCardWasSoldEndsTheModeInsteadOfReadingTheCard) {
  StartRun("Monk", 7);
  Room* hidden = RevealTarget();
  ASSERT_NE(hidden, nullptr);
  const Cell cell = hidden->Location();
  Manager().DevGiveItems({"treasury"}, "");
  const int32_t index = IndexOf(Inventory().cards, "treasury");
  ASSERT_GE(index, 0);
  ASSERT_EQ(Inventory().cards[static_cast<size_t>(index)]->quantity, 1);

  Act(ActionNames::PLAY_ROOM_CARD, {index, cell.x, cell.y});
  ASSERT_TRUE(game->ui.MapModes().IsRoomTransform());
  ASSERT_EQ(game->ui.MapModes().Markers().size(), 1u);

  ShopInventory shop(game->CardHooks());
  shop.money = 10000;
  game->CardHooks().OpenShop(shop);
  Act(ActionNames::SHOP_SELL, {IndexOf(Inventory().cards, "treasury")});
  ASSERT_EQ(IndexOf(Inventory().cards, "treasury"), -1);
  Act(ActionNames::CLOSE_SHOP);

  Act(ActionNames::TAP_MARKER, {0});
  EXPECT_FALSE(game->ui.MapModes().IsRoomTransform());
  EXPECT_EQ(Floor().GetRoom(cell)->Type(), RoomType::Unknown);
}

// From the inventory a room card has no room yet: it offers every hidden room it can reveal, never the
// hero's own.
TEST_F(CardActionsTest, ARoomCardUsedFromTheInventoryMarksEveryRoomItCanReveal) {
  StartRun("Monk", 7);
  const std::vector<Cell> targets = Manager().ValidRevealCells();
  ASSERT_FALSE(targets.empty());
  Manager().DevGiveItems({"treasury"}, "");
  Act(ActionNames::USE_CARD, {IndexOf(Inventory().cards, "treasury")});
  const LevelMapModes& modes = game->ui.MapModes();
  ASSERT_TRUE(modes.IsRoomTransform());
  std::vector<Cell> marked;
  for (const RoomMarker& marker : modes.Markers()) marked.push_back(marker.location);
  EXPECT_EQ(marked, targets);
  EXPECT_EQ(modes.CancelMarker().location, Manager().PlayerRoomCell());

  Act(ActionNames::TAP_MARKER, {0});
  EXPECT_EQ(Floor().GetRoom(targets[0])->Type(), RoomType::Treasury);
  EXPECT_EQ(IndexOf(Inventory().cards, "treasury"), -1);
}

}  // namespace
}  // namespace cryptmoor::testing
