/*
 * Covers small shared helpers: directions, medians, weighted room picks, preferences, localized
 * text, nearest numbers and item pools. The random tests search for a seed that produces a wanted
 * draw, so each boundary can be hit exactly. Preferences and localization are process-wide, so the
 * fixtures for them install a known state before each test and an empty one afterwards.
 */
#include <gtest/gtest.h>

#include "core/TextField.h"
#include "core/Utility.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

TEST(UtilityTest, DirectionHelpers) {
  struct Case {
    Direction direction;
    Cell cell;
    Direction opposite;
    bool vertical;
  };
  const Case cases[] = {{Direction::Up, {0, 1}, Direction::Down, true},
                        {Direction::Right, {1, 0}, Direction::Left, false},
                        {Direction::Down, {0, -1}, Direction::Up, true},
                        {Direction::Left, {-1, 0}, Direction::Right, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Utility::DirectionToCell(c.direction), c.cell);
    EXPECT_EQ(Utility::InvertDirection(c.direction), c.opposite);
    EXPECT_EQ(Utility::IsDirectionVertical(c.direction), c.vertical);
    EXPECT_EQ(c.cell.ToDirection(), c.direction);
  }
  // A value outside the enum yields a zero step instead of a move.
  EXPECT_EQ(Utility::DirectionToCell(static_cast<Direction>(7)), Cell(0, 0));
}

TEST(UtilityTest, MedianValue) {
  struct Case {
    std::vector<int32_t> values;
    int32_t median;
  };
  // An even count takes the mean of the middle pair and cuts the fraction towards zero: 2 and 3
  // give 2.5 and so 2, -3 and -2 give -2.5 and so -2. The last row would overflow if the pair were
  // summed in 32 bits.
  const Case cases[] = {
      {{5, 1, 4}, 4}, {{1, 2, 3, 6}, 2}, {{7}, 7}, {{-3, -2}, -2}, {{2147483647, 2147483647}, 2147483647}};
  for (const auto& c : cases) {
    const auto copy = c.values;
    EXPECT_EQ(Utility::MedianValue(c.values), c.median);
    // The caller's list must keep its order, so any sorting has to happen on a copy.
    EXPECT_EQ(c.values, copy);
  }
}

// Seeds the generator so that its next draw in [0, bound) is `draw`.
void SeedForDraw(platform::Random& random, int32_t bound, int32_t draw) {
  // A probe tries one seed after another, and InitState with the match makes the real generator
  // repeat that draw. The bound must equal the sum that RandomRoom draws from, or the draw will
  // differ.
  for (int32_t seed = 0; seed < 100000; ++seed) {
    platform::Random probe(seed);
    if (probe.Range(0, bound) == draw) {
      random.InitState(seed);
      return;
    }
  }
  // FAIL returns from this helper only; the calling test goes on with the generator unchanged.
  FAIL() << "no seed draws " << draw;
}

TEST(UtilityTest, RandomRoomWalksTruncatedShares) {
  const std::vector<RoomProbability> shares = {
      {RoomType::Corridor, 30}, {RoomType::Treasury, 50}, {RoomType::Bedroom, 20}};
  struct Case {
    int32_t draw;
    RoomType expected;
  };
  // Shares of 30, 50 and 20 cover the draws 0 to 29, 30 to 79 and 80 to 99, and the rows sit on
  // both sides of each border.
  const Case cases[] = {{0, RoomType::Corridor},  {29, RoomType::Corridor}, {30, RoomType::Treasury},
                        {35, RoomType::Treasury}, {79, RoomType::Treasury}, {80, RoomType::Bedroom},
                        {99, RoomType::Bedroom}};
  platform::Random random;
  for (const auto& c : cases) {
    SeedForDraw(random, 100, c.draw);
    EXPECT_EQ(Utility::RandomRoom(random, shares), c.expected) << "draw " << c.draw;
  }
}

