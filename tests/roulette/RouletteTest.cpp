/*
 * Runs the room wheel against a fake hero and a fake game, with time stepped by hand. The usual
 * path is to show the wheel, pick the hoped-for row, reseed the shared generator so the coming
 * draw is known, click, and step time through the spin, the result popup and the unlock. The fakes
 * record what the wheel reports, and the tests compare those records with the wheel's own fields.
 * Order matters: a wheel without a valid pick, locked, or off the current screen ignores a click,
 * so a test must first bring it to the right state.
 */
#include "roulette/Roulette.h"

#include "core/TermKeys.h"
#include "platform/Random.h"
#include "platform/TimeServices.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace cryptmoor {
namespace {

// A hero whose values a test writes straight into the fields, while the wheel goes through the
// interface. Direct writes skip the clamp in SetSpecialRolls.
struct FakeHero : IRouletteHero {
  float luck = 0.0f;
  float specialRolls = 0.0f;
  float maxRolls = 3.0f;
  // Unknown means that no first roll is pending. FakeGame::UnlockSelectedRoom restores it when a
  // room opens.
  RoomType firstRolled = RoomType::Unknown;
  bool secondChance = false;
  // A multiset, because a hero may hold several copies of one card: two Library entries make count
  // return 2.
  std::multiset<RoomType> roomCards;

  float Luck() const override { return luck; }
  float SpecialRolls() const override { return specialRolls; }
  float MaxRolls() const override { return maxRolls; }
  // Keeps the rolls between 0 and maxRolls: with maxRolls at 3, writing 5 stores 3 and writing
  // -0.5 stores 0.
  void SetSpecialRolls(float value) override { specialRolls = std::clamp(value, 0.0f, maxRolls); }
  RoomType FirstRolledRoom() const override { return firstRolled; }
  void SetFirstRolledRoom(RoomType type) override { firstRolled = type; }
  bool HasSecondChance() const override { return secondChance; }
  bool HasRoomCard(RoomType type) const override { return roomCards.count(type) > 0; }
  RoomCardSummary RoomCard(RoomType type) const override {
    // The second member is the string the card dialog later lists in displayedContent.
    return {static_cast<int32_t>(roomCards.count(type)), "room_card", "CARD_TITLE_ROOM_CARD"};
  }
  void RemoveRoomCard(RoomType type) override {
    // Erasing through an iterator removes one copy. Erasing by key would remove them all, and a
    // hero with two Library cards would end with none.
    auto it = roomCards.find(type);
    if (it != roomCards.end()) roomCards.erase(it);
  }
};

// Keeps the wheel's calls in the order they came, so a test can check how often something was
// reported as well as with what arguments.
struct FakeGame : IRouletteGame {
  std::vector<RoomProbability> base;
  std::vector<std::pair<RoomType, bool>> unlocked;
  bool forceReveal = false;
  FakeHero* hero = nullptr;
  std::vector<std::pair<RoomType, std::vector<RoomProbability>>> picked;
  std::vector<TutorialEvent> tutorial;

  const std::vector<RoomProbability>& BaseRoomProbabilities() const override { return base; }
  // Opening a room ends a pending second chance: the reveal flag drops and the hero's first roll
  // is cleared. The tests of Back and of the second chance depend on both resets.
  void UnlockSelectedRoom(RoomType type, bool withCard) override {
    unlocked.emplace_back(type, withCard);
    forceReveal = false;
    // The pointer stays null in tests that build their own game and do not look at the first roll.
    if (hero) hero->firstRolled = RoomType::Unknown;
  }
  void SetForceRevealRoom(bool value) override { forceReveal = value; }
  void OnRoulettePickedRoom(RoomType type, const std::vector<RoomProbability>& p) override {
    picked.emplace_back(type, p);
  }
  void OnTutorialEvent(TutorialEvent event) override { tutorial.push_back(event); }
  int Count(TutorialEvent event) const {
    return static_cast<int>(std::count(tutorial.begin(), tutorial.end(), event));
  }
};

// How a term shows while no language is loaded.
std::string MissingTerm(const std::string& key) {
  // The key LIBRARY becomes %LIBRARY%, the form in which the choice dialog's button titles are
  // compared.
  return std::string(1, '%').append(key).append(1, '%');
}

// The seed whose first integer draw in [0, 1000) is `r`, so a test can make the wheel land where it wants.
int32_t SeedDrawing(int r) {
  // Tries seeds from 0 upwards, each with a fresh generator. The argument must lie between 0 and
  // 999, since no seed can match a value outside the range. The seed helps only if the wheel's
  // first draw after InitState is this same integer draw.
  for (int32_t seed = 0;; ++seed) {
    platform::Random random(seed);
    if (random.Range(0, 1000) == r) return seed;
  }
}

// Holds one wheel wired to the fakes and already on its own screen. Tests that loop over cases
// often build a second wheel of their own, so that state from one case does not reach the next.
class RouletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.hero = &hero;
    // The shares add up to 100. With no luck, draws 0-399 give Corridor, 400-499 Treasury and
    // 500-999 Bedroom, because a draw counts tenths of a percent.
    game.base = {{RoomType::Corridor, 40.0f}, {RoomType::Treasury, 10.0f}, {RoomType::Bedroom, 50.0f}};
    // Picks, clicks and cards are ignored while another screen is current, so this has to come
    // before any of them.
    ui.SetScreen(ScreenType::Roulette, false);
  }
  // Spins until the wheel has stopped, with the draw fixed to `r`.
  void Spin(int r) {
    // Reseeding comes right before the click, so nothing else can use up the chosen draw. It
    // reaches the wheel because both share this generator.
    random.InitState(SeedDrawing(r));
    roulette.OnClick();
    // A failed ASSERT leaves only this helper; the calling test carries on. The wheel must have
    // been picked and unblocked beforehand, or the click starts nothing.
    ASSERT_TRUE(roulette.isRotating);
    time.StepSeconds(Roulette::ROTATION_ROULETTE_TIME + 0.1);
    ASSERT_FALSE(roulette.isRotating);
  }
  // Finds a share by type, as the slot depends on the sector order. An absent type gives -1, which
  // no real share can equal, so a comparison with it fails.
  float Share(RoomType type) const {
    for (size_t i = 0; i < roulette.sectorTypes.size(); ++i) {
      if (roulette.sectorTypes[i] == type) return roulette.sectorProbabilities[i];
    }
    return -1.0f;
  }

  // Members are built in the order they are declared. The wheel stands last because its
  // constructor takes the five objects above it, and it is destroyed before them.
  platform::Random random;  // the run's generator
  platform::TimeServices time;
  UIManager ui{time};
  FakeHero hero;
  FakeGame game;
  Roulette roulette{time, random, game, hero, ui};
};

