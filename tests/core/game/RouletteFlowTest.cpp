// The wheel inside a whole run, played through the named actions: what the player looks at before a spin
// changes nothing of the run, a room card is spent once for its room, and a second chance stays with its room.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "cards/Card.h"
#include "cards/Item.h"
#include "cards/ItemTemplate.h"
#include "cards/RoomCardInfo.h"
#include "characters/CharacterCatalog.h"
#include "characters/Enemy.h"
#include "core/actions/PlayerAction.h"
#include "core/game/GameCharacterHooks.h"
#include "level/FloorDump.h"
#include "roulette/Roulette.h"

namespace cryptmoor::testing {

namespace {

class RouletteFlow : public GameTest {
 protected:
  Roulette& Wheel() { return Manager().GetRoulette(); }

  // A hidden room next to the hero, opened on the wheel.
  Cell OpenWheel() {
    Room* here = Manager().PlayerRoom();
    for (Room* room : here->GetConnectedRooms(true, false, false)) {
      if (room->Type() != RoomType::Unknown) continue;
      Tap(room->Location());
      if (game->ui.CurrentScreen() == ScreenType::Roulette) return room->Location();
    }
    ADD_FAILURE() << "no hidden neighbour opens the wheel";
    return Cell::None;
  }

  int32_t RoomCards(RoomType type) {
    int32_t count = 0;
    for (const auto& card : Inventory().cards) {
      const auto* info = dynamic_cast<const RoomCardInfo*>(&card->Info());
      if (info && info->roomType == type) count += card->quantity;
    }
    return count;
  }

  // What a picture shows: its items in their slots and its enemy.
  static std::string Picture(const Room& room) {
    std::string text = room.Occupant() ? room.Occupant()->TemplateName() : "-";
    for (const auto& entry : room.Items()) {
      text += " " + entry.item->Template().name + "@" + std::to_string(entry.layerIndex);
    }
    return text;
  }

  int32_t RoomsOf(RoomType type) { return static_cast<int32_t>(Floor().GetRooms(type, false).size()); }

  struct Outcome {
    RoomType rolled = RoomType::Unknown;
    float target = 0.0f;
    std::string floor;
    platform::Random::State random;
  };

  // A run on a fixed seed, a hidden neighbour opened, `browsed` rows looked at (and the switch turned on
  // and off again), then Treasury hoped for and one spin to its end.
  Outcome SpinAfterBrowsing(const std::vector<RoomType>& browsed) {
    game = std::make_unique<Game>(*catalogs);
    StartRun("Monk", 11);
    Hero().SetSpecialRolls(Hero().MaxRolls());
    OpenWheel();
    for (RoomType type : browsed) {
      Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(type)});
      Do(ActionNames::TOGGLE_SPECIAL_ROLL, {1});
      Do(ActionNames::TOGGLE_SPECIAL_ROLL, {0});
    }
    Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(RoomType::Treasury)});
    Do(ActionNames::SPIN_ROULETTE);
    Outcome outcome;
    outcome.rolled = Wheel().rolledRoom;
    outcome.target = Wheel().targetRotation;
    game->StepSeconds(Roulette::ROTATION_ROULETTE_TIME + Roulette::RESULT_DISPLAY_TIME + 0.5);
    EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::GameLevel);
    outcome.floor = FloorDump::ToJson(Floor(), 11);
    outcome.random = game->random.GetState();
    return outcome;
  }
};

}  // namespace

TEST_F(RouletteFlow, BrowsingRowsBeforeASpinChangesNothingOfTheRun) {
  const Outcome straight = SpinAfterBrowsing({});
  const Outcome browsed = SpinAfterBrowsing(
      {RoomType::Bedroom, RoomType::Corridor, RoomType::Library, RoomType::Stockpile, RoomType::Bedroom});
  EXPECT_EQ(browsed.rolled, straight.rolled);
  EXPECT_FLOAT_EQ(browsed.target, straight.target);
  EXPECT_TRUE(browsed.random == straight.random);
  EXPECT_EQ(browsed.floor, straight.floor);
}

TEST_F(RouletteFlow, TheRoomBehindTheWheelFollowsTheRowAndKeepsOutOfTheRun) {
  StartRun("Monk", 11);
  OpenWheel();
  EXPECT_EQ(Wheel().BackgroundRoom(), nullptr);
  const int32_t turn = Manager().TurnNumber();
  const auto random = game->random.GetState();

  // Every row's picture; those with an enemy show one of their own, which no turn or statistic reaches.
  int enemies = 0;
  for (const RoomProbability& entry : Manager().BaseRoomProbabilities()) {
    Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(entry.roomType)});
    const Room* shown = Wheel().BackgroundRoom();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Type(), entry.roomType);
    EXPECT_TRUE(shown->IsPlaceholder());
    if (const Character* enemy = shown->Occupant()) {
      ++enemies;
      EXPECT_NE(&enemy->Game(), static_cast<CharacterGame*>(&game->CharacterHooks()));
      EXPECT_EQ(enemy->Game().Stats(), nullptr);
    }
  }
  EXPECT_GT(enemies, 0);
  Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(RoomType::Corridor)});
  const Room* picture = Wheel().BackgroundRoom();
  ASSERT_NE(picture, nullptr);
  // Picking the same row again keeps the picture; another row makes a new one; the same row later the same.
  const std::string first = Picture(*picture);
  Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(RoomType::Corridor)});
  EXPECT_EQ(Wheel().BackgroundRoom(), picture);
  Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(RoomType::Bedroom)});
  ASSERT_NE(Wheel().BackgroundRoom(), nullptr);
  EXPECT_EQ(Wheel().BackgroundRoomType(), RoomType::Bedroom);
  Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(RoomType::Corridor)});
  ASSERT_NE(Wheel().BackgroundRoom(), nullptr);
  EXPECT_EQ(Picture(*Wheel().BackgroundRoom()), first);

  // Nothing of the run moved: no draw, no turn.
  EXPECT_TRUE(game->random.GetState() == random);
  Manager().MakeTurn();
  game->Tick();
  EXPECT_EQ(Manager().TurnNumber(), turn + 1);

  // Shown again, the wheel has no type picked and no picture.
  Do(ActionNames::ROULETTE_BACK);
  ASSERT_EQ(game->ui.CurrentScreen(), ScreenType::GameLevel);
  OpenWheel();
  EXPECT_EQ(Wheel().BackgroundRoom(), nullptr);
}

