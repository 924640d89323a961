/*
 * Covers date arithmetic, elapsed time, random dates and the predicates that relate a date to the
 * present. A Pinned object at the start of a test fixes the locale, time zone and, where needed,
 * calendar and current time, so it must exist before dates are built with at() or compared with
 * now. Most cases are tables that sit on both sides of a boundary, such as the last moment of a
 * day and the first of the next.
 */
#include "foundation/dates/date_arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "date_test_support.h"

namespace wk {
namespace {

using date_test::at;
using date_test::Pinned;

TEST(DateArithmetic, AddingCarriesAndKeepsTheDayInsideTheMonth) {
  Pinned pinned("en_US", "Europe/Berlin");
  struct Case {
    const char* what;
    Date from;
    CalendarUnit unit;
    std::int64_t value;
    Date expected;
  };
  // A day missing from the target month becomes its last day: 31 January plus a month is 29
  // February 2024, and 30 November plus a quarter is 28 February 2025. Adding a day keeps noon at
  // noon although the spring change makes that day 23 hours long. The last four rows ask for
  // results that cannot be represented and expect the starting date back; tripling INT64_MAX / 2
  // to get months would overflow.
  const Case cases[] = {
      {"no days", at(2024, 5, 6, 7, 8, 9.5), CalendarUnit::Day, 0, at(2024, 5, 6, 7, 8, 9.5)},
      {"25 hours from 23:00", at(2024, 5, 6, 23), CalendarUnit::Hour, 25, at(2024, 5, 8, 0)},
      {"month from 31 Jan", at(2024, 1, 31, 10), CalendarUnit::Month, 1, at(2024, 2, 29, 10)},
      {"month from 31 Mar back", at(2023, 3, 31, 10), CalendarUnit::Month, -1, at(2023, 2, 28, 10)},
      {"year from 29 Feb", at(2024, 2, 29), CalendarUnit::Year, 1, at(2025, 2, 28)},
      {"quarter", at(2024, 11, 30), CalendarUnit::Quarter, 1, at(2025, 2, 28)},
      {"day across the spring change", at(2024, 3, 30, 12), CalendarUnit::Day, 1,
       at(2024, 3, 31, 12)},
      {"too many years", at(2024, 5, 6), CalendarUnit::Year, INT64_MAX, at(2024, 5, 6)},
      {"years beyond the calendar", at(2024, 5, 6), CalendarUnit::Year, 1 << 28, at(2024, 5, 6)},
      {"days beyond the calendar", at(2024, 5, 6), CalendarUnit::Day, INT32_MIN, at(2024, 5, 6)},
      {"too many quarters", at(2024, 5, 6), CalendarUnit::Quarter, INT64_MAX / 2, at(2024, 5, 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(adding(c.from, c.unit, c.value), c.expected);
    // The in-place form has to agree with the copying one, including for refused values, where the
    // date stays as it was.
    Date replaced = c.from;
    add(replaced, c.unit, c.value);
    EXPECT_EQ(replaced, c.expected);
  }
  EXPECT_EQ(yesterday(at(2024, 3, 1, 6)), at(2024, 2, 29, 6));
  EXPECT_EQ(tomorrow(at(2024, 12, 31, 6)), at(2025, 1, 1, 6));
}

TEST(DateArithmetic, ElapsedTimeAndUnixTimestamps) {
  Date a = Date::fromUnixSeconds(1000), b = Date::fromUnixSeconds(1000 + 36 * 3600);
  // The first argument is measured from the second, so an earlier first date gives a negative
  // result.
  EXPECT_EQ(secondsSince(a, a.addingTimeInterval(60)), -60);
  EXPECT_EQ(minutesSince(b, a), 36 * 60);
  EXPECT_EQ(hoursSince(b, a), 36);
  // Fractions are kept: 36 hours are 1.5 days of 86400 seconds.
  EXPECT_EQ(daysSince(b, a), 1.5);
  EXPECT_EQ(daysSince(a, b), -1.5);
  EXPECT_EQ(unixTimestamp(Date::fromUnixSeconds(0)), 0);
  // The reference date lies 978307200 seconds after the Unix epoch, so the offset is subtracted.
  EXPECT_EQ(Date::fromUnixSeconds(86400).secondsSinceReferenceDate, 86400 - 978307200.0);
}

TEST(DateArithmetic, IsWithinCountsWholeUnitsInEitherOrder) {
  Pinned pinned("en_US", "UTC");
  const Date d = at(2024, 5, 6, 12);
  struct Case {
    std::uint64_t count;
    CalendarUnit unit;
    double apartSeconds;
    bool expected;
  };
  // Whole elapsed units are compared with the count: 47 hours hold one full day and pass a limit
  // of 1, 48 hours hold two and fail. Midnight does not matter, since 23 hours from noon pass a
  // limit of 0. UINT64_MAX must not turn negative if it is narrowed to a signed type, or the row
  // would fail.
  const Case cases[] = {
      {1, CalendarUnit::Day, 47 * 3600, true},     {1, CalendarUnit::Day, 48 * 3600, false},
      {0, CalendarUnit::Day, 23 * 3600, true},     {0, CalendarUnit::Day, 24 * 3600, false},
      {59, CalendarUnit::Minute, 3599.9, true},    {59, CalendarUnit::Minute, 3600, false},
      {0, CalendarUnit::Year, 200 * 86400, true},  // to 22 November, the same year
      {0, CalendarUnit::Year, 365 * 86400, false}, {UINT64_MAX, CalendarUnit::Second, 1e9, true},
      {100, CalendarUnit::Weekday, 0, false},  // no numeric difference
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.apartSeconds);
    Date other = d.addingTimeInterval(c.apartSeconds);
    EXPECT_EQ(isWithin(d, c.count, c.unit, other), c.expected);
    // Swapping the dates must not change the answer, so the sign of the difference has to be
    // ignored.
    EXPECT_EQ(isWithin(other, c.count, c.unit, d), c.expected);
  }
}

// Always the largest value: the distribution's draw lands on its upper end.
struct TopGenerator {
  using result_type = std::uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() { return max(); }
};

TEST(DateArithmetic, RandomDatesStayInTheirRange) {
  Date lo = Date::fromUnixSeconds(1.7e9), hi = lo.addingTimeInterval(1);
  TopGenerator top;
  // Without the third field the upper end is excluded, even for the highest possible draw, where
  // rounding could otherwise land on hi. With true it may be returned.
  EXPECT_LT(random({lo, hi}, top), hi);
  EXPECT_LE(random({lo, hi, true}, top), hi);
  // A closed range of one instant is valid and has a single possible result.
  EXPECT_EQ(random({lo, lo, true}, top), lo);
  EXPECT_EQ(random({lo, lo, true}), lo);
  // The fixed seed repeats the same thousand draws on each run.
  std::mt19937_64 seeded(7);
  for (int i = 0; i < 1000; ++i) {
    Date d = random({lo, hi}, seeded);
    ASSERT_GE(d, lo);
    ASSERT_LT(d, hi);
  }
}

TEST(DatePredicates, AgainstThePinnedClock) {
  // Now is Friday 2024-03-15 10:05:30.25 in New York.
  Pinned pinned("en_US", "America/New_York");
  Date now = Pinned::clockDate();
  // Both comparisons are strict, so the present instant is neither future nor past.
  EXPECT_FALSE(isInFuture(now));
  EXPECT_FALSE(isInPast(now));
  EXPECT_TRUE(isInFuture(now.addingTimeInterval(0.001)));
  EXPECT_TRUE(isInPast(now.addingTimeInterval(-0.001)));

  struct Case {
    Date d;
    bool today, yesterday, tomorrow, month, year;
  };
  // The last row has the current month number but another year, so it must not count as the
  // current month.
  const Case cases[] = {
      {at(2024, 3, 15, 0, 0), true, false, false, true, true},
      {at(2024, 3, 15, 23, 59, 59.9), true, false, false, true, true},
      {at(2024, 3, 14, 23, 59, 59.9), false, true, false, true, true},
      {at(2024, 3, 16, 0, 0), false, false, true, true, true},
      {at(2024, 2, 29, 12), false, false, false, false, true},
      {at(2023, 3, 15, 12), false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d.unixSeconds());
    EXPECT_EQ(isInToday(c.d), c.today);
    // The general form with Day has to give the same answer as isInToday.
    EXPECT_EQ(isInCurrent(c.d, CalendarUnit::Day), c.today);
    EXPECT_EQ(isInYesterday(c.d), c.yesterday);
    EXPECT_EQ(isInTomorrow(c.d), c.tomorrow);
    EXPECT_EQ(isInCurrentMonth(c.d), c.month);
    EXPECT_EQ(isInCurrentYear(c.d), c.year);
  }
}

TEST(DatePredicates, InTheCurrentUnit) {
  Pinned pinned("en_US", "America/New_York");  // now: Friday 2024-03-15 10:05:30.25
  using enum CalendarUnit;
  struct Case {
    Date d;
    CalendarUnit unit;
    bool expected;
  };
  // Sharing a unit is not the same as being near: 10:59:59.9 is in the current hour, 11:00 is not.
  // Larger units count too, so March 2023 is outside the current quarter. With this locale the
  // week starts on Sunday 10 March, which leaves out the Saturday before it.
  const Case cases[] = {
      {at(1990, 6, 1), Era, true},
      {at(2024, 1, 2), Quarter, true},
      {at(2024, 4, 1), Quarter, false},
      {at(2023, 3, 15), Quarter, false},
      {at(2024, 3, 10), WeekOfYear, true},
      {at(2024, 3, 9, 23, 59), WeekOfYear, false},
      {at(2024, 3, 15, 10, 59, 59.9), Hour, true},
      {at(2024, 3, 15, 11), Hour, false},
      {at(2024, 3, 15, 10, 5), Minute, true},
      {at(2024, 3, 15, 10, 6), Minute, false},
      {at(2024, 3, 15, 10, 5, 30.9), Second, true},
      {at(2024, 3, 15, 10, 5, 31), Second, false},
      {Pinned::clockDate(), Nanosecond, true},
      {Pinned::clockDate().addingTimeInterval(1e-3), Nanosecond, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    EXPECT_EQ(isInCurrent(c.d, c.unit), c.expected);
  }
  // 01:30 came twice on 31 October 2021 in London: the two are different hours.
  Pinned london("en_GB", "Europe/London", "gregorian", Date::fromUnixSeconds(1635640200));
  // The first offset reaches 01:58:20 in the same hour. The second shows 01:30 again, after the
  // clocks went back, so comparing the displayed hour alone would wrongly accept it.
  EXPECT_TRUE(isInCurrent(Date::fromUnixSeconds(1635640200 + 1700), CalendarUnit::Hour));
  EXPECT_FALSE(isInCurrent(Date::fromUnixSeconds(1635640200 + 3600), CalendarUnit::Hour));
}

TEST(DatePredicates, WeekendsAndWorkdays) {
  Pinned pinned("en_US", "Asia/Tokyo");
  // The rows sit on the edges of the weekend in Tokyo time, from Saturday 00:00 to Sunday 23:59,
  // and a workday is exactly the opposite.
  const std::pair<Date, bool> cases[] = {
      {at(2024, 3, 15, 23, 59), false},  // Friday
      {at(2024, 3, 16, 0, 0), true},     // Saturday
      {at(2024, 3, 17, 23, 59), true},   // Sunday
      {at(2024, 3, 18, 0, 0), false},    // Monday
  };
  for (auto [d, weekend] : cases) {
    EXPECT_EQ(isInWeekend(d), weekend);
    EXPECT_EQ(isWorkday(d), !weekend);
  }
}

TEST(DatePredicates, CurrentWeekSpansNewYear) {
  // Now is Friday 1 January 2021, noon; the week runs from Sunday 27 December to Saturday 2
  // January.
  Pinned pinned("en_US", "UTC", "gregorian", date_test::atIn("UTC", 2021, 1, 1, 12));
  // 31 December 2020 belongs to the week despite its different year, while 31 December 2021 shares
  // the year and does not. Comparing years would get both wrong.
  const std::pair<Date, bool> cases[] = {
      {at(2020, 12, 26, 23, 59), false}, {at(2020, 12, 27, 0, 0), true},
      {at(2020, 12, 31, 8), true},       {at(2021, 1, 2, 23, 59), true},
      {at(2021, 1, 3, 0, 0), false},     {at(2021, 12, 31, 12), false},
  };
  for (auto [d, inWeek] : cases) {
    SCOPED_TRACE(d.unixSeconds());
    EXPECT_EQ(isInCurrentWeek(d), inWeek);
  }
}

}  // namespace
}  // namespace wk