TEST(UtilityTest, RandomRoomFractionsAndExceptions) {
  const std::vector<RoomProbability> shares = {{RoomType::Chapel, 0.5f}, {RoomType::Cave, 99.5f}};
  platform::Random random;
  // Each share is cut to a whole number before summing, so 0.5 and 99.5 make 99 rather than 100.
  // Chapel can still be picked, by a draw of 0.
  SeedForDraw(random, 99, 0);  // the sum is 0 + 99
  EXPECT_EQ(Utility::RandomRoom(random, shares), RoomType::Chapel);
  SeedForDraw(random, 99, 5);
  EXPECT_EQ(Utility::RandomRoom(random, shares), RoomType::Cave);

  const std::vector<RoomProbability> three = {
      {RoomType::Corridor, 30}, {RoomType::Treasury, 50}, {RoomType::Bedroom, 20}};
  const std::vector<RoomType> except = {RoomType::Corridor};
  // With the corridor left out, Treasury covers 0 to 49 and Bedroom 50 to 69, so 55 falls to
  // Bedroom.
  SeedForDraw(random, 70, 55);  // sum without the corridor: 70
  EXPECT_EQ(Utility::RandomRoom(random, three, &except), RoomType::Bedroom);

  // Nothing to pick still takes exactly one draw, and answers Unknown.
  random.InitState(9);
  platform::Random expected(9);
  expected.NextUInt();
  EXPECT_EQ(Utility::RandomRoom(random, {{RoomType::Cave, 0.0f}}), RoomType::Unknown);
  // An extra or missing draw here would change every later result from the same seed.
  EXPECT_EQ(random.GetState(), expected.GetState());
}

class PreferenceHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetGlobalPreferences(platform::Preferences()); }
  void TearDown() override { platform::SetGlobalPreferences(platform::Preferences()); }
};

// The default counts only for a missing key: a stored 0 or -1 reads as false even when the default
// is true.
TEST_F(PreferenceHelpersTest, BoolIsAPositiveIntegerOrTheDefault) {
  platform::GlobalPreferences().SetInt("TWO", 2);
  platform::GlobalPreferences().SetInt("ZERO", 0);
  platform::GlobalPreferences().SetInt("NEGATIVE", -1);
  EXPECT_TRUE(Utility::GetBoolPreference("TWO", false));
  EXPECT_FALSE(Utility::GetBoolPreference("ZERO", true));
  EXPECT_FALSE(Utility::GetBoolPreference("NEGATIVE", true));
  EXPECT_TRUE(Utility::GetBoolPreference("MISSING", true));
  EXPECT_FALSE(Utility::GetBoolPreference("MISSING", false));

  Utility::SetBoolPreference("FLAG", true);
  // The default of -5 tells a stored 0 or 1 from a key that was not written.
  EXPECT_EQ(platform::GlobalPreferences().GetInt("FLAG", -5), 1);
  Utility::SetBoolPreference("FLAG", false);
  EXPECT_EQ(platform::GlobalPreferences().GetInt("FLAG", -5), 0);
}

TEST_F(PreferenceHelpersTest, StringAndIntFallBackToTheDefault) {
  EXPECT_EQ(Utility::GetStringPreference("LANGUAGE", "auto"), "auto");
  EXPECT_EQ(Utility::GetIntPreference("HERO_INDEX", 3), 3);
  Utility::SetStringPreference("LANGUAGE", "uk");
  Utility::SetIntPreference("HERO_INDEX", 0);
  EXPECT_EQ(Utility::GetStringPreference("LANGUAGE", "auto"), "uk");
  // A stored 0 is a real value and must not be taken for a missing one.
  EXPECT_EQ(Utility::GetIntPreference("HERO_INDEX", 3), 0);
}

// SetText is given no language table, so the fixture puts one in the global slot. EMPTY is a term
// that exists but has no text.
class SetTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Localization localization;
    localization.AddLanguage("en",
                             {{"GREETING", "Hello"}, {"FOUND_GOLD", "{0} found {1}₴ on floor {2}"}, {"EMPTY", ""}});
    localization.SetCurrentLanguage("en");
    platform::SetGlobalLocalization(std::move(localization));
  }
  void TearDown() override { platform::SetGlobalLocalization(platform::Localization()); }
};

TEST_F(SetTextTest, FillsArgumentsOrShowsTheKey) {
  TextField field;
  Utility::SetText(field, "NO_SUCH_TERM");
  EXPECT_EQ(field.text, "%NO_SUCH_TERM%");
  // An empty term is treated like a missing one and shows its key between percent signs, even with
  // an argument given.
  Utility::SetText(field, "EMPTY", "x");
  EXPECT_EQ(field.text, "%EMPTY%");
  Utility::SetText(field, "GREETING");
  EXPECT_EQ(field.text, "Hello");
  Utility::SetText(field, "FOUND_GOLD", "Monk", "12", "3");
  EXPECT_EQ(field.text, "Monk found 12₴ on floor 3");
  // Placeholders without an argument stay visible instead of vanishing.
  Utility::SetText(field, "FOUND_GOLD", "Monk");
  EXPECT_EQ(field.text, "Monk found {1}₴ on floor {2}");
}

