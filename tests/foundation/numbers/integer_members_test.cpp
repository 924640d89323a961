/*
 * Covers the integer helpers, with many rows at the 64-bit limits, where negating, rounding or
 * counting could overflow. Tables pair inputs with expected results and trace the input on
 * failure. The abbreviation test pins both the process locale and the user's time settings,
 * because either one could supply a decimal separator.
 */
#include "foundation/numbers/integer_members.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

#include "platform/time/date.h"
#include "test_support.h"

namespace wk {
namespace {

// The range is lopsided: the magnitude of kMin is kMax + 1 and does not fit in 64 signed bits, so
// rows with kMin catch code that simply negates its input.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Both bounds can be drawn. With 300 draws from three values, missing one of them is so unlikely
// that the size check below does not fail by chance in practice.
TEST(RandomInteger, StaysWithinBothBounds) {
  EXPECT_EQ(random(5, 5), 5);
  EXPECT_EQ(random(10, 3), 10);  // a maximum below the minimum
  std::set<std::int64_t> seen;
  for (int i = 0; i < 300; ++i) {
    auto r = random(-1, 1);
    ASSERT_GE(r, -1);
    ASSERT_LE(r, 1);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 3u);
  // The number of values in this span is 2 to the power of 64, one more than an unsigned 64-bit
  // count can hold. There is no result to check, since every int64 lies within the bounds.
  random(kMin, kMax);  // the whole range is a valid span
}

// The two integer-division texts never take a locale; formatKMBT takes the user's separator,
// never grouping and never the process locale.
TEST(Abbreviations, TablesWithoutGroupingOrTheProcessLocale) {
  wk::testing::ScopedProcessLocale locale("de_DE");
  ScopedTimeContext user(TimeSettings{"en_US", {}, {}, "gregorian", {}});
  // The columns are the value, the largest number of decimals and the text. Extra decimals are
  // cut: 123456789 is 0.123 billion and shows 0.12B at two. Trailing zeros are dropped, so 0 at
  // two decimals is plain 0, and a negative count acts like zero decimals.
  const std::tuple<std::int64_t, int, const char*> kmbt[] = {
      {1500, 1, "1.5K"},
      {999, 1, "999"},
      {150000, 1, "0.1M"},  // the million row starts at 100 000; cut, not rounded
      {2500000, 1, "2.5M"},
      {-1500, 1, "-1.5K"},
      {1999, 0, "1K"},
      {4300, 1, "4.3K"},  // decimal cut: 4.3 is not cut to 4.2
      {99999, 3, "99.999K"},
      {123456789, 2, "0.12B"},
      {1000000000000, 1, "1000B"},
      {0, 2, "0"},
      {1234, -1, "1K"},
  };
  for (auto [value, fraction, expected] : kmbt) {
    SCOPED_TRACE(value);
    EXPECT_EQ(formatKMBT(value, fraction), expected);
  }

  {
    // Only the user's locale changes here; the process locale was de_DE all along. The comma
    // appearing now and not above shows which of the two supplies the separator.
    ScopedTimeContext german(TimeSettings{"de_DE", {}, {}, "gregorian", {}});
    EXPECT_EQ(formatKMBT(1500, 1), "1,5K");
    EXPECT_EQ(formatKMBT(-2590000, 2), "-2,59M");
    EXPECT_EQ(formatKMBT(1000000000000, 1), "1000B");
  }

  const std::pair<std::int64_t, const char*> kmb[] = {
      {0, "0K"},           {999, "999"},          {-999, "-999"},
      {1999, "1K"},        {-2500000, "-2M"},     {999999999, "999M"},
      {1000000000, "1B"},  {3000000000000, "3B"}, {2000000000000000, "2000TT"},
      {kMin, "-9223372TT"}};
  for (auto [value, expected] : kmb) {
    SCOPED_TRACE(value);
    EXPECT_EQ(formattedKMB(value), expected);
  }

  // Magnitudes below 1000 divide down to zero and lose their sign, so -5 gives 0k, while -1500 is
  // cut towards zero to -1k.
  const std::pair<std::int64_t, const char*> k[] = {{999, "0k"},       {-5, "0k"},
                                                    {1500, "1k"},      {-1500, "-1k"},
                                                    {2500000, "25kk"}, {kMin, "-92233720368547kk"}};
  for (auto [value, expected] : k) {
    SCOPED_TRACE(value);
    EXPECT_EQ(kFormatted(value), expected);
  }
}

// Digits come most significant first, and zero still has one. The row of eighteen nines guards
// against counting with a floating-point logarithm: as a double it rounds up to 1e18, which would
// count as 19 digits.
TEST(Digits, OfTheMagnitudeCountedExactly) {
  EXPECT_EQ(digits(-305), (std::vector<std::int64_t>{3, 0, 5}));
  EXPECT_EQ(digits(0), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(digits(kMin).size(), 19u);
  const std::pair<std::int64_t, std::int64_t> counts[] = {
      {0, 1},     {9, 1},    {10, 2}, {-305, 3}, {999999999999999, 15}, {999999999999999999, 18},
      {kMax, 19}, {kMin, 19}};
  for (auto [value, expected] : counts) {
    SCOPED_TRACE(value);
    EXPECT_EQ(digitsCount(value), expected);
  }
}

// The squares are there for the end of the search: the smallest divisor of 1000006000009 is its
// own square root, so a loop that stops one step short would call it prime.
TEST(IsPrime, TrialDivision) {
  for (std::int64_t n : {2, 3, 5, 7, 11, 97, 2147483647}) EXPECT_TRUE(isPrime(n)) << n;
  for (std::int64_t n :
       {9LL, 15LL, 25LL, 49LL, 1LL, 0LL, -7LL, 4LL, 1000006000009LL /* 1000003 squared */})
    EXPECT_FALSE(isPrime(n)) << n;
}

// 1994 splits into M, CM, XC and IV. From 4000 on M is just repeated, zero and negative values
// have no numeral, and 2000000000, which would take two million Ms, gives nullopt.
TEST(RomanNumeral, SubtractiveFormsAndNoUpperLimit) {
  const std::pair<std::int64_t, std::optional<std::string>> cases[] = {
      {1, "I"},       {4, "IV"},         {1994, "MCMXCIV"},  {3999, "MMMCMXCIX"},
      {4000, "MMMM"}, {0, std::nullopt}, {-1, std::nullopt}, {2000000000, std::nullopt}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(romanNumeral(value), expected);
  }
}

// A tie moves away from zero, so 2 to a multiple of 4 gives 4 and -2 gives -4. The sign of the
// step does not matter, and a step of 0 leaves the value alone. If the nearest multiple does not
// fit, as for kMax and 10, the one closer to zero is used.
TEST(RoundToNearest, HalvesAwayFromZero) {
  const std::tuple<std::int64_t, std::int64_t, std::int64_t> cases[] = {
      {12, 5, 10},
      {13, 5, 15},
      {25, 10, 30},
      {-25, 10, -30},
      {2, 4, 4},
      {-2, 4, -4},
      {7, 0, 7},
      {12, -5, 10},
      {-12, -5, -10},
      {9007199254740993, 2, 9007199254740994},  // exact beyond the doubles' integers
      {kMax, 10, 9223372036854775800},          // 9223372036854775810 does not fit
      {kMin, -1, kMin},
      {kMin, kMin, kMin},
      {5, kMin, 0},
  };
  for (auto [value, n, expected] : cases) {
    SCOPED_TRACE(std::to_string(value) + " to " + std::to_string(n));
    EXPECT_EQ(roundToNearest(value, n), expected);
  }
}

TEST(IntegerConversions, AnglesRangesAndOperators) {
  EXPECT_DOUBLE_EQ(degreesToRadians(180), 3.141592653589793);
  EXPECT_DOUBLE_EQ(radiansToDegrees(1), 57.29577951308232);
  std::vector<std::int64_t> range;
  for (auto i : countableRange(3)) range.push_back(i);
  EXPECT_EQ(range, (std::vector<std::int64_t>{0, 1, 2}));
  // A negative count gives an empty range instead of running backwards.
  EXPECT_TRUE(countableRange(-2).empty());
  EXPECT_EQ(uInt(5), 5u);
  EXPECT_EQ(uInt(-1), std::nullopt);
  // 16777217 is 2 to the power of 24 plus 1, the first positive integer a float cannot hold, so it
  // rounds to the even neighbour below.
  EXPECT_EQ(float_(std::int64_t{16777217}), 16777216.0f);
  EXPECT_EQ(squareRoot(16), 4.0);
  EXPECT_EQ(plusMinus(3), std::make_pair(std::int64_t{3}, std::int64_t{-3}));
  // The negated half would overflow, so it stops at kMax.
  EXPECT_EQ(plusMinus(kMin), std::make_pair(kMin, kMax));
}

}  // namespace
}  // namespace wk
