/*
 * Checks weekday tests, names and indexes, and the first and last day of the week around a date.
 * Two numberings meet here: indexes run from 0 for Sunday to 6, while dateAtWeekDay takes 1 for
 * Sunday to 7. The locale decides which day begins a week, so the builders run under an American
 * and a British one.
 */
#include "foundation/dates/weeks.h"

#include <gtest/gtest.h>

#include <string>

#include "date_test_support.h"

namespace wk {
namespace {

using date_test::at;
using date_test::Pinned;

TEST(Weekdays, IndexTestsAndNames) {
  Pinned pinned("en_US", "Pacific/Auckland");
  using Test = bool (*)(Date);
  // The order follows the index, so test t may be true only on day t. The nested loop below checks
  // all 49 pairs.
  const Test tests[] = {isSunday,   isMonday, isTuesday, isWednesday,
                        isThursday, isFriday, isSaturday};
  for (int day = 0; day < 7; ++day) {
    Date d = at(2021, 3, 7 + day, 15);  // Sunday 7 March onwards
    EXPECT_EQ(weekDayIndex(d), day);
    for (int t = 0; t < 7; ++t) EXPECT_EQ(tests[t](d), t == day) << day << " " << t;
  }
  EXPECT_EQ(WeekDay(at(2021, 3, 13)), "Saturday");
  EXPECT_EQ(WeekDay(at(2021, 3, 14)), "Sunday");
  EXPECT_EQ(weekDayShortByIndex(0), "Sun");
  EXPECT_EQ(weekDayShortByIndex(6), "Sat");
  EXPECT_EQ(weekDayShortByIndex(7), "");
  EXPECT_EQ(weekDayShortByIndex(-1), "");
  // Indexes outside 0 to 6 give an empty text, even at the extreme of the type, so the range check
  // must come before any use of the index.
  EXPECT_EQ(weekDayShortByIndex(INT64_MIN), "");

  EXPECT_EQ(weekFromRawValue(0), Week::sunDay);
  EXPECT_EQ(weekFromRawValue(6), Week::saturDay);
  EXPECT_FALSE(weekFromRawValue(7));
  EXPECT_FALSE(weekFromRawValue(-1));
}

TEST(WeekBuilders, SundayAndMondayWeeksAcrossTheYearBoundary) {
  struct Row {
    const char* locale;
    int y, mo, d;                 // the date, at 15:00
    int startY, startMo, startD;  // the first day of its week
  };
  // en_US weeks start on Sunday; en_GB weeks on Monday, four days making a first week.
  const Row rows[] = {
      {"en_US", 2021, 3, 10, 2021, 3, 7},    {"en_GB", 2021, 3, 10, 2021, 3, 8},
      {"en_US", 2021, 1, 1, 2020, 12, 27},   {"en_GB", 2021, 1, 1, 2020, 12, 28},
      {"en_US", 2020, 12, 31, 2020, 12, 27}, {"en_GB", 2021, 1, 3, 2020, 12, 28},
      {"en_US", 2024, 12, 31, 2024, 12, 29}, {"en_GB", 2024, 12, 31, 2024, 12, 30},
      {"en_US", 2027, 1, 2, 2026, 12, 27},   {"en_GB", 2027, 1, 3, 2026, 12, 28},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.locale) + " " + std::to_string(r.y) + "-" + std::to_string(r.mo) +
                 "-" + std::to_string(r.d));
    Pinned pinned(r.locale, "America/New_York");
    // This needs the guard above, since both the zone and the week's first day come from it.
    Date d = at(r.y, r.mo, r.d, 15);
    Date start = at(r.startY, r.startMo, r.startD);
    // The day may run past the month's end and relies on the calendar to carry it: 27 December
    // plus 6 is day 33, which is 2 January.
    auto dayOfWeek = [&](int offset, int h = 0, int mi = 0, int s = 0) {
      return at(r.startY, r.startMo, r.startD + offset, h, mi, s);
    };
    EXPECT_EQ(dateAtStartOfWeek(d), start);
    // The plain end of the week is midnight at the start of its last day; the Time variant gives
    // that day's last second.
    EXPECT_EQ(dateAtEndOfWeek(d), dayOfWeek(6));
    EXPECT_EQ(dateAtEndOfWeekTime(d), dayOfWeek(6, 23, 59, 59));
    bool sundayFirst = std::string(r.locale) == "en_US";
    EXPECT_EQ(dateAtWeekDay(d, 2), dayOfWeek(sundayFirst ? 1 : 0));  // Monday
    // Sunday is number 1 in both locales but closes the British week: for 10 March 2021 it is the
    // 7th in en_US and the 14th in en_GB.
    EXPECT_EQ(dateAtWeekDay(d, 1), dayOfWeek(sundayFirst ? 0 : 6));  // Sunday
    EXPECT_EQ(dateAtWeekDay(d, 7), dayOfWeek(sundayFirst ? 6 : 5));  // Saturday
  }
}

}  // namespace
}  // namespace wk