TEST(UtilityTest, ToQuestionsKeepsSpacesOnly) {
  EXPECT_EQ(Utility::ToQuestions(std::string("Let it shine")), "??? ?? ?????");
  // The count goes by characters, not bytes: each Cyrillic letter takes two bytes in UTF-8 but
  // gives one question mark.
  EXPECT_EQ(Utility::ToQuestions(std::string("Привіт світ")), "?????? ????");
  EXPECT_EQ(Utility::ToQuestions(std::string()), "");
  // No text stays no text, which differs from the empty string above.
  EXPECT_EQ(Utility::ToQuestions(std::optional<std::string>()), std::nullopt);
}

TEST(UtilityTest, FindClosestNumber) {
  struct Case {
    std::vector<float> list;
    float x;
    int index;
    float value;
  };
  // For 390 the distances are 310, 10 and 210, so index 1 wins. An empty list answers index 0 and
  // value 0, so a caller must check for emptiness before using that index.
  const Case cases[] = {{{700, 400, 180}, 390, 1, 400},
                        {{700, 400, 180}, 10000, 0, 700},
                        {{100, 200}, 150, 0, 100},  // equal distances: the first wins
                        {{120, 85, 85}, 85, 1, 85},
                        {{}, 5, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Utility::FindClosestNumberIndexInList(c.list, c.x), c.index);
    EXPECT_EQ(Utility::FindClosestNumberInList(c.list, c.x), c.value);
  }
}

// The smallest item a pool can handle; copiedFrom shows whether a piece came from the template
// (42) or from the default (-1).
struct Piece {
  bool active = false;
  int copiedFrom = -1;
  void SetActive(bool value) { active = value; }
};

// Owns the pieces through unique_ptr, so the raw pointers in the pool stay valid when the vector
// reallocates. The holder must outlive the use of the pool.
struct Holder {
  std::vector<std::unique_ptr<Piece>> owned;
  Piece* Instantiate(const Piece* templ) {
    owned.push_back(std::make_unique<Piece>(templ ? *templ : Piece{}));
    return owned.back().get();
  }
};

TEST(UtilityTest, NormalizeItemsPoolGrowsAndDeactivatesNeverShrinks) {
  Holder holder;
  Piece templ{false, 42};
  std::vector<Piece*> pool;
  Utility::NormalizeItemsPool(pool, &templ, holder, 3);
  ASSERT_EQ(pool.size(), 3u);
  for (auto* piece : pool) {
    EXPECT_TRUE(piece->active);
    EXPECT_EQ(piece->copiedFrom, 42);
  }
  // Asking for one of three keeps the size and switches off the surplus, ready for reuse.
  Utility::NormalizeItemsPool(pool, &templ, holder, 1);
  ASSERT_EQ(pool.size(), 3u);
  EXPECT_TRUE(pool[0]->active);
  EXPECT_FALSE(pool[1]->active);
  EXPECT_FALSE(pool[2]->active);
  // Growing to 4 wakes the two idle pieces and creates one more. A null template is passed on to
  // the holder, which answers with a default Piece, hence -1.
  Utility::NormalizeItemsPool(pool, static_cast<const Piece*>(nullptr), holder, 4);
  ASSERT_EQ(pool.size(), 4u);
  for (auto* piece : pool) EXPECT_TRUE(piece->active);
  EXPECT_EQ(pool[3]->copiedFrom, -1);
  EXPECT_EQ(holder.owned.size(), 4u);
}

// The term tables mark line breaks as tags; every one becomes a break, wherever it stands.
TEST(UtilityTest, LineBreakTagsBecomeBreaks) {
  // Adjacent tags give one break each, while an unfinished "<br" and other tags stay as they are.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},       {"no tags", "no tags"},       {"<br>", "\n"}, {"a<br>b", "a\nb"}, {"<br><br>a<br>", "\n\na\n"},
      {"<br", "<br"}, {"a <b>r</b>", "a <b>r</b>"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(Utility::WithLineBreaks(text), shown) << text;
}

}  // namespace
}  // namespace cryptmoor
