/*
 * Tests the helpers for signed integers and for turning numbers into text: parity and magnitude,
 * durations, common divisors and multiples, number words, default number text and currency. The
 * text tests separate three sources of a locale: one passed as an argument, the user's from a
 * scoped time context, and the process locale, which is set to German where it must have no
 * effect.
 */
#include "foundation/numbers/signed_members.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "test_support.h"

namespace wk {
namespace {

TEST(SignedIntegers, SignParityAndMagnitude) {
  EXPECT_TRUE(isOdd(-3));
  EXPECT_FALSE(isEven(-3));
  EXPECT_TRUE(isEven(0));
  EXPECT_TRUE(isEven(std::int8_t{-4}));
  EXPECT_FALSE(isPositive(0));
  EXPECT_FALSE(isNegative(0));
  EXPECT_TRUE(isNegative(-1L));
  EXPECT_EQ(abs(-5), 5);
  // The magnitude of the lowest int is one more than the highest int, so the result saturates
  // instead of overflowing.
  EXPECT_EQ(abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
}

// Smaller units are cut, not rounded: 3599 is 59 min, and 7325 is 2 hours and 125 seconds, so 2h
// 2m. Zero minutes are left out after the hours, hours do not roll over into days, and a negative
// duration reads 0 sec.
TEST(TimeString, WholeUnitsOfADuration) {
  const std::pair<long long, const char*> cases[] = {
      {-5, "0 sec"}, {0, "0 sec"},    {45, "45 sec"},  {60, "1 min"},  {3599, "59 min"},
      {3600, "1h"},  {3660, "1h 1m"}, {7325, "2h 2m"}, {90000, "25h"}, {1234567, "342h 56m"}};
  wk::testing::ScopedProcessLocale locale("de_DE");
  for (auto [s, expected] : cases) {
    SCOPED_TRACE(s);
    EXPECT_EQ(timeString(s), expected);
  }
  EXPECT_EQ(timeString(std::int16_t{7325}), "2h 2m");
}

// C++ remainders take the sign of the dividend. For 4 and -6 the steps are 4 % -6 = 4, -6 % 4 = -2
// and 4 % -2 = 0, so the gcd is -2. The lcm is the magnitude of the product divided by that, 24 /
// -2 = -12. With two zeros the gcd is 0, and the lcm must be 0 without dividing by it.
TEST(GcdLcm, SignsFollowTheRemainders) {
  const std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t> cases[] = {
      // x, n, gcd, lcm
      {12, 18, 6, 36}, {7, 0, 7, 0},   {0, 5, 5, 0}, {4, -6, -2, -12},
      {4, 6, 2, 12},   {-4, 6, 2, 12}, {0, 0, 0, 0},
  };
  for (auto [x, n, g, l] : cases) {
    SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(n));
    EXPECT_EQ(gcd(x, n), g);
    EXPECT_EQ(lcm(x, n), l);
  }
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(gcd(kMin, std::int64_t{-1}), -1);  // no overflowing remainder
  // Neighbouring integers share no factor above 1, so the exact lcm is their product, far beyond
  // 64 bits.
  EXPECT_EQ(lcm(kMax, kMax - 1), kMax);        // saturates
  // The exact result is 300, and the limit is that of the argument type, not of int.
  EXPECT_EQ(lcm(std::int8_t{100}, std::int8_t{3}), 127);
  EXPECT_EQ(lcm(std::int8_t{100}, std::int8_t{-6}), -128);  // -300 with the divisor -2
}

// The ending depends on more than the last digit: 3 takes rd but 13 takes th.
TEST(NumberWords, OrdinalsAndSpelledOutNumbersInTheGivenLocale) {
  const std::pair<int, const char*> ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},
                                                  {13, "13th"}, {22, "22nd"}, {101, "101st"}};
  for (auto [n, expected] : ordinals) EXPECT_EQ(ordinalString(n, "en_US"), expected);
  EXPECT_EQ(spelledOutString(42, "en_US"), "forty-two");
  EXPECT_EQ(spelledOutString(-7L, "en_US"), "minus seven");
  EXPECT_EQ(spelledOutString(1.5, "en_US"), "one point five");
  EXPECT_EQ(spelledOutString(42, "fr_FR"), "quarante-deux");
}

TEST(NumberString, DefaultTextWithoutTheProcessLocale) {
  wk::testing::ScopedProcessLocale locale("de_DE");
  // Whole floating-point values keep a .0 so that they differ from integers. Large and small
  // values switch to an exponent: 9007199254740992.0 is written out but 1e16 is not, and 0.0001 is
  // but 0.00001 is not. Text made by printf under this process locale would have a comma in 1.5.
  const std::pair<std::string, const char*> cases[] = {
      {string(42), "42"},
      {string(-7L), "-7"},
      {string(1.5), "1.5"},
      {string(1.0), "1.0"},
      {string(0.1f), "0.1"},
      {string(123456.789), "123456.789"},
      {string(0.0001), "0.0001"},
      {string(0.00001), "1e-05"},
      {string(9007199254740992.0), "9007199254740992.0"},
      {string(1e16), "1e+16"},
      {string(-1.25e-300), "-1.25e-300"},
      {string(16777216.0f), "16777216.0"},
      {string(1e8f), "1e+08"},
      {string(-0.0), "-0.0"},
      {string(std::nan("")), "nan"},
      {string(-std::numeric_limits<double>::infinity()), "-inf"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(NumberString, CurrencyInTheUsersLocale) {
  {
    ScopedTimeContext pinned(TimeSettings{"en_US", {}, {}, "gregorian", {}});
    EXPECT_EQ(asLocaleCurrency(1234.5), "$1,234.50");
    // An integer argument still gets the currency's two decimals, and the sign goes before the
    // symbol.
    EXPECT_EQ(asLocaleCurrency(-3), "-$3.00");
  }
  ScopedTimeContext pinned(TimeSettings{"de_DE", {}, {}, "gregorian", {}});
  // The character before the euro sign is a no-break space; an ordinary space would fail the
  // comparison.
  EXPECT_EQ(asLocaleCurrency(1234.5), "1.234,50\u00a0€");
}

}  // namespace
}  // namespace wk