TEST_F(RouletteFlow, TwoConfirmsInsideTheResultSpendOneCardForOneRoom) {
  StartRun("Monk", 11);
  Manager().DevGiveItems({"library", "library"}, "");
  ASSERT_EQ(RoomCards(RoomType::Library), 2);
  const int32_t libraries = RoomsOf(RoomType::Library);
  const Cell cell = OpenWheel();

  Do(ActionNames::USE_ROOM_CARD, {static_cast<int32_t>(RoomType::Library)});
  // The result is up on the wheel's screen for its moment.
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::Roulette);
  EXPECT_TRUE(Wheel().resultPopup.shown);
  game->StepSeconds(0.6);
  Do(ActionNames::USE_ROOM_CARD, {static_cast<int32_t>(RoomType::Library)});
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::Roulette);
  // Nor can another hidden room be selected while this one's result is handed over (with Discoverer any
  // visible hidden room could be).
  Hero().LearnSkill(SkillType::Discoverer, *CharacterCatalog::GetSkillInfo(SkillType::Discoverer));
  Room* selected = Manager().SelectedRoom();
  ASSERT_GT(Floor().GetRooms(RoomType::Unknown, true).size(), 1u);
  for (Room* room : Floor().GetRooms(RoomType::Unknown, true)) {
    if (room != selected) Tap(room->Location());
  }
  EXPECT_EQ(Manager().SelectedRoom(), selected);
  game->StepSeconds(Roulette::RESULT_DISPLAY_TIME);
  ASSERT_EQ(game->ui.CurrentScreen(), ScreenType::GameLevel);
  // And once the level shows, the card cannot be played on the wheel either.
  Do(ActionNames::USE_ROOM_CARD, {static_cast<int32_t>(RoomType::Library)});
  game->StepSeconds(2.0);

  EXPECT_EQ(RoomCards(RoomType::Library), 1);
  EXPECT_EQ(RoomsOf(RoomType::Library), libraries + 1);
  EXPECT_EQ(Floor().GetRoom(cell)->Type(), RoomType::Library);
  EXPECT_TRUE(Floor().GetRoom(cell)->isRevealedWithCard);
}

TEST_F(RouletteFlow, ASecondChanceCannotBeCarriedToAnotherRoom) {
  StartRun("Monk", 11);
  const SkillInfo* secondChance = CharacterCatalog::GetSkillInfo(SkillType::SecondChance);
  ASSERT_NE(secondChance, nullptr);
  Hero().LearnSkill(SkillType::SecondChance, *secondChance);
  ASSERT_TRUE(Hero().HasSkill(SkillType::SecondChance));
  const Cell cell = OpenWheel();

  // Spins until a first roll waits for its second (a result that is neither the hoped-for type nor a prison).
  const RoomType hoped = RoomType::Library;
  Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(hoped)});
  Do(ActionNames::SPIN_ROULETTE);
  Do(ActionNames::SPIN_ROULETTE);
  const RoomType first = Wheel().rolledRoom;
  if (first == hoped || first == RoomType::Prison) GTEST_SKIP() << "the first roll gave no second chance";
  ASSERT_EQ(Hero().firstRolledRoom, first);

  // Back (and Escape, which is the same action) keep the wheel while the choice is pending.
  Do(ActionNames::ROULETTE_BACK);
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::Roulette);
  EXPECT_FALSE(Wheel().BackUsable());
  game->StepSeconds(Roulette::SECOND_CHANCE_RESET_DELAY + 0.1);
  Do(ActionNames::ROULETTE_BACK);
  ASSERT_EQ(game->ui.CurrentScreen(), ScreenType::Roulette);

  // The second roll settles it for this room.
  Do(ActionNames::PICK_ROULETTE_ROOM, {static_cast<int32_t>(hoped)});
  Do(ActionNames::SPIN_ROULETTE);
  Do(ActionNames::SPIN_ROULETTE);
  game->StepSeconds(Roulette::RESULT_DISPLAY_TIME + 0.5);
  // Another result asks which of the two to take; the first is the first button.
  if (game->ui.TopDialog()) Do(ActionNames::PRESS_DIALOG_BUTTON, {0});
  game->Tick();
  EXPECT_EQ(game->ui.CurrentScreen(), ScreenType::GameLevel);
  EXPECT_EQ(Floor().GetRoom(cell)->Type(), first);
  EXPECT_EQ(Hero().firstRolledRoom, RoomType::Unknown);
  EXPECT_FALSE(Manager().forceRevealRoom);
}

}  // namespace cryptmoor::testing
