/*
 * Pins down Cell as a value type: wrapping arithmetic, conversion to a direction, hashing, text
 * and random draws. Exact numbers are expected, so a change to the hash formula or the draw order
 * shows up here.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "core/Cell.h"
#include "platform/Random.h"

namespace cryptmoor {
namespace {

TEST(CellTest, NoneEqualsOnlyItselfAndWrapsWhenOffset) {
  EXPECT_EQ(Cell::None, Cell(2147483647, 2147483647));
  EXPECT_NE(Cell::None, Cell(0, 0));
  EXPECT_NE(Cell::None, Cell(2147483647, 0));
  // Adding 1 to the largest x wraps to the smallest one. That value is written as -2147483647 - 1
  // because the literal 2147483648 does not fit in an int.
  EXPECT_EQ(Cell::None + Cell(1, 0), Cell(-2147483647 - 1, 2147483647));
  EXPECT_EQ(Cell(-2147483647 - 1, 0) - Cell(1, 0), Cell(2147483647, 0));
}

TEST(CellTest, ArithmeticIsComponentWise) {
  EXPECT_EQ(Cell(3, -1) + Cell(-5, 4), Cell(-2, 3));
  EXPECT_EQ(Cell(3, -1) - Cell(-5, 4), Cell(8, -5));
}

TEST(CellTest, ToDirectionTiesGoToTheVerticalAxis) {
  struct Case {
    Cell offset;
    Direction expected;
  };
  // Equal magnitudes pick Up or Down by the sign of y, and (0, 0) counts as Down. The last row has
  // an x whose absolute value does not fit in 32 bits.
  const Case cases[] = {
      {{2, 2}, Direction::Up},
      {{-2, 2}, Direction::Up},
      {{2, -2}, Direction::Down},
      {{3, 1}, Direction::Right},
      {{-3, 1}, Direction::Left},
      {{0, 0}, Direction::Down},
      {{0, 5}, Direction::Up},
      {{0, -5}, Direction::Down},
      {{-1, 0}, Direction::Left},
      {{1, 0}, Direction::Right},
      {{-2147483647 - 1, 0}, Direction::Left},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.offset.ToDirection(), c.expected) << c.offset.ToString();
  }
}

TEST(CellTest, HashTextAndMagnitude) {
  // The hash is x + 1000 * y: 3 + 2000 = 2003.
  EXPECT_EQ(Cell(3, 2).GetHashCode(), 2003);
  EXPECT_EQ(Cell(-4, -1).GetHashCode(), -1004);
  EXPECT_EQ(Cell(1, 3000000).GetHashCode(), static_cast<int32_t>(1u + 3000000000u));  // wraps
  EXPECT_EQ(std::hash<Cell>{}(Cell(3, 2)), std::hash<Cell>{}(Cell(3, 2)));
  EXPECT_EQ(Cell(3, -1).ToString(), "(3, -1)");
  EXPECT_FLOAT_EQ(Cell(3, -4).SqrMagnitude(), 25.0f);
  EXPECT_EQ(Cell(3, -4).ToVector2(), (Vector2{3.0f, -4.0f}));
  EXPECT_EQ(Cell(3, -4).ToVector3(), (Vector3{3.0f, -4.0f, 0.0f}));

  std::unordered_map<Cell, int> byCell;
  byCell[Cell(1, 2)] = 7;
  byCell[Cell(2, 1)] = 8;
  EXPECT_EQ(byCell.at(Cell(1, 2)), 7);
  EXPECT_EQ(byCell.at(Cell(2, 1)), 8);
}

TEST(CellTest, RandomDrawsXThenY) {
  platform::Random expected(1234);
  const int32_t x = expected.Range(0, 10);
  const int32_t y = expected.Range(0, 7);
  platform::Random random(1234);
  EXPECT_EQ(Cell::Random(random, 10, 7), Cell(x, y));
  // Equal states prove that exactly these two draws were taken, with no extra one to shift later
  // results.
  EXPECT_EQ(random.GetState(), expected.GetState());
}

}  // namespace
}  // namespace cryptmoor
