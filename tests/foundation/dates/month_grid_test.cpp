/*
 * Checks the first and last days of a month or year, the number of days in a month, and the list
 * of day cells for a month view. The cells and the first-day helper use 13:00, which lies far from
 * midnight and from the clock changes tested here. The bounds stay Gregorian even when the pinned
 * calendar is not, while the functions that take a calendar count in that one.
 */
#include "foundation/dates/month_grid.h"

#include <gtest/gtest.h>

#include "date_test_support.h"

namespace wk {
namespace {

using date_test::at;
using date_test::Pinned;

TEST(MonthBounds, OfAMonthAndItsYear) {
  Pinned pinned("en_GB", "Europe/London");
  struct Case {
    Date d;
    // The helpers differ in the time they give: first is at 13:00, last at 23:00, endOfMonth is
    // midnight at the start of the last day, but endOfYear is the final second, 23:59:59.
    Date first, last, startOfMonth, endOfMonth, startOfYear, endOfYear;
    std::int64_t days;
  };
  const Case cases[] = {
      {at(2021, 2, 10, 15, 20), at(2021, 2, 1, 13), at(2021, 2, 28, 23), at(2021, 2, 1),
       at(2021, 2, 28), at(2021, 1, 1), at(2021, 12, 31, 23, 59, 59), 28},
      {at(2021, 12, 31, 23, 59), at(2021, 12, 1, 13), at(2021, 12, 31, 23), at(2021, 12, 1),
       at(2021, 12, 31), at(2021, 1, 1), at(2021, 12, 31, 23, 59, 59), 31},
      {at(2024, 2, 29, 0, 30), at(2024, 2, 1, 13), at(2024, 2, 29, 23), at(2024, 2, 1),
       at(2024, 2, 29), at(2024, 1, 1), at(2024, 12, 31, 23, 59, 59), 29},
      // The month the clocks go forward.
      {at(2024, 3, 31, 12), at(2024, 3, 1, 13), at(2024, 3, 31, 23), at(2024, 3, 1),
       at(2024, 3, 31), at(2024, 1, 1), at(2024, 12, 31, 23, 59, 59), 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d.unixSeconds());
    EXPECT_EQ(firstDate(c.d), c.first);
    EXPECT_EQ(lastDate(c.d), c.last);
    EXPECT_EQ(dateAtTheStartOfMonth(c.d), c.startOfMonth);
    EXPECT_EQ(dateAtTheEndOfMonth(c.d), c.endOfMonth);
    EXPECT_EQ(dateAtTheStartOfYear(c.d), c.startOfYear);
    EXPECT_EQ(dateAtTheEndOfYear(c.d), c.endOfYear);
    EXPECT_EQ(monthDays(c.d), c.days);
    EXPECT_EQ(numberOfDaysInMonth(Calendar::withIdentifier("gregorian"), c.d), c.days);
  }
  // Now is 15 March 2024.
  EXPECT_EQ(firstDate(), at(2024, 3, 1, 13));
  // Without an argument the pinned clock supplies the month.
  EXPECT_EQ(lastDate(), at(2024, 3, 31, 23));
}

// The Buddhist calendar shares the Gregorian months but not the year number, so mixing the two
// would show in February: 2024 has 29 days. The Hebrew month holding 10 February 2024 has 30.
TEST(MonthBounds, GregorianMonthUnderAnotherCalendar) {
  Pinned pinned("th_TH", "Asia/Bangkok", "buddhist");
  Date d = at(2024, 2, 10, 15);
  EXPECT_EQ(firstDate(d), at(2024, 2, 1, 13));
  EXPECT_EQ(lastDate(d), at(2024, 2, 29, 23));
  EXPECT_EQ(dateAtTheStartOfMonth(d), at(2024, 2, 1));
  EXPECT_EQ(monthDays(d), 29);
  // A Hebrew month is counted in the calendar asked.
  EXPECT_EQ(numberOfDaysInMonth(Calendar::withIdentifier("hebrew"), at(2024, 2, 10)), 30);
}

TEST(MonthGrid, OneCellPerDayAtOnePm) {
  Pinned pinned("en_US", "America/New_York");
  const Calendar gregorian = Calendar::withIdentifier("gregorian");
  auto february = dates(gregorian, at(2024, 2, 17, 8));
  ASSERT_EQ(february.size(), 29u);
  for (std::size_t i = 0; i < february.size(); ++i) {
    // Index 0 is the 1st, so cell i belongs to day i + 1.
    EXPECT_EQ(february[i].date, at(2024, 2, static_cast<int>(i) + 1, 13)) << i;
  }
  // 23:30 on 31 March in New York is already April in UTC, so the month must be read in the local
  // zone.
  auto march = dates(gregorian, at(2024, 3, 31, 23, 30));  // spans the spring change
  ASSERT_EQ(march.size(), 31u);
  EXPECT_EQ(march.front().date, at(2024, 3, 1, 13));
  // The clocks change on the 10th. Steps of 24 hours from the 1st would reach 14:00 here; steps of
  // a calendar day keep 13:00.
  EXPECT_EQ(march[10].date, at(2024, 3, 11, 13));
  EXPECT_EQ(march.back().date, at(2024, 3, 31, 13));
}

}  // namespace
}  // namespace wk
