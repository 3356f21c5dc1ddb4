// The hero, built from the shipped content, seen through the roulette's and the statistics' views.
#include "core/game/PlayerRouletteHero.h"
#include "core/game/PlayerStatsView.h"

#include "cards/CardGame.h"
#include "characters/CharacterGame.h"
#include "cards/PlayerInventory.h"
#include "cards/CharacterItemUser.h"
#include "characters/Player.h"
#include "core/content/TemplateCatalog.h"
#include "core/content/CatalogScope.h"
#include "online/EventsTracker.h"
#include "platform/Random.h"
#include "roulette/Roulette.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace cryptmoor {
namespace {

// Stands in for the level side of the wheel: it offers two base rooms and records each unlock
// without touching the hero or the cards.
struct RecordingRouletteGame : IRouletteGame {
  std::vector<RoomProbability> base{{RoomType::Corridor, 60}, {RoomType::Treasury, 40}};
  std::vector<std::pair<RoomType, bool>> unlocked;
  const std::vector<RoomProbability>& BaseRoomProbabilities() const override { return base; }
  void UnlockSelectedRoom(RoomType type, bool withCard) override { unlocked.emplace_back(type, withCard); }
  void SetForceRevealRoom(bool) override {}
  void OnRoulettePickedRoom(RoomType, const std::vector<RoomProbability>&) override {}
};

// Builds a Monk from the content directory with a working inventory. The player owns the
// inventory, while the fixture keeps a plain pointer to it for the tests to fill.
class PlayerAdaptersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test goes on with a null
    // player.
    ASSERT_TRUE(scope.Ok()) << scope.Errors();
    const PlayerTemplate* templ = scope.Catalog().GetHero(HeroType::Monk);
    ASSERT_NE(templ, nullptr);
    player = std::make_unique<Player>(characterGame, templ);
    user = std::make_unique<CharacterItemUser>(*player);
    auto owned = std::make_unique<PlayerInventory>(user.get(), cardGame);
    // Taken before the move below, which leaves owned empty; the pointer is good for as long as
    // the player keeps this inventory.
    inventory = owned.get();
    player->SetInventory(std::move(owned));
  }

  CatalogScope scope{CRYPTMOOR_CONTENT_DIR};
  // Comes before both games because members are built in declaration order and each game takes a
  // reference to it.
  platform::Random random;
  CardGame cardGame{random};
  CharacterGame characterGame{random};
  std::unique_ptr<Player> player;
  std::unique_ptr<CharacterItemUser> user;
  PlayerInventory* inventory = nullptr;
};

TEST_F(PlayerAdaptersTest, TheRouletteSeesTheHerosCardsRollsAndSkills) {
  PlayerRouletteHero hero(*player);
  inventory->AddCard("library");
  // A second copy raises the quantity of the same card, which is why the summary below reads 2.
  inventory->AddCard("library");
  EXPECT_TRUE(hero.HasRoomCard(RoomType::Library));
  EXPECT_FALSE(hero.HasRoomCard(RoomType::Shop));
  const RoomCardSummary card = hero.RoomCard(RoomType::Library);
  EXPECT_EQ(card.quantity, 2);
  EXPECT_EQ(card.id, "library");
  EXPECT_EQ(card.titleKey, "LIBRARY");  // a room card is titled by its room type
  // A type the hero holds no card for gives a summary with quantity 0, so callers can ask without
  // checking HasRoomCard first.
  EXPECT_EQ(hero.RoomCard(RoomType::Shop).quantity, 0);
  EXPECT_FLOAT_EQ(hero.MaxRolls(), player->MaxRolls());
  EXPECT_FALSE(hero.HasSecondChance());
  EXPECT_FLOAT_EQ(hero.Luck(), player->Luck());
  // Asking for five more than the maximum is cut back to the maximum, as the next line reads.
  hero.SetSpecialRolls(player->MaxRolls() + 5);
  EXPECT_FLOAT_EQ(hero.SpecialRolls(), player->MaxRolls());
  // Written through to the player itself, so the adapter holds no separate copy that could drift
  // from it.
  hero.SetFirstRolledRoom(RoomType::Cave);
  EXPECT_EQ(player->firstRolledRoom, RoomType::Cave);

  platform::TimeServices time;
  UIManager ui(time);
  RecordingRouletteGame game;
  Roulette roulette(time, random, game, hero, ui);
  ui.SetScreen(ScreenType::Roulette, false);
  roulette.OnShown();
  // Two base rows plus one for the card type: the two library cards share a row and show as "x2"
  // instead of adding a bar each.
  ASSERT_EQ(roulette.roomBars.size(), 3u);  // Corridor, Treasury and the card's Library row
  EXPECT_EQ(roulette.roomBars[2].type, RoomType::Library);
  EXPECT_EQ(roulette.roomBars[2].QuantityText(), "x2");
  roulette.UseRoomCard(RoomType::Library);
  // The hero holds the card up while its room opens.
  EXPECT_EQ(player->characterVisuals.lastTrigger, "action");
  // The unlock is checked only after the result has been on display for its full time.
  time.StepSeconds(Roulette::RESULT_DISPLAY_TIME);
  ASSERT_EQ(game.unlocked.size(), 1u);
  EXPECT_EQ(game.unlocked[0], std::make_pair(RoomType::Library, true));
  // The recording game spends nothing, so the drop from 2 to 1 comes from the roulette using the
  // card through the adapter.
  EXPECT_EQ(hero.RoomCard(RoomType::Library).quantity, 1);
}

// Reads the hero through the statistics view, then hands the same view to a tracker to see that a
// turn is booked under the right weapon and status.
TEST_F(PlayerAdaptersTest, TheStatisticsSeeTheHerosKitValueAndStatuses) {
  PlayerStatsView view(*player);
  inventory->EquipNew("trainingsword", 10.0f);
  inventory->GiveMoney(30);
  EXPECT_EQ(view.WeaponId(), "trainingsword");
  // An empty armor slot reads as an empty id.
  EXPECT_EQ(view.ArmorId(), "");
  EXPECT_EQ(view.Money(), 30);
  EXPECT_EQ(view.EquipmentValue(), inventory->EquipmentValue());
  EXPECT_GT(view.EquipmentValue(), 0);
  EXPECT_FALSE(view.IsTired());
  // The view was made before this status, so the change below shows that it reads the live player.
  // It also has to be set before the turn is tracked for the tired count to reach 1.
  player->AddStatus(StatusType::Tired);
  EXPECT_TRUE(view.IsTired());

  EventsTracker tracker(HeroType::Monk, Difficulty::Regular, false, 1);
  tracker.OnTurnMade(view);
  EXPECT_EQ(tracker.Data().turnsMadeTired, 1);
  EXPECT_EQ(*tracker.Data().turnsWithSpecificWeapon.Find("trainingsword"), 1);
  // The hero's value is the sum of money, worn equipment and carried items, with the 30 coins
  // given above as the money part.
  EXPECT_EQ(EventsTracker::CalculatePlayerValue(view),
            30 + inventory->EquipmentValue() + inventory->InventoryValue());
  auto snapshot = view.CreateSnapshot();
  ASSERT_NE(snapshot, nullptr);
  EXPECT_FALSE(snapshot->templateName.empty());
}

}  // namespace
}  // namespace cryptmoor
