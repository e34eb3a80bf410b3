/*
 * Checks the conversions between numbers and text, and the cut from double to int, against tables
 * of inputs and results. Formatting is pinned to the exact text, and the parsers must take those
 * forms back. A parser reports success by its return value and stores through a reference, so each
 * test presets the variable to show whether it was written.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/numtext.h"
#include "platform/core/pixels.h"

using namespace core;

TEST(FormatReal, GeneralFifteenDigitForm) {
  struct Case { double value; const char* text; };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Values with an f suffix are floats widened to double, so fifteen digits show their rounding
  // error: 0.1f gives 0.100000001490116, 0.1 gives 0.1. Plain form ends below 1E15 and at 0.0001;
  // 0.0001f lies just under that and takes an exponent.
  const Case cases[] = {
      {0, "0"},
      {20, "20"},
      {-6, "-6"},
      {255, "255"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {0.1f, "0.100000001490116"},
      {5.495f, "5.49499988555908"},
      {0.05f, "0.0500000007450581"},
      {0.0001f, "9.99999974737875E-5"},
      {1e-5f, "9.99999974737875E-6"},
      {1e20f, "1.00000002004088E20"},
      {0.1, "0.1"},
      {0.001, "0.001"},
      {0.0001, "0.0001"},
      {1e-5, "1E-5"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e20, "1E20"},
      {-1e20, "-1E20"},
      {-0.5, "-0.5"},
      {0.9999999999999999, "1"},
      {nan, "NAN"},
      {-nan, "-NAN"},
      {inf, "INF"},
      {-inf, "-INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReal(c.value), c.text) << c.text;
}

TEST(ParseReal, AcceptsTheWritersFormsAndPlainDecimals) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"20", 20}, {"-6", -6}, {"+1.5", 1.5}, {"1.", 1}, {".5", 0.5}, {"1e3", 1000},
      {"9.99999974737875E-5", 9.99999974737875e-5}, {"1.00000002004088E20", 1.00000002004088e20},
      {"2E+2", 200}, {"INF", std::numeric_limits<double>::infinity()},
      {"-INF", -std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    // No row expects -12345, so a parse that succeeds without storing is caught.
    double v = -12345;
    ASSERT_TRUE(ParseReal(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  double v = 0;
  ASSERT_TRUE(ParseReal("NAN", v));
  // NaN is unequal even to itself, so it cannot go through the table's EXPECT_EQ.
  EXPECT_TRUE(std::isnan(v));
  ASSERT_TRUE(ParseReal("-NAN", v));
  EXPECT_TRUE(std::isnan(v) && std::signbit(v));
}

// The whole text must be a number: blanks, trailing characters, an exponent without digits and
// lower-case inf or nan are refused.
TEST(ParseReal, RefusesEverythingElseAndLeavesTheValue) {
  for (const char* text : {"", "-", ".", "e5", "1e", "1e+", "abc", "1.5x", " 1", "1 ", "inf", "nan",
                           "0x10", "1,5", "--1", "1.2.3"}) {
    double v = 7;
    EXPECT_FALSE(ParseReal(text, v)) << text;
    EXPECT_EQ(v, 7) << text;
  }
}

// Nine significant digits identify a float, so fifteen bring it back once the parsed double is
// narrowed.
TEST(FormatThenParse, FloatsComeBackExactly) {
  for (float f : {0.1f, 5.495f, 0.05f, 0.0001f, 1e20f, -3.3333333f, 1e-30f, 3.4e38f, 123.456f}) {
    double v = 0;
    ASSERT_TRUE(ParseReal(FormatReal(f), v));
    EXPECT_EQ(static_cast<float>(v), f) << FormatReal(f);
  }
}

TEST(ParseInt, ThirtyTwoBitRangeOnly) {
  struct Case { const char* text; bool ok; int32_t value; };
  const Case cases[] = {
      {"0", true, 0}, {"255", true, 255}, {"-1", true, -1}, {"+7", true, 7},
      {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
      {"", false, 0}, {"-", false, 0}, {"1.0", false, 0}, {" 1", false, 0}, {"1a", false, 0},
  };
  for (const Case& c : cases) {
    // A refused text must leave the 42.
    int32_t v = 42;
    EXPECT_EQ(ParseInt(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 42) << c.text;
  }
}

// A plain cast is undefined for NaN and for values outside int, hence the fixed results.
TEST(TruncToInt, TruncatesTowardZeroAndSaturates) {
  struct Case { double v; int expected; };
  const Case cases[] = {
      {2.9, 2}, {-2.9, -2}, {0.5, 0}, {-0.5, 0}, {1e10, INT_MAX}, {-1e10, INT_MIN},
      {std::numeric_limits<double>::infinity(), INT_MAX}, {-std::numeric_limits<double>::infinity(), INT_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0}, {2147483647.5, INT_MAX}, {-2147483648.0, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(core::TruncToInt(c.v), c.expected) << c.v;
}
