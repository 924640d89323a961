/*
 * Tests reading single calendar fields from a date and writing them back. Reads depend on the
 * calendar and zone that Pinned sets up. Writes come in two forms that are checked against each
 * other: the setters change a date in place and leave it alone when the value is refused, while
 * changing() returns the new date or nullopt.
 */
#include "foundation/dates/date_components.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "date_test_support.h"

namespace wk {
namespace {

using date_test::at;
using date_test::Pinned;

TEST(DateComponents, ReadInTheWorkingCalendarAndZone) {
  // This zone is five and a half hours ahead of UTC, so reading in the wrong zone would alter both
  // hour and minute.
  Pinned pinned("en_US", "Asia/Kolkata");
  Date d = at(2024, 3, 15, 23, 45, 30.25);
  EXPECT_EQ(era(d), 1);
  EXPECT_EQ(year(d), 2024);
  EXPECT_EQ(month(d), 3);
  EXPECT_EQ(day(d), 15);
  EXPECT_EQ(hour(d), 23);
  EXPECT_EQ(minute(d), 45);
  EXPECT_EQ(second(d), 30);
  EXPECT_EQ(millisecond(d), 250);
  // Weekdays count from Sunday as 1.
  EXPECT_EQ(weekday(d), 6);  // Friday
  // Weeks start on Sunday and the partial first one counts: 1-2 March, 3-9 March, then 10-16
  // March.
  EXPECT_EQ(weekOfMonth(d), 3);
  EXPECT_EQ(weekOfYear(d), 11);
  // Truncated: 0.9995 s is still millisecond 999.
  EXPECT_EQ(millisecond(at(2024, 3, 15, 0, 0, 0.9995)), 999);
}

TEST(DateComponents, QuarterFollowsTheCalendarsMonths) {
  Pinned pinned("en_US", "UTC");
  const std::pair<Date, std::int64_t> cases[] = {
      {at(2024, 1, 1), 1},  {at(2024, 3, 31, 23, 59), 1}, {at(2024, 4, 1), 2},
      {at(2024, 5, 15), 2}, {at(2024, 9, 30), 3},         {at(2024, 12, 31, 23, 59, 59), 4},
  };
  for (auto [d, q] : cases) EXPECT_EQ(quarter(d), q) << month(d);
  // A Hebrew leap year has thirteen months: the thirteenth (Elul 5784) is in the fourth.
  Pinned hebrew("en_US", "UTC", "hebrew");
  Date elul = at(2024, 9, 15);
  ASSERT_EQ(month(elul), 13);
  // Plain groups of three months would put month 13 in a fifth quarter, so the result has to be
  // held at 4.
  EXPECT_EQ(quarter(elul), 4);
  EXPECT_EQ(quarter(at(2023, 10, 1)), 1);  // Tishrei
}

using Setter = void (*)(Date&, std::int64_t);

TEST(DateComponents, WritesAcceptOnlyValuesInTheUnitsRange) {
  Pinned pinned("en_US", "America/New_York");
  const Date april = at(2024, 4, 30, 10, 20, 30.25);
  struct Case {
    const char* what;
    Setter set;
    CalendarUnit unit;
    Date from;
    std::int64_t value;
    std::optional<Date> expected;  // nullopt: rejected, the date unchanged
  };
  // Values outside the unit's range are refused, not carried over: month 13 does not become
  // January, and day 31 is checked against April's 30 days. A valid year or month may still
  // shorten the day, as 29 February 2024 becomes 28 February 2025. Setting the second keeps the
  // .25 fraction, and nanosecond 0 clears it.
  const Case cases[] = {
      {"year 2023", setYear, CalendarUnit::Year, april, 2023, at(2023, 4, 30, 10, 20, 30.25)},
      {"year 0", setYear, CalendarUnit::Year, april, 0, std::nullopt},
      {"year -5", setYear, CalendarUnit::Year, april, -5, std::nullopt},
      {"year of 29 Feb", setYear, CalendarUnit::Year, at(2024, 2, 29, 8), 2025, at(2025, 2, 28, 8)},
      {"month 13", setMonth, CalendarUnit::Month, april, 13, std::nullopt},
      {"month 0", setMonth, CalendarUnit::Month, april, 0, std::nullopt},
      {"month 2 of 31 Jan", setMonth, CalendarUnit::Month, at(2024, 1, 31, 9), 2,
       at(2024, 2, 29, 9)},
      {"month 12 + 1", setMonth, CalendarUnit::Month, at(2024, 12, 5), 13, std::nullopt},
      {"day 31 in April", setDay, CalendarUnit::Day, april, 31, std::nullopt},
      {"day 1", setDay, CalendarUnit::Day, april, 1, at(2024, 4, 1, 10, 20, 30.25)},
      {"hour 24", setHour, CalendarUnit::Hour, april, 24, std::nullopt},
      {"hour -1", setHour, CalendarUnit::Hour, april, -1, std::nullopt},
      {"hour 23", setHour, CalendarUnit::Hour, april, 23, at(2024, 4, 30, 23, 20, 30.25)},
      {"minute 60", setMinute, CalendarUnit::Minute, april, 60, std::nullopt},
      {"minute 0", setMinute, CalendarUnit::Minute, april, 0, at(2024, 4, 30, 10, 0, 30.25)},
      {"second 60", setSecond, CalendarUnit::Second, april, 60, std::nullopt},
      {"second 59", setSecond, CalendarUnit::Second, april, 59, at(2024, 4, 30, 10, 20, 59.25)},
      {"nanosecond 1e9", setNanosecond, CalendarUnit::Nanosecond, april, 1'000'000'000,
       std::nullopt},
      {"nanosecond 0", setNanosecond, CalendarUnit::Nanosecond, april, 0,
       at(2024, 4, 30, 10, 20, 30)},
      {"current value", setHour, CalendarUnit::Hour, april, 10, april},
      {"minute INT64_MIN", setMinute, CalendarUnit::Minute, april, INT64_MIN, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Date d = c.from;
    c.set(d, c.value);
    EXPECT_EQ(d, c.expected.value_or(c.from));
    // Writing the current value counts as success and returns the same date, not nullopt.
    EXPECT_EQ(changing(c.from, c.unit, c.value), c.expected);
  }
}

TEST(DateComponents, HourWriteAcrossTheSpringChangeMovesByElapsedHours) {
  Pinned pinned("en_US", "America/New_York");
  Date d = at(2024, 3, 10, 0, 30);
  setHour(d, 4);  // 02:00 to 03:00 does not exist that night
  // The write adds the difference of four elapsed hours to 00:30; the skipped hour makes the clock
  // read 05:30.
  EXPECT_EQ(d, at(2024, 3, 10, 5, 30));
  EXPECT_EQ(hour(d), 5);
}

TEST(DateComponents, MillisecondWriteSetsTheFraction) {
  Pinned pinned;
  const Date d = at(2024, 4, 30, 10, 20, 30.25);
  // The new value replaces the fraction instead of adding to it, so 500 turns .25 into .5. A
  // millisecond is a million nanoseconds, which is why a huge value can overflow before any range
  // check on the product.
  const std::pair<std::int64_t, std::optional<Date>> cases[] = {
      {500, at(2024, 4, 30, 10, 20, 30.5)},
      {0, at(2024, 4, 30, 10, 20, 30)},
      {1000, std::nullopt},
      {-1, std::nullopt},
      {INT64_MAX / 1000, std::nullopt},  // the product overflows
  };
  for (auto [value, expected] : cases) {
    SCOPED_TRACE(value);
    Date written = d;
    setMillisecond(written, value);
    // The tolerance absorbs floating-point rounding yet is a thousand times smaller than one
    // millisecond.
    EXPECT_NEAR(written.secondsSinceReferenceDate, expected.value_or(d).secondsSinceReferenceDate,
                1e-6);
  }
}

TEST(DateComponents, ChangingAnotherUnitSetsItInPlace) {
  Pinned pinned;
  Date wednesday = at(2024, 5, 15, 9);
  // Weekday 2 is the Monday of the same week, two days earlier.
  EXPECT_EQ(changing(wednesday, CalendarUnit::Weekday, 2), at(2024, 5, 13, 9));
  // Going from the second quarter to the first moves back three months and keeps day and time.
  EXPECT_EQ(changing(wednesday, CalendarUnit::Quarter, 1), at(2024, 2, 15, 9));
  EXPECT_FALSE(changing(wednesday, CalendarUnit::Weekday, 1LL << 40));
  EXPECT_FALSE(changing(wednesday, CalendarUnit::Year, 0));
}

}  // namespace
}  // namespace wk