// Luck raises the hoped-for share in proportion, and the other types share what is left in their
// old ratio. With luck 20, Treasury goes from 10 to 10 * 1.2 = 12, and the others are multiplied
// by (100 - 12) / (100 - 10) = 88 / 90. A special roll counts as 50 more luck: 10 * 1.7 = 17, so
// the factor is 83 / 90. In the capped case 60 * 2 = 120 is cut to 100 and Corridor falls to 0.
TEST_F(RouletteTest, LuckTiltsTheHopedForShareAndScalesTheOthers) {
  struct Case {
    const char* name;
    std::vector<RoomProbability> base;
    RoomType hopedFor;
    float luck;
    bool special;
    std::vector<std::pair<RoomType, float>> expected;
  };
  const std::vector<Case> cases = {
      {"luck 20",
       {{RoomType::Corridor, 40}, {RoomType::Treasury, 10}, {RoomType::Bedroom, 50}},
       RoomType::Treasury,
       20,
       false,
       {{RoomType::Corridor, 40.0f * 88 / 90}, {RoomType::Treasury, 12}, {RoomType::Bedroom, 50.0f * 88 / 90}}},
      {"no luck changes nothing",
       {{RoomType::Corridor, 40}, {RoomType::Treasury, 10}, {RoomType::Bedroom, 50}},
       RoomType::Treasury,
       0,
       false,
       {{RoomType::Corridor, 40}, {RoomType::Treasury, 10}, {RoomType::Bedroom, 50}}},
      {"capped at 100",
       {{RoomType::Corridor, 40}, {RoomType::Treasury, 60}},
       RoomType::Treasury,
       100,
       false,
       {{RoomType::Corridor, 0}, {RoomType::Treasury, 100}}},
      {"special roll adds 50",
       {{RoomType::Corridor, 40}, {RoomType::Treasury, 10}, {RoomType::Bedroom, 50}},
       RoomType::Treasury,
       20,
       true,
       {{RoomType::Corridor, 40.0f * 83 / 90}, {RoomType::Treasury, 17}, {RoomType::Bedroom, 50.0f * 83 / 90}}},
      {"only the hoped-for type",
       {{RoomType::Treasury, 100}},
       RoomType::Treasury,
       30,
       false,
       {{RoomType::Treasury, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHero h;
    h.luck = c.luck;
    // The switch needs more than one roll, so the special case would be refused with the default
    // of 0.
    h.specialRolls = 3;
    FakeGame g;
    g.base = c.base;
    Roulette r(time, random, g, h, ui);
    r.OnShown();
    if (c.special) {
      ASSERT_TRUE(r.SetSpecialRoll(true));
    }
    // The pick alone recalculates the shares and reports them to the game; no spin is needed here.
    r.PickRoom(c.hopedFor);
    EXPECT_FALSE(r.isBlocked);
    float sum = 0;
    for (const auto& [type, share] : c.expected) {
      // A missing type gives a slot equal to the vector's size, which the next check catches
      // before it is used as an index.
      size_t slot = std::find(r.sectorTypes.begin(), r.sectorTypes.end(), type) - r.sectorTypes.begin();
      ASSERT_LT(slot, r.sectorTypes.size());
      EXPECT_NEAR(r.sectorProbabilities[slot], share, 1e-4f);
      sum += r.sectorProbabilities[slot];
    }
    // Every type of the base is among the expected ones, so this sum covers the whole wheel.
    EXPECT_NEAR(sum, 100.0f, 1e-3f);
    ASSERT_FALSE(g.picked.empty());
    EXPECT_EQ(g.picked.back().first, c.hopedFor);
    // The statistics get the tilted list in the floor's own order.
    ASSERT_EQ(g.picked.back().second.size(), c.base.size());
    for (size_t i = 0; i < c.base.size(); ++i) EXPECT_EQ(g.picked.back().second[i].roomType, c.base[i].roomType);
  }
}

// The wheel stays blocked both before a pick and after picking a type the floor lacks. In either
// state it shows the untilted shares, and the absent type is not reported to the game.
TEST_F(RouletteTest, NothingOrAnAbsentTypePickedKeepsTheBaseUnderTheOverlay) {
  roulette.OnShown();
  EXPECT_TRUE(roulette.isBlocked);
  EXPECT_EQ(roulette.rouletteBlockText, "%SELECT_ROOM%");  // no language loaded in this test
  EXPECT_FLOAT_EQ(Share(RoomType::Treasury), 10.0f);
  roulette.OnClick();
  EXPECT_FALSE(roulette.isRotating);

  roulette.PickRoom(RoomType::Library);
  EXPECT_TRUE(roulette.isBlocked);
  EXPECT_FLOAT_EQ(Share(RoomType::Corridor), 40.0f);
  EXPECT_TRUE(game.picked.empty());
}

// The base is given out of order on purpose: sectors are sorted by RoomType, and the draw walks
// them in that order. A draw of 450 means 45.0, past Corridor's 40 and below 40 + 12 = 52, hence
// Treasury.
TEST_F(RouletteTest, SectorsFollowRoomTypeOrderAndADrawOf450PicksTreasury) {
  game.base = {{RoomType::Bedroom, 48.0f}, {RoomType::Corridor, 40.0f}, {RoomType::Treasury, 12.0f}};
  roulette.OnShown();
  ASSERT_EQ(roulette.sectorTypes, (std::vector<RoomType>{RoomType::Corridor, RoomType::Treasury, RoomType::Bedroom}));
  // One percent takes 3.6 degrees: 40 gives 144, 12 gives 43.2 and 48 gives 172.8. Each piece
  // starts where the one before it ends.
  const std::vector<std::pair<float, float>> arcs = {{0.0f, 144.0f}, {144.0f, 43.2f}, {187.2f, 172.8f}};
  for (size_t i = 0; i < arcs.size(); ++i) {
    EXPECT_TRUE(roulette.sectorsPool[i].visible);
    EXPECT_NEAR(roulette.sectorsPool[i].offset, arcs[i].first, 1e-3f);
    EXPECT_NEAR(roulette.sectorsPool[i].degree, arcs[i].second, 1e-3f);
    EXPECT_FLOAT_EQ(roulette.sectorsPool[i].change, 0.0f);
  }

  roulette.PickRoom(RoomType::Bedroom);  // luck 0: same shares, now unblocked
  Spin(450);
  EXPECT_EQ(roulette.rolledRoom, RoomType::Treasury);
  // Landing inside the Treasury piece, at least a tenth of its share from either edge, minus the 45° offset.
  EXPECT_GE(roulette.targetRotation, 144.0f + 12.0f * 0.1f - 45.0f - 1e-3f);
  // The upper bound is 144 + 42 - 45 = 141, while the piece ends at 187.2 - 45 = 142.2. That
  // leaves the same 1.2 degrees as at the lower edge.
  EXPECT_LE(roulette.targetRotation, 144.0f + 12.0f * 3.5f - 45.0f + 1e-3f);
  // The rotation may include whole turns, so only its remainder is compared with the target.
  EXPECT_NEAR(std::fmod(roulette.rotation, 360.0f), roulette.targetRotation, 1e-2f);
  time.StepSeconds(Roulette::RESULT_DISPLAY_TIME);
  ASSERT_EQ(game.unlocked.size(), 1u);
  // The false says that the room was rolled, not opened with a card.
  EXPECT_EQ(game.unlocked[0], std::make_pair(RoomType::Treasury, false));
  EXPECT_TRUE(roulette.isLocked);
}

// A share of 0.02 spans 0.072 degrees, too little to draw, yet the next piece must still start
// after it: 179.928 + 0.072 = 180. Without that, the picture would drift from the arcs the draw
// uses.
TEST_F(RouletteTest, TinySharesTakeTheirArcWithoutAPieceAndCardsAddRowsWithoutSectors) {
  game.base = {{RoomType::Corridor, 49.98f}, {RoomType::Treasury, 0.02f}, {RoomType::Bedroom, 50.0f}};
  hero.roomCards = {RoomType::Library, RoomType::Treasury};
  roulette.OnShown();
  EXPECT_FALSE(roulette.sectorsPool[1].visible);
  EXPECT_TRUE(roulette.sectorsPool[2].visible);
  EXPECT_NEAR(roulette.sectorsPool[2].offset, 49.98f * 3.6f + 0.072f, 1e-3f);

  // Three rows come from the floor and one from the Library card. The Treasury card adds no row,
  // since the floor already has that type.
  ASSERT_EQ(roulette.roomBars.size(), 4u);
  EXPECT_EQ(roulette.roomBars[1].type, RoomType::Treasury);
  EXPECT_TRUE(roulette.roomBars[1].hasCard);
  EXPECT_EQ(roulette.roomBars[3].type, RoomType::Library);
  EXPECT_FLOAT_EQ(roulette.roomBars[3].probability, 0.0f);
  EXPECT_FALSE(roulette.roomBars[3].hasSector);
  EXPECT_EQ(std::count(roulette.sectorTypes.begin(), roulette.sectorTypes.end(), RoomType::Library), 0);
}

// The change is the tilted share minus the base share: Corridor goes from 40 to about 39.11, a
// change of about -0.89, and Treasury gains 2. Offsets follow the tilted shares, so Treasury
// starts at about 140.8 degrees.
TEST_F(RouletteTest, PiecesShowTheChangeAgainstTheBase) {
  hero.luck = 20;
  roulette.OnShown();
  roulette.PickRoom(RoomType::Treasury);
  EXPECT_NEAR(roulette.sectorsPool[0].change, 40.0f * 88 / 90 - 40.0f, 1e-4f);
  EXPECT_NEAR(roulette.sectorsPool[1].change, 2.0f, 1e-4f);
  EXPECT_NEAR(roulette.sectorsPool[1].offset, 40.0f * 88 / 90 * 3.6f, 1e-3f);
}

// A draw of 700 gives Bedroom both ways. Without luck Bedroom begins at 50. With the special roll
// Corridor rises to 60 and the others shrink by 40 / 60, so Bedroom begins at about 66.7, still
// below 70.
TEST_F(RouletteTest, ATapCutsANormalSpinShortOnTheSameResultButNotASpecialOne) {
  for (bool special : {false, true}) {
    SCOPED_TRACE(special ? "special" : "normal");
    FakeHero h;
    h.specialRolls = 2.5f;
    FakeGame g;
    g.base = game.base;
    Roulette r(time, random, g, h, ui);
    r.OnShown();
    if (special) {
      ASSERT_TRUE(r.SetSpecialRoll(true));
    }
    r.PickRoom(RoomType::Corridor);
    random.InitState(SeedDrawing(700));
    r.OnClick();
    ASSERT_TRUE(r.isRotating);
    EXPECT_EQ(g.Count(TutorialEvent::RouletteRoll), 1);
    time.StepSeconds(1.0);
    // The second click arrives one second into the spin. A normal wheel jumps to its target at
    // once; a special one keeps turning.
    r.OnClick();
    if (!special) {
      EXPECT_FALSE(r.isRotating);
      EXPECT_FLOAT_EQ(r.rotation, r.targetRotation);
      time.StepSeconds(Roulette::RESULT_DISPLAY_TIME);
      ASSERT_EQ(g.unlocked.size(), 1u);
      EXPECT_EQ(g.unlocked[0].first, RoomType::Bedroom);
      EXPECT_FLOAT_EQ(h.specialRolls, 2.5f);
    } else {
      EXPECT_TRUE(r.isRotating);
      EXPECT_TRUE(g.unlocked.empty());
      // The special roll has been paid for by this point, while the wheel is still turning: 2.5 -
      // 1 = 1.5. The normal spin leaves the count as it was.
      EXPECT_FLOAT_EQ(h.specialRolls, 1.5f);
      // With the second already stepped this makes 5.1 seconds of spinning, then the time for the
      // result.
      time.StepSeconds(4.1 + Roulette::RESULT_DISPLAY_TIME);
      ASSERT_EQ(g.unlocked.size(), 1u);
      EXPECT_EQ(g.unlocked[0].first, RoomType::Bedroom);
    }
    // Locked until shown again: taps and rebuilding do nothing.
    r.OnClick();
    r.PickRoom(RoomType::Treasury);
    EXPECT_FALSE(r.isRotating);
    EXPECT_EQ(g.unlocked.size(), 1u);
    EXPECT_EQ(r.selectedRoom, RoomType::Corridor);
  }
}

// The limit is strict: 1.0 is refused and 1.01 accepted. The switch's 50 and the cards' 10 add up
// to 60, so Treasury shows 10 * 1.6 = 16.
TEST_F(RouletteTest, SpecialRollNeedsMoreThanOneRollAndBonusLuckLastsOneSpin) {
  hero.specialRolls = 1.0f;
  roulette.OnShown();
  EXPECT_FALSE(roulette.SetSpecialRoll(true));
  hero.specialRolls = 1.01f;
  EXPECT_TRUE(roulette.SetSpecialRoll(true));
  EXPECT_FLOAT_EQ(roulette.ExtraLuck(), 50.0f);
  roulette.SetCardsBonusLuck(10.0f);
  EXPECT_FLOAT_EQ(roulette.ExtraLuck(), 60.0f);
  roulette.PickRoom(RoomType::Treasury);
  EXPECT_NEAR(Share(RoomType::Treasury), 16.0f, 1e-4f);
  // SetSpecialRoll returns the state of the switch, not whether the call worked, so false here
  // means it is now off. The shares follow without a new pick: 10 * 1.1 = 11.
  EXPECT_FALSE(roulette.SetSpecialRoll(false));
  EXPECT_NEAR(Share(RoomType::Treasury), 11.0f, 1e-4f);
  Spin(0);
  EXPECT_FLOAT_EQ(roulette.CardsBonusLuck(), 0.0f);
}

// A second roll comes only when the first result is neither the hoped-for type nor Prison. Two
// equal results open the room directly; two different ones leave the choice to the player.
TEST_F(RouletteTest, SecondChanceCases) {
  struct Case {
    const char* name;
    RoomType hopedFor;
    int firstDraw;  // Corridor 0-39, Treasury 40-49, Bedroom 50-99 (in tenths)
    RoomType firstResult;
    bool secondRoll;
    int secondDraw;
    RoomType secondResult;
  };
  // The Prison share sits at the top of the draw so the cases can land on it.
  const std::vector<RoomProbability> base = {
      {RoomType::Corridor, 40}, {RoomType::Treasury, 10}, {RoomType::Bedroom, 40}, {RoomType::Prison, 10}};
  const std::vector<Case> cases = {
      {"prison while hoping for treasury: no second chance", RoomType::Treasury, 950, RoomType::Prison, false, 0,
       RoomType::Unknown},
      {"the hoped-for type: no second chance", RoomType::Treasury, 450, RoomType::Treasury, false, 0,
       RoomType::Unknown},
      {"corridor while hoping for treasury, then the same again", RoomType::Treasury, 100, RoomType::Corridor, true,
       200, RoomType::Corridor},
      {"corridor, then bedroom: the player chooses", RoomType::Treasury, 100, RoomType::Corridor, true, 600,
       RoomType::Bedroom},
      {"corridor, then prison: the player chooses", RoomType::Treasury, 100, RoomType::Corridor, true, 950,
       RoomType::Prison},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own clock and dialogs, so a timer or dialog left by one case cannot show
    // up in the next.
    platform::TimeServices t;
    UIManager u(t);
    u.SetScreen(ScreenType::Roulette, false);
    FakeHero h;
    h.secondChance = true;
    FakeGame g;
    // Without this link the fake could not clear the first roll when the room opens, and the check
    // on firstRolled would fail.
    g.hero = &h;
    g.base = base;
    Roulette r(t, random, g, h, u);
    r.OnShown();
    r.PickRoom(c.hopedFor);
    random.InitState(SeedDrawing(c.firstDraw));
    r.OnClick();
    t.StepSeconds(5.1);
    ASSERT_EQ(r.rolledRoom, c.firstResult);
    if (!c.secondRoll) {
      t.StepSeconds(Roulette::RESULT_DISPLAY_TIME);
      ASSERT_EQ(g.unlocked.size(), 1u);
      EXPECT_EQ(g.unlocked[0].first, c.firstResult);
      EXPECT_EQ(h.firstRolled, RoomType::Unknown);
      continue;
    }
    // The first result is stored with the hero but opens nothing. The reveal flag goes up, and the
    // wheel stays unlocked for another spin.
    EXPECT_TRUE(g.unlocked.empty());
    EXPECT_TRUE(g.forceReveal);
    EXPECT_EQ(h.firstRolled, c.firstResult);
    EXPECT_FALSE(r.isLocked);
    // The wheel returns to blocked after the pause; a row must be picked again.
    t.StepSeconds(1.0);
    EXPECT_FALSE(r.isBlocked);
    // The reset comes after the 1.0 second already stepped and within these further 0.3.
    t.StepSeconds(0.3);
    EXPECT_TRUE(r.isBlocked);
    EXPECT_EQ(r.pickedRoomType, RoomType::Unknown);
    r.PickRoom(RoomType::Treasury);
    random.InitState(SeedDrawing(c.secondDraw));
    r.OnClick();
    t.StepSeconds(5.1);
    ASSERT_EQ(r.rolledRoom, c.secondResult);
    // With equal results there is nothing to choose, so the room opens after the usual pause and
    // no dialog appears.
    if (c.secondResult == c.firstResult) {
      t.StepSeconds(Roulette::RESULT_DISPLAY_TIME);
      ASSERT_EQ(g.unlocked.size(), 1u);
      EXPECT_EQ(g.unlocked[0].first, c.secondResult);
      EXPECT_TRUE(u.Dialogs().empty());
      continue;
    }
    EXPECT_TRUE(g.unlocked.empty());
    // The flag stays up until the player has chosen; pressing a button opens the room, which
    // lowers it.
    EXPECT_TRUE(g.forceReveal);
    t.StepSeconds(Roulette::RESULT_DISPLAY_TIME + 0.5);
    ModalDialog* dialog = u.TopDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->questionText, "%MESSAGE_SELECT_ROLLED_ROOM%");
    EXPECT_EQ(dialog->Buttons()[0].title, MissingTerm(TermKeys::RoomTypeName(c.firstResult)));
    EXPECT_EQ(dialog->Buttons()[1].title, MissingTerm(TermKeys::RoomTypeName(c.secondResult)));
    // Button 0 holds the first result and button 1 the second, so this press must unlock the
    // second one.
    EXPECT_TRUE(dialog->PressButton(1));
    ASSERT_EQ(g.unlocked.size(), 1u);
    EXPECT_EQ(g.unlocked[0].first, c.secondResult);
    EXPECT_FALSE(g.forceReveal);
  }
}

// A card is spent when the player confirms, but its room opens only after the result has been
// shown. The wheel is locked in between, so two cards cannot be used for one room.
TEST_F(RouletteTest, ARoomCardIsAskedForShownAsTheResultAndSpentOnceForItsRoom) {
  hero.roomCards = {RoomType::Library, RoomType::Library};
  roulette.OnShown();
  roulette.UseRoomCard(RoomType::Shop);
  EXPECT_FALSE(roulette.isLocked);

  // The row of a type the floor lacks still opens its panel, whose button asks before spending.
  roulette.PickRoom(RoomType::Library);
  ASSERT_TRUE(roulette.description.shown);
  EXPECT_EQ(roulette.description.type, RoomType::Library);
  // afterRow is an index into roomBars, which is how the panel is tied to the row it opened under.
  EXPECT_EQ(roulette.roomBars[roulette.description.afterRow].type, RoomType::Library);
  EXPECT_EQ(roulette.description.text, "%ROOM_DESCRIPTION_LIBRARY%");
  EXPECT_TRUE(roulette.description.buttonPressable);
  EXPECT_EQ(roulette.roomBars[roulette.description.afterRow].QuantityText(), "x2");
  ASSERT_TRUE(roulette.OfferRoomCard());
  // Steps past the dialog's click delay before a button is pressed.
  time.StepSeconds(ModalDialog::CLICK_DELAY + 0.1);
  ModalDialog* dialog = ui.TopDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->questionText, "%MESSAGE_USE_CARD%");
  EXPECT_EQ(dialog->displayedContent, std::vector<std::string>{"room_card"});
  ASSERT_TRUE(dialog->PressButton(0));

  // Shown as the result; the room opens when the popup has had its moment.
  EXPECT_EQ(roulette.rolledRoom, RoomType::Library);
  EXPECT_TRUE(roulette.resultPopup.shown);
  EXPECT_EQ(roulette.resultPopup.nameKey, "LIBRARY");
  EXPECT_EQ(hero.roomCards.count(RoomType::Library), 1u);
  EXPECT_TRUE(game.unlocked.empty());
  // Locked from the confirmation: a second card inside that moment is refused, and so is everything else.
  time.StepSeconds(0.6);
  roulette.UseRoomCard(RoomType::Library);
  roulette.PickRoom(RoomType::Corridor);
  roulette.OnClick();
  EXPECT_FALSE(roulette.OfferRoomCard());
  EXPECT_TRUE(roulette.description.isLocked);
  EXPECT_FALSE(roulette.description.buttonPressable);
  EXPECT_FALSE(roulette.BackUsable());
  EXPECT_EQ(hero.roomCards.count(RoomType::Library), 1u);
  EXPECT_FALSE(roulette.isRotating);
  time.StepSeconds(Roulette::RESULT_DISPLAY_TIME);
  EXPECT_FALSE(roulette.resultPopup.shown);
  ASSERT_EQ(game.unlocked.size(), 1u);
  // The true marks a room opened by card. The count below still stands at 1, so the unlock itself
  // takes no second copy.
  EXPECT_EQ(game.unlocked[0], std::make_pair(RoomType::Library, true));
  EXPECT_EQ(hero.roomCards.count(RoomType::Library), 1u);
  EXPECT_EQ(roulette.roomBars[roulette.description.afterRow].QuantityText(), "x1");

  // Shown again, the last copy can be played, and playing it closes its panel.
  roulette.OnShown();
  roulette.PickRoom(RoomType::Library);
  // Uses the card directly, without the dialog that OfferRoomCard opens.
  roulette.UseRoomCard(RoomType::Library);
  EXPECT_FALSE(roulette.description.shown);
  EXPECT_FALSE(hero.HasRoomCard(RoomType::Library));
}

// The button stays visible with a caption that gives the reason, but offering the card fails. The
// second stepped at the end shows that no delayed dialog turns up either.
TEST_F(RouletteTest, WithoutACardThePanelSaysSoAndItsButtonCannotBePressed) {
  roulette.OnShown();
  roulette.PickRoom(RoomType::Treasury);
  ASSERT_TRUE(roulette.description.shown);
  EXPECT_TRUE(roulette.description.buttonShown);
  EXPECT_FALSE(roulette.description.buttonPressable);
  EXPECT_EQ(roulette.description.buttonCaption, "%INVENTORY_NO_CARDS%");
  EXPECT_EQ(roulette.roomBars[roulette.description.afterRow].QuantityText(), "-");
  EXPECT_FALSE(roulette.OfferRoomCard());
  time.StepSeconds(1.0);
  EXPECT_EQ(ui.TopDialog(), nullptr);
}

TEST_F(RouletteTest, TheResultPopupStaysUpForItsMomentBeforeTheRoomOpens) {
  roulette.OnShown();
  roulette.PickRoom(RoomType::Treasury);
  Spin(450);
  ASSERT_EQ(roulette.rolledRoom, RoomType::Treasury);
  EXPECT_TRUE(roulette.resultPopup.shown);
  EXPECT_EQ(roulette.resultPopup.type, RoomType::Treasury);
  // The rolled piece is the highlighted one.
  for (const auto& piece : roulette.sectorsPool) EXPECT_EQ(piece.highlighted, piece.type == RoomType::Treasury);
  // The margin of 0.2 seconds is larger than the 0.1 that Spin steps beyond the rotation time, so
  // the popup must still be up here.
  time.StepSeconds(Roulette::RESULT_DISPLAY_TIME - 0.2);
  EXPECT_TRUE(roulette.resultPopup.shown);
  EXPECT_TRUE(game.unlocked.empty());
  time.StepSeconds(0.2);
  EXPECT_FALSE(roulette.resultPopup.shown);
  ASSERT_EQ(game.unlocked.size(), 1u);
  // Hiding a popup that is already hidden must change nothing.
  roulette.HideRolledRoom();
  EXPECT_FALSE(roulette.resultPopup.shown);
}

TEST_F(RouletteTest, RowsRaiseTheirTutorialEventAndThePlayersPressesNeedTheWheelsScreen) {
  roulette.OnShown();
  roulette.PickRoom(RoomType::Treasury);
  roulette.PickRoom(RoomType::Bedroom);
  EXPECT_EQ(game.Count(TutorialEvent::RouletteBarSelect), 2);
  EXPECT_EQ(game.Count(TutorialEvent::RouletteRoll), 0);

  // From here on another screen is current. The pick, the click, the card and Back must all be
  // refused, so Bedroom stays picked, its card is kept and the event count stays at 2.
  ui.SetScreen(ScreenType::GameLevel, false);
  hero.roomCards = {RoomType::Bedroom};
  roulette.PickRoom(RoomType::Corridor);
  roulette.OnClick();
  roulette.UseRoomCard(RoomType::Bedroom);
  EXPECT_FALSE(roulette.Back());
  EXPECT_EQ(roulette.pickedRoomType, RoomType::Bedroom);
  EXPECT_FALSE(roulette.isRotating);
  EXPECT_FALSE(roulette.isLocked);
  EXPECT_TRUE(hero.HasRoomCard(RoomType::Bedroom));
  EXPECT_EQ(game.Count(TutorialEvent::RouletteBarSelect), 2);
}

// A draw of 100 gives Corridor while Treasury is hoped for, so a second roll is owed. Back is
// refused until that is settled; otherwise the player could leave with a first result still
// stored.
TEST_F(RouletteTest, BackWaitsWhileASecondChanceChoiceIsPending) {
  hero.secondChance = true;
  roulette.OnShown();
  EXPECT_TRUE(roulette.BackUsable());
  roulette.PickRoom(RoomType::Treasury);
  random.InitState(SeedDrawing(100));
  roulette.OnClick();
  EXPECT_FALSE(roulette.BackUsable());  // spinning
  time.StepSeconds(Roulette::ROTATION_ROULETTE_TIME + 0.1);
  ASSERT_EQ(hero.firstRolled, RoomType::Corridor);
  // The wheel is open again for the second roll, but not to be left with the first one pending.
  EXPECT_FALSE(roulette.isLocked);
  EXPECT_TRUE(roulette.controlsEnabled);
  EXPECT_FALSE(roulette.BackUsable());
  EXPECT_FALSE(roulette.Back());
  EXPECT_EQ(ui.CurrentScreen(), ScreenType::Roulette);
  time.StepSeconds(Roulette::SECOND_CHANCE_RESET_DELAY);
  roulette.PickRoom(RoomType::Treasury);
  EXPECT_FALSE(roulette.Back());
  // With the choice made the hero is free again: the next wheel starts with nothing pending.
  random.InitState(SeedDrawing(200));
  roulette.OnClick();
  // The draw of 200 gives Corridor again, so the room opens without a dialog once spin and result
  // time have passed.
  time.StepSeconds(Roulette::ROTATION_ROULETTE_TIME + Roulette::RESULT_DISPLAY_TIME + 0.2);
  ASSERT_EQ(game.unlocked.size(), 1u);
  ui.SetScreen(ScreenType::Roulette, false);
  roulette.OnShown();
  EXPECT_TRUE(roulette.Back());
  EXPECT_EQ(ui.CurrentScreen(), ScreenType::GameLevel);
}

// The roll count is rounded down, so 2.9 shows as 2 and 1.0 shows as 1 though the switch cannot be
// used. The luck shown is the total, with the extra part in brackets only when there is some: 20 +
// 50 gives 70% (+50).
TEST_F(RouletteTest, LuckAndSpecialRollCaptions) {
  struct Case {
    float rolls;
    bool special;
    float cardsBonus;
    bool switchUsable;
    const char* rollsCaption;
    const char* luckCaption;
  };
  const Case cases[] = {
      {1.5f, false, 0.0f, true, "%LABEL_SPECIAL_ROLL%\n1 / 3", "%LUCK%: 20%"},
      {1.0f, false, 0.0f, false, "%LABEL_SPECIAL_ROLL%\n1 / 3", "%LUCK%: 20%"},
      {2.9f, true, 0.0f, true, "%LABEL_SPECIAL_ROLL%\n2 / 3", "%LUCK%: 70% (+50)"},
      {0.0f, false, 2.5f, false, "%LABEL_SPECIAL_ROLL%\n0 / 3", "%LUCK%: 22.5% (+2.5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.luckCaption);
    hero.luck = 20.0f;
    hero.specialRolls = c.rolls;
    roulette.OnShown();
    roulette.SetCardsBonusLuck(c.cardsBonus);
    EXPECT_EQ(roulette.SpecialRollUsable(), c.switchUsable);
    EXPECT_EQ(roulette.SetSpecialRoll(c.special), c.special);
    EXPECT_EQ(roulette.specialRollText, c.rollsCaption);
    EXPECT_EQ(roulette.playerLuckText, c.luckCaption);
  }
  // The controls off (a spin) take the switch with them.
  hero.specialRolls = 3.0f;
  roulette.OnShown();
  // Three rolls would allow the switch, so a refusal below comes from the disabled controls alone.
  roulette.ToggleControls(false);
  EXPECT_FALSE(roulette.SpecialRollUsable());
  EXPECT_FALSE(roulette.BackUsable());
  EXPECT_TRUE(roulette.description.isLocked);
}

// OnShown has to undo what the last visit left: the switch, the open panel and the pick. The hint
// to select a room then returns.
TEST_F(RouletteTest, ShowingTheWheelAgainTurnsTheSwitchOffAndHidesThePanel) {
  hero.specialRolls = 3.0f;
  roulette.OnShown();
  ASSERT_TRUE(roulette.SetSpecialRoll(true));
  roulette.PickRoom(RoomType::Treasury);
  ASSERT_TRUE(roulette.description.shown);
  roulette.OnShown();
  EXPECT_FALSE(roulette.isSpecialRoll);
  EXPECT_FALSE(roulette.description.shown);
  EXPECT_TRUE(roulette.isBlocked);
  EXPECT_EQ(roulette.rouletteBlockText, "%SELECT_ROOM%");
}

TEST(RouletteLayoutTest, TheWheelFitsLandscapeAndPortraitWindows) {
  struct Case {
    float width, height;
    bool portrait;
    float cameraSize;
    Vector2 wheel;
    float roomScale;
  };
  // Landscape windows narrower than 16:9 scale everything by the missing width. For 1600 x 1200
  // the factor is 16 * 1200 / (1600 * 9) = 4 / 3, so the camera size grows from 320 to about 426.7
  // and the wheel moves from -210 to -280. A square window counts as portrait, where both cases
  // share the same values.
  const Case cases[] = {
      {1920, 1080, false, 320.0f, {-210.0f, 0.0f}, 8.0f},
      {1600,
       1200,
       false,
       320.0f * 16 * 1200 / (1600 * 9),
       {-210.0f * 16 * 1200 / (1600 * 9), 0.0f},
       8.0f * 16 * 1200 / (1600 * 9)},
      {1080, 1920, true, 550.0f, {0.0f, 230.0f}, 12.25f},
      {900, 900, true, 550.0f, {0.0f, 230.0f}, 12.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const RouletteLayout layout = RouletteLayout::For(c.width, c.height);
    EXPECT_EQ(layout.portrait, c.portrait);
    EXPECT_NEAR(layout.cameraSize, c.cameraSize, 1e-3f);
    EXPECT_NEAR(layout.wheelPosition.x, c.wheel.x, 1e-3f);
    EXPECT_NEAR(layout.wheelPosition.y, c.wheel.y, 1e-3f);
    EXPECT_NEAR(layout.backgroundRoomScale, c.roomScale, 1e-4f);
  }
}

// Samples the draws in steps of 7 and checks that the landing angle agrees with the rolled room.
// Treasury's 0.2 percent shrinks further under luck, which tests the landing on a very thin arc.
TEST_F(RouletteTest, EveryDrawLandsInsideTheRolledSector) {
  hero.luck = 35;
  game.base = {
      {RoomType::Corridor, 33.3f}, {RoomType::Treasury, 0.2f}, {RoomType::Bedroom, 33.3f}, {RoomType::Chapel, 33.2f}};
  for (int r = 0; r < 1000; r += 7) {
    // Showing the wheel resets it after the previous spin, and the row must then be picked again
    // before it can turn.
    roulette.OnShown();
    roulette.PickRoom(RoomType::Chapel);
    Spin(r);
    ASSERT_NE(roulette.rolledRoom, RoomType::Unknown) << r;
    size_t slot = std::find(roulette.sectorTypes.begin(), roulette.sectorTypes.end(), roulette.rolledRoom) -
                  roulette.sectorTypes.begin();
    float start = 0;
    for (size_t i = 0; i < slot; ++i) start += roulette.sectorProbabilities[i] * 3.6f;
    // Adds back the 45 degrees taken off the target. The remainder brings angles past a full turn
    // into the range the sector sums use.
    float landing = std::fmod(roulette.targetRotation + 45.0f, 360.0f);
    EXPECT_GE(landing + 1e-3f, start) << r;
    EXPECT_LE(landing, start + roulette.sectorProbabilities[slot] * 3.6f + 1e-3f) << r;
  }
}

}  // namespace
}  // namespace cryptmoor
