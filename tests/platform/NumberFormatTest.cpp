/*
 * Pins down how numbers become text: by a pattern, in the shortest form, or with seven significant
 * digits, each with a decimal separator that can be replaced. Rounding works on the decimal digits
 * a number shows rather than on its exact binary value.
 */
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

using namespace cryptmoor::platform;

TEST(NumberFormat, CustomPatternsRoundHalfAwayOnTheDecimalDigits) {
  struct Case {
    float value;
    const char* pattern;
    const char* expected;
  };
  // A # drops a zero decimal and a 0 forces it: 12 stays 12 with 0.## while 2 becomes 2.00 with
  // 0.00. Rounding can carry into the whole part, as 99.96 to 100.
  const Case cases[] = {
      {2.04f, "0.#", "2"},      // a roulette delta of 2.04 reads "+2%"
      {-5.55f, "0.#", "-5.6"},  // -5.55f lies below -5.55 in binary, yet reads -5.6
      {5.55f, "0.#", "5.6"},    {0.05f, "0.#", "0.1"},  {-0.04f, "0.#", "0"},  // never "-0"
      {37.5f, "0.#", "37.5"},   {99.96f, "0.#", "100"}, {12.0f, "0.##", "12"},          {12.345f, "0.##", "12.35"},
      {0.005f, "0.##", "0.01"}, {1.5f, "0.00", "1.50"}, {2.0f, "0.00", "2.00"},         {-0.001f, "0.00", "0.00"},
      {33.333f, "0.", "33"},    {66.5f, "0.", "67"},    {1234567.0f, "0.#", "1234567"}, {0.0f, "0.#", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
  EXPECT_EQ(FormatNumber(0.285, "0.##"), "0.29");  // doubles keep 15 digits: 0.285 is 0.28499999999999998
}

TEST(NumberFormat, GeneralFormats) {
  float casualReduction = (1.0f - 0.8f) * 100.0f;  // 19.999998 in single precision
  // Seven digits cannot hold 19.999998, so it rounds to 20; the shortest form keeps all eight,
  // which are needed to read the same float back.
  EXPECT_EQ(FormatGeneral7(casualReduction), "20");
  EXPECT_EQ(FormatShortest(casualReduction), "19.999998");
  struct Case {
    float value;
    const char* shortest;
    const char* general7;
  };
  // 12345678 has eight digits, one too many for the general form, which rounds it and switches to
  // an exponent.
  const Case cases[] = {
      {90.0f, "90", "90"},
      {100.0f, "100", "100"},
      {0.1f, "0.1", "0.1"},
      {-2.5f, "-2.5", "-2.5"},
      {0.0f, "0", "0"},
      {1.0e-7f, "1E-07", "1E-07"},
      {12345678.0f, "12345678", "1.234568E+07"},
      {1.0e20f, "1E+20", "1E+20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatShortest(c.value), c.shortest) << c.value;
    EXPECT_EQ(FormatGeneral7(c.value), c.general7) << c.value;
  }
}

TEST(NumberFormat, WritesTheLanguagesDecimalSeparator) {
  EXPECT_EQ(FormatNumber(1.5f, "0.00", ","), "1,50");
  EXPECT_EQ(FormatNumber(-5.55f, "0.#", ","), "-5,6");
  EXPECT_EQ(FormatNumber(12.0f, "0.##", ","), "12");  // no separator without decimals
  EXPECT_EQ(FormatNumber(0.285, "0.##", ","), "0,29");
  EXPECT_EQ(FormatShortest(-2.5f, ","), "-2,5");
  EXPECT_EQ(FormatShortest(0.001f, ","), "0,001");
  // Just the decimal point is replaced; the exponent is written as before.
  EXPECT_EQ(FormatShortest(1.5e20f, ","), "1,5E+20");
  EXPECT_EQ(FormatGeneral7(12345678.0f, ","), "1,234568E+07");
  EXPECT_EQ(FormatGeneral7((1.0f - 0.8f) * 100.0f, ","), "20");
}
