/*
 * Checks the floating-point helpers: conversions, rounding, signs, angles, the split of a time
 * interval into units, range clamping and random booleans. The typed suite runs one body for both
 * float and double. The interval tests pass plain doubles that count seconds.
 */
#include "foundation/numbers/floating_members.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>

#include "test_support.h"

namespace wk {
namespace {

// The fraction is cut towards zero, NaN becomes 0 and values out of range stop at the int64
// limits. A plain cast of NaN or 1e300 would be undefined behaviour in C++.
TEST(FloatingConversions, TruncateAndStayInRange) {
  EXPECT_EQ(int_(-2.7), -2);
  EXPECT_EQ(int_(2.9f), 2);
  EXPECT_EQ(int_(std::nan("")), 0);
  EXPECT_EQ(int_(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(int_(-1e300), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(float_(0.1), 0.1f);
  EXPECT_EQ(double_(0.5f), 0.5);
  EXPECT_EQ(squareRoot(2.25f), 1.5f);
}

template <class T>
class FloatingMembers : public ::testing::Test {};
using FloatingTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FloatingMembers, FloatingTypes);

TYPED_TEST(FloatingMembers, RoundingSignsAnglesAndPlusMinus) {
  using T = TypeParam;
  // The T(...) conversions matter: a bare -1.5 would be passed as a double even in the float run.
  EXPECT_EQ(floor(T(-1.5)), T(-2));
  EXPECT_EQ(ceil(T(-1.5)), T(-1));
  EXPECT_EQ(abs(T(-2.5)), T(2.5));
  EXPECT_FALSE(isPositive(T(0)));
  // Comparisons of NaN with zero are false, so NaN does not count as negative.
  EXPECT_FALSE(isNegative(std::numeric_limits<T>::quiet_NaN()));
  EXPECT_TRUE(isNegative(T(-0.5)));
  EXPECT_FLOAT_EQ(degreesToRadians(T(180)), std::numbers::pi_v<T>);
  EXPECT_FLOAT_EQ(radiansToDegrees(std::numbers::pi_v<T> / 2), T(90));
  EXPECT_EQ(plusMinus(T(2)), std::make_pair(T(2), T(-2)));
  EXPECT_EQ(plusMinus(T(5), T(1.5)), std::make_pair(T(6.5), T(3.5)));
}

// Some functions give a part and others a total. For 3725 seconds totalMinutes is 62, but minutes
// is 2 because the full hour is taken out first; hours does not roll over into days, so 90000
// gives 25. milli rounds to one decimal, 234.56 to 234.6, while milliseconds cuts to 234. A month
// counts as 30 days, so 5184000 seconds, or 60 days, is 2.
TEST(TimeInterval, PartsKeepTheSignOfTheValue) {
  EXPECT_DOUBLE_EQ(milli(1.23456), 234.6);
  EXPECT_DOUBLE_EQ(milli(-1.5), -500.0);
  EXPECT_EQ(milliseconds(1.23456), 234);
  EXPECT_EQ(seconds(125.0), 5);
  EXPECT_EQ(seconds(-90.0), -30);
  EXPECT_DOUBLE_EQ(minute(90.0), 1.5);
  EXPECT_EQ(totalMinutes(3725.0), 62);
  EXPECT_EQ(minutes(3725.0), 2);
  EXPECT_EQ(minutes(-90.0), -1);
  EXPECT_EQ(hours(3725.0), 1);
  EXPECT_EQ(hours(90000.0), 25);
  EXPECT_EQ(days(172800.0), 2);
  EXPECT_EQ(weeks(1209600.0), 2);
  EXPECT_EQ(Months(5184000.0), 2);
}

// The sign is repeated on each part, so -90 reads -1m -30s. Milliseconds appear when there is a
// fraction, and the seconds stay in front of them even at zero, as in 0s 250ms. NaN reads like
// zero.
TEST(TimeInterval, StringTimeNamesTheLargestUnit) {
  wk::testing::ScopedProcessLocale locale("de_DE");
  const std::pair<double, const char*> cases[] = {
      {0, "0s"},           {1.5, "1s 500ms"},    {0.25, "0s 250ms"},
      {59, "59s"},         {90, "1m 30s"},       {-90, "-1m -30s"},
      {3600, "1h 0m 0s"},  {3661, "1h 1m 1s"},   {86399, "23h 59m 59s"},
      {86400, "1day"},     {172800, "2days"},    {-172800, "-2days"},
      {2592000, "1month"}, {5184000, "2months"}, {std::nan(""), "0s"},
  };
  for (auto [x, expected] : cases) {
    SCOPED_TRACE(x);
    EXPECT_EQ(stringTime(x), expected);
  }
}

// Values on a bound pass through unchanged. The bounds only need an ordering, so text works too:
// "m" sorts after "k" and is pulled back to it.
TEST(Ranges, ClampedAndBetweenIncludeTheBounds) {
  const std::pair<int, int> clamps[] = {{15, 10}, {-3, 0}, {4, 4}, {0, 0}, {10, 10}};
  for (auto [v, expected] : clamps) EXPECT_EQ(clamped(v, {0, 10}), expected) << v;
  EXPECT_TRUE(isBetween(10, {0, 10}));
  EXPECT_TRUE(isBetween(0, {0, 10}));
  EXPECT_FALSE(isBetween(10.5, {0.0, 10.0}));
  EXPECT_EQ(clamped(std::string("m"), {"a", "k"}), "k");
}

// This relies on chance: a fair source misses one of the two values in 200 draws with a
// probability of 2 to the power of -199, so a failure points to a stuck generator.
TEST(RandomBool, GivesBothValues) {
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; ++i) seen[random<bool>()] = true;
  EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace wk
