/*
 * Checks the first and last second of calendar units around a date, and rounding to the nearest 5,
 * 10, 15, 30 or 60 minutes. Both parts run tables of wall-clock dates in a pinned zone, where the
 * expected result can lie in the next day or year. The guard comes before the tables because at()
 * reads its zone.
 */
#include "foundation/dates/date_rounding.h"

#include <gtest/gtest.h>

#include <string>

#include "date_test_support.h"

namespace wk {
namespace {

using date_test::at;
using date_test::Pinned;
using enum CalendarUnit;

// The end of a unit is the start of the next one less a second, so it has no fraction. For
// February 2024 that is 1 March less a second, 29 February 23:59:59.
TEST(UnitBounds, BeginningAndEndOfEachUnit) {
  Pinned pinned("en_US", "Europe/Paris");
  const Date d = at(2024, 2, 15, 10, 20, 30.5);  // a Thursday
  struct Case {
    CalendarUnit unit;
    // Empty for the units that have no bounds here; both functions must then return no date
    // instead of the input.
    std::optional<Date> beginning, end;
  };
  const Case cases[] = {
      {Year, at(2024, 1, 1), at(2024, 12, 31, 23, 59, 59)},
      {Month, at(2024, 2, 1), at(2024, 2, 29, 23, 59, 59)},
      {Day, at(2024, 2, 15), at(2024, 2, 15, 23, 59, 59)},
      {Hour, at(2024, 2, 15, 10), at(2024, 2, 15, 10, 59, 59)},
      {Minute, at(2024, 2, 15, 10, 20), at(2024, 2, 15, 10, 20, 59)},
      {Second, at(2024, 2, 15, 10, 20, 30), at(2024, 2, 15, 10, 20, 30)},
      // Weeks of the working calendar start on Sunday.
      {WeekOfYear, at(2024, 2, 11), at(2024, 2, 17, 23, 59, 59)},
      {WeekOfMonth, at(2024, 2, 11), at(2024, 2, 17, 23, 59, 59)},
      {Era, std::nullopt, std::nullopt},
      {Quarter, std::nullopt, std::nullopt},
      {Weekday, std::nullopt, std::nullopt},
      {WeekdayOrdinal, std::nullopt, std::nullopt},
      {YearForWeekOfYear, std::nullopt, std::nullopt},
      {Nanosecond, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // The unit goes into the trace as a number, since a scoped enum does not convert to one by
    // itself.
    SCOPED_TRACE(static_cast<int>(c.unit));
    EXPECT_EQ(beginning(d, c.unit), c.beginning);
    EXPECT_EQ(end(d, c.unit), c.end);
  }
  // The last month of the year carries into the next year before stepping back.
  EXPECT_EQ(end(at(2023, 12, 31, 23, 59, 59.5), Month), at(2023, 12, 31, 23, 59, 59));
  // A week that spans New Year.
  EXPECT_EQ(beginning(at(2021, 1, 1, 12), WeekOfYear), at(2020, 12, 27));
  // The week begun on Sunday 27 December 2020 ends on Saturday 2 January 2021, so its end must
  // carry into the new year.
  EXPECT_EQ(end(at(2020, 12, 29), WeekOfYear), at(2021, 1, 2, 23, 59, 59));
}

TEST(UnitBounds, DayWhoseMidnightDoesNotExist) {
  // Santiago moved its clocks from 00:00 to 01:00 on 11 September 2022.
  Pinned pinned("es_CL", "America/Santiago");
  Date noon = at(2022, 9, 11, 12);
  auto start = beginning(noon, Day);
  ASSERT_TRUE(start);
  // Local midnight would be 04:00 UTC at the old offset, and that instant already reads 01:00. The
  // day starts there.
  EXPECT_EQ(start->unixSeconds(), 1662868800);  // 04:00 UTC, 01:00 local
  // The day before still ends at 23:59:59, one second before that start, so the two days leave no
  // gap.
  EXPECT_EQ(end(at(2022, 9, 10, 12), Day), start->addingTimeInterval(-1));
}

// Seconds never tip the result: 12:02:59.9 is nearer to 12:05 but goes to 12:00 because its minute
// is 2. Halfway minutes differ by step: for ten, minute 5 goes down and 6 up, while for thirty, 15
// and 45 go up, and for the hour, 30 goes up.
TEST(Rounding, OnlyTheMinuteDecides) {
  // Kolkata's half-hour offset matters for the hour: 12:00 there is 06:30 UTC, so rounding the raw
  // seconds since the epoch to full hours would give half past.
  Pinned pinned("en_US", "Asia/Kolkata");
  using Member = Date (*)(Date);
  struct Case {
    const char* member;
    Member round;
    Date from, expected;
  };
  const Case cases[] = {
      {"five", nearestFiveMinutes, at(2024, 5, 6, 12, 2, 59.9), at(2024, 5, 6, 12, 0)},
      {"five", nearestFiveMinutes, at(2024, 5, 6, 12, 3), at(2024, 5, 6, 12, 5)},
      {"five", nearestFiveMinutes, at(2024, 12, 31, 23, 58), at(2025, 1, 1, 0, 0)},
      {"ten", nearestTenMinutes, at(2024, 5, 6, 12, 5, 59), at(2024, 5, 6, 12, 0)},
      {"ten", nearestTenMinutes, at(2024, 5, 6, 12, 6), at(2024, 5, 6, 12, 10)},
      {"ten", nearestTenMinutes, at(2024, 5, 6, 23, 56), at(2024, 5, 7, 0, 0)},
      {"quarter", nearestQuarterHour, at(2024, 5, 6, 12, 7), at(2024, 5, 6, 12, 0)},
      {"quarter", nearestQuarterHour, at(2024, 5, 6, 12, 8), at(2024, 5, 6, 12, 15)},
      {"half", nearestHalfHour, at(2024, 5, 6, 12, 14, 59.9), at(2024, 5, 6, 12, 0)},
      {"half", nearestHalfHour, at(2024, 5, 6, 12, 15), at(2024, 5, 6, 12, 30)},
      {"half", nearestHalfHour, at(2024, 5, 6, 12, 45), at(2024, 5, 6, 13, 0)},
      {"hour", nearestHour, at(2024, 5, 6, 12, 29, 59.9), at(2024, 5, 6, 12, 0)},
      {"hour", nearestHour, at(2024, 5, 6, 12, 30), at(2024, 5, 6, 13, 0)},
      {"hour", nearestHour, at(2024, 5, 6, 23, 45), at(2024, 5, 7, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member + std::to_string(c.from.unixSeconds()));
    EXPECT_EQ(c.round(c.from), c.expected);
  }
}

}  // namespace
}  // namespace wk
