/*
 * Checks moving a date by calendar units and counting whole units between two dates. The shifts
 * work on wall-clock fields in the pinned zone, carry what overflows a field and drop the fraction
 * of a second. The counts use only the elapsed seconds, so their test needs no guard.
 */
#include "foundation/dates/date_shifts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "date_test_support.h"

namespace wk {
namespace {

using date_test::at;
using date_test::Pinned;

// A day that the target month lacks runs on into the next month instead of stopping at the month's
// end. One month after 31 January 2021 is 31 February, three days past the 28th, so 3 March; in
// leap year 2020 it is 2 March.
TEST(CalendarShifts, CarryIntoTheLargerUnits) {
  Pinned pinned("en_US", "Asia/Tokyo");
  using Shift = Date (*)(Date, std::int64_t);
  struct Case {
    const char* what;
    Shift shift;
    Date from;
    std::int64_t n;
    Date expected;
  };
  const Case cases[] = {
      {"a day into April", afterDay, at(2021, 3, 31, 13), 1, at(2021, 4, 1, 13)},
      {"31 January + 1 month", afterMonth, at(2021, 1, 31, 10), 1, at(2021, 3, 3, 10)},
      {"in a leap year", afterMonth, at(2020, 1, 31, 10), 1, at(2020, 3, 2, 10)},
      {"31 March - 1 month", beforeMonth, at(2021, 3, 31), 1, at(2021, 3, 3)},
      {"29 February + 1 year", afterYear, at(2020, 2, 29, 8), 1, at(2021, 3, 1, 8)},
      {"back to day 0", beforeDay, at(2021, 3, 31, 9), 31, at(2021, 2, 28, 9)},
      {"negative after", afterDay, at(2021, 3, 1, 9), -1, at(2021, 2, 28, 9)},
      {"seconds over the hour", afterSecond, at(2021, 5, 6, 10, 59, 45), 30,
       at(2021, 5, 6, 11, 0, 15)},
      {"second before midnight", beforeSecond, at(2021, 5, 6), 1, at(2021, 5, 5, 23, 59, 59)},
      {"no hours drops the fraction", afterHour, at(2021, 5, 6, 7, 8, 9.75), 0,
       at(2021, 5, 6, 7, 8, 9)},
      {"hours into the next year", afterHour, at(2021, 12, 31, 22), 3, at(2022, 1, 1, 1)},
      {"years back", beforeYear, at(2021, 5, 6), 21, at(2000, 5, 6)},
      {"minutes back", beforeMinute, at(2021, 5, 6, 0, 10), 20, at(2021, 5, 5, 23, 50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.shift(c.from, c.n), c.expected);
  }
}

TEST(CalendarShifts, OverflowLeavesTheDateUnchanged) {
  Pinned pinned;
  // The half second shows that a refused shift returns the very input, as a successful one would
  // have dropped it.
  const Date d = Date::fromUnixSeconds(1000.5);
  using Shift = Date (*)(Date, std::int64_t);
  for (Shift shift :
       {beforeYear, afterYear, beforeMonth, afterMonth, beforeDay, afterDay, beforeHour, afterHour,
        beforeMinute, afterMinute, beforeSecond, afterSecond}) {
    EXPECT_EQ(shift(d, INT64_MAX), d);
    // INT64_MIN has no positive counterpart, so a before function cannot simply negate its count
    // and call the after function.
    EXPECT_EQ(shift(d, INT64_MIN), d);
    EXPECT_EQ(shift(d, std::int64_t{1} << 40), d);
  }
  // Values the calendar takes but cannot compute correctly.
  EXPECT_EQ(afterYear(d, 1 << 28), d);
  EXPECT_EQ(beforeYear(d, 1 << 28), d);
  EXPECT_EQ(afterDay(d, INT32_MAX - 3000), d);
  // A count just below the 32-bit limit still works for seconds, about 68 years, and drops the
  // half second. The same size in days is refused above.
  EXPECT_EQ(afterSecond(d, INT32_MAX - 100),
            Date::fromUnixSeconds(1000).addingTimeInterval(INT32_MAX - 100));
}

// A day here is 24 elapsed hours: 47 h 59 min is 1 day, not 2, and in the other direction -1. The
// before counts are the after counts with the sign turned.
TEST(IntervalCounts, ElapsedSecondsTruncatedTowardZero) {
  const Date d = Date::fromUnixSeconds(1e9);
  const Date later = d.addingTimeInterval(47 * 3600 + 59 * 60);
  EXPECT_EQ(daysAfterDate(later, d), 1);
  EXPECT_EQ(daysAfterDate(d, later), -1);
  EXPECT_EQ(daysBeforeDate(later, d), -1);
  EXPECT_EQ(daysBeforeDate(d, later), 1);
  EXPECT_EQ(hoursAfterDate(later, d), 47);
  EXPECT_EQ(hoursBeforeDate(later, d), -47);
  EXPECT_EQ(minutesBeforeDate(later, d), -(47 * 60 + 59));
  // -0.9 s is cut to 0, where rounding down would give -1.
  EXPECT_EQ(secondsAfterDate(d.addingTimeInterval(-0.9), d), 0);
  EXPECT_EQ(secondsBeforeDate(later, d), -(47 * 3600 + 59 * 60));
  for (auto count : {secondsAfterDate, secondsBeforeDate, minutesAfterDate, minutesBeforeDate,
                     hoursAfterDate, hoursBeforeDate, daysAfterDate, daysBeforeDate}) {
    EXPECT_EQ(count(d, d), 0);
  }
  // Beyond a 64-bit count: clamped, not undefined.
  Date far{1e300};
  // Converting a double this large to a 64-bit integer is undefined in C++, so the limit must be
  // applied before the conversion. The sign picks which limit.
  EXPECT_EQ(secondsAfterDate(far, d), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(secondsBeforeDate(far, d), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace wk
