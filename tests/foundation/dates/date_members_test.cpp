/*
 * Compares the date helpers' results with expected texts, counts and instants, the latter mostly
 * written as wall-clock times. Where a result depends on locale, zone, calendar or the current
 * moment, the test builds a Pinned guard first and then calls at(), which reads the default zone
 * that guard has set. The order matters: a date built before the guard would be read in whatever
 * zone was current then. Inputs often carry a fraction of a second, so the equality checks also
 * show whether a helper keeps or drops it.
 */
#include "foundation/dates/date_members.h"

#include <gtest/gtest.h>

#include <string>

#include "date_test_support.h"

namespace wk {
namespace {

using date_test::at;
using date_test::Pinned;
using date_test::zone;

// The two bounds may come in either order, and they lie outside the range unless the fourth
// argument is true.
TEST(IsBetween, BoundsInEitherOrderAndInclusion) {
  Date a = Date::fromUnixSeconds(100), d = Date::fromUnixSeconds(150),
       b = Date::fromUnixSeconds(200);
  EXPECT_TRUE(isBetween(d, a, b));
  EXPECT_TRUE(isBetween(d, b, a));
  EXPECT_FALSE(isBetween(a, a, b));
  EXPECT_TRUE(isBetween(a, a, b, true));
  EXPECT_TRUE(isBetween(b, a, b, true));
  // With equal bounds the inclusive range is the single instant 100, so 150 is outside it and only
  // 100 itself passes. Without inclusion such a range holds nothing.
  EXPECT_FALSE(isBetween(d, a, a, true));
  EXPECT_FALSE(isBetween(a, a, a));
  EXPECT_TRUE(isBetween(a, a, a, true));
  EXPECT_FALSE(isBetween(Date::fromUnixSeconds(250), a, b, true));
}

TEST(TimeAndMonthTexts, FollowTheLocale) {
  Pinned pinned("en_US", "Asia/Kolkata");
  Date d = at(2024, 12, 3, 14, 0, 0);
  // ICU's English times carry U+202F before the day period.
  EXPECT_EQ(timeString(d), "2:00:00\u202FPM");
  EXPECT_EQ(timeString(d, DateFormatterStyle::Short), "2:00\u202FPM");
  // The None style gives an empty text, not a fallback style.
  EXPECT_EQ(timeString(d, DateFormatterStyle::None), "");
  EXPECT_EQ(monthName(d, MonthNameStyle::threeLetters), "Dec");
  EXPECT_EQ(monthName(d, MonthNameStyle::oneLetter), "D");
  EXPECT_EQ(monthName(d, MonthNameStyle::full), "December");
  EXPECT_EQ(day(d), 3);
  {
    // The inner guard changes the locale but keeps the zone, so d still reads 14:00 and only the
    // wording differs.
    Pinned french("fr_FR", "Asia/Kolkata");
    EXPECT_EQ(timeString(d), "14:00:00");
    EXPECT_EQ(monthName(d, MonthNameStyle::full), "décembre");
  }
}

TEST(Day, ReadInTheDefaultZone) {
  Pinned pinned("en_GB", "Asia/Kolkata");            // +05:30
  Date lateUtc = Date::fromUnixSeconds(1710541800);  // 2024-03-15 22:30 UTC
  // 22:30 UTC plus 5:30 is 04:00 on the 16th, so a day read in UTC would give 15.
  EXPECT_EQ(day(lateUtc), 16);
}

TEST(MakeDate, DefaultsComeFromTheCurrentMoment) {
  Pinned pinned("en_US", "America/St_Johns");  // -02:30 in March
  auto now = makeDate();
  ASSERT_TRUE(now);
  // Fields left out take their values from the pinned clock, down to its quarter second. The
  // comparison has a tolerance because the fraction passes through a nanosecond field.
  EXPECT_NEAR(now->timeIntervalSince(Pinned::clockDate()), 0, 1e-6);

  // A field set to absent is not the same as one left out: it gets no current value. Without a
  // calendar no date can be built, so the result is empty.
  EXPECT_FALSE(makeDate({.calendar = absent}));

  // Only the date given: the time of day is still the current one (11:35:30.25 local).
  auto dated = makeDate({.year = 2020, .month = 2, .day = 29});
  ASSERT_TRUE(dated);
  EXPECT_NEAR(dated->timeIntervalSince(at(2020, 2, 29, 11, 35, 30.25)), 0, 1e-6);

  // Absent time fields count as zero, which gives midnight exactly. Leaving them out would give
  // 11:35:30.25 as above.
  auto startOfDay = makeDate({.year = 2020,
                              .month = 2,
                              .day = 29,
                              .hour = absent,
                              .minute = absent,
                              .second = absent,
                              .nanosecond = absent});
  ASSERT_TRUE(startOfDay);
  EXPECT_EQ(*startOfDay, at(2020, 2, 29));

  // Out-of-range values carry; the given zone reads the fields.
  auto carried = makeDate({.timeZone = zone("UTC"),
                           .year = 2024,
                           .month = 1,
                           .day = 0,
                           .hour = 0,
                           .minute = 75,
                           .second = 0,
                           .nanosecond = 500'000});
  // Day 0 of January is 31 December, 75 minutes become 01:15, and 500,000 nanoseconds add 0.0005
  // s.
  ASSERT_TRUE(carried);
  EXPECT_NEAR(carried->unixSeconds(), 1703985300.0005, 1e-6);  // 2023-12-31 01:15 UTC
}

// The current year has to be read in the same calendar that rebuilds the date. The Buddhist year
// is the Gregorian one plus 543, so 2024 reads as 2567; taking 2024 as a Buddhist year would land
// centuries early.
TEST(MakeDate, CurrentMomentInANonGregorianCalendar) {
  Pinned pinned("th_TH", "Asia/Bangkok", "buddhist");
  auto now = makeDate();
  ASSERT_TRUE(now);
  EXPECT_NEAR(now->timeIntervalSince(Pinned::clockDate()), 0, 1e-6);
  EXPECT_EQ(calendar(*now).component(CalendarUnit::Year, *now), 2567);
}

// The year-end rows catch a mix-up of calendar year and week year: 31 December 2024 already
// belongs to week 1 of 2025 under both rules, and 1 January 2021 belongs to week 53 of 2020 under
// the British one.
TEST(DayBoundaries, WholeSecondsOfTheSameDay) {
  struct Case {
    const char* locale;
    const char* zone;
    int y, mo, d;
  };
  // Year ends under both week rules, a day with a daylight-saving change, a half-hour zone.
  const Case cases[] = {
      {"en_US", "America/New_York", 2024, 12, 31}, {"en_GB", "Europe/London", 2024, 12, 31},
      {"en_US", "America/New_York", 2021, 1, 1},   {"en_GB", "Europe/London", 2021, 1, 1},
      {"en_GB", "Europe/London", 2027, 1, 2},      {"en_US", "America/New_York", 2024, 3, 10},
      {"en_GB", "Asia/Kolkata", 2024, 6, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.zone + " " + std::to_string(c.y) + "-" +
                 std::to_string(c.mo) + "-" + std::to_string(c.d));
    // The guard is rebuilt for each row and must precede the at() calls below, which read its
    // zone.
    Pinned pinned(c.locale, c.zone);
    Date midnight = at(c.y, c.mo, c.d);
    Date afternoon = at(c.y, c.mo, c.d, 15, 42, 7.75);
    EXPECT_EQ(dateAtStartOfDay(afternoon), midnight);
    EXPECT_EQ(dateAtStartOfDay(midnight), midnight);
    // The end of a day is its last whole second, whatever fraction the input has. On 10 March 2024
    // New York's day has 23 hours, so midnight plus 86,399 seconds would overshoot to 00:59:59 on
    // the 11th.
    EXPECT_EQ(dateAtEndOfDay(afternoon), at(c.y, c.mo, c.d, 23, 59, 59));
    EXPECT_EQ(dateAtEndOfDay(midnight), at(c.y, c.mo, c.d, 23, 59, 59));
  }
}

// Out-of-range hours and minutes carry into the neighbouring day or hour, and the input's own
// time, fraction included, is replaced. In the skipped hour 01:30 is read as GMT, which the clocks
// then show as 02:30.
TEST(SetTimeOfDate, CarriesAndResolvesRepeatedTimesToTheLaterOne) {
  Pinned pinned("en_GB", "Europe/London");
  Date d = at(2021, 3, 10, 15, 42, 7.5);
  EXPECT_EQ(setTimeOfDate(d, 25, 0, 0), at(2021, 3, 11, 1));
  EXPECT_EQ(setTimeOfDate(d, 0, 0, 0), dateAtStartOfDay(d));
  EXPECT_EQ(setTimeOfDate(d, 10, 60, 0), at(2021, 3, 10, 11));
  EXPECT_EQ(setTimeOfDate(d, -1, 0, 0), at(2021, 3, 9, 23));
  EXPECT_EQ(setTimeOfDate(d, INT64_MAX, 0, 0), d);  // no date: unchanged
  EXPECT_EQ(zero(d), at(2021, 3, 10));
  // 01:30 happened twice on 31 October 2021; the later one is 01:30 GMT.
  EXPECT_EQ(setTimeOfDate(at(2021, 10, 31, 12), 1, 30, 0).unixSeconds(), 1635643800);
  // 01:30 did not happen on 28 March 2021: read with the offset before the change.
  EXPECT_EQ(setTimeOfDate(at(2021, 3, 28, 12), 1, 30, 0).unixSeconds(), 1616895000);
}

TEST(DayTests, AgainstTheStartOfToday) {
  Pinned pinned("en_US", "America/New_York");  // now: 2024-03-15 10:05:30.25
  EXPECT_EQ(today(), Pinned::clockDate());
  EXPECT_TRUE(isInPastZero(at(2024, 3, 14, 23, 59, 59)));
  // Midnight today is earlier than the pinned 10:05 but is not past: the comparison is with the
  // start of today, and equality does not count.
  EXPECT_FALSE(isInPastZero(at(2024, 3, 15)));
  EXPECT_FALSE(isInPastZero(at(2024, 3, 20)));

  // Year, month and day must all match. One second across midnight separates two dates, and so
  // does the same day number in another month or year.
  const std::tuple<Date, Date, bool> cases[] = {
      {at(2021, 3, 10), at(2021, 3, 10, 23, 59, 59), true},
      {at(2021, 3, 10, 23, 59, 59), at(2021, 3, 11), false},
      {at(2021, 3, 10, 12), at(2022, 3, 10, 12), false},
      {at(2021, 3, 10, 12), at(2021, 4, 10, 12), false},
  };
  for (auto [a, b, same] : cases) {
    EXPECT_EQ(isEqualToDateIgnoringTime(a, b), same);
    EXPECT_EQ(isEqualToDateIgnoringTime(b, a), same);
  }
}

// Minutes are cut toward zero, not rounded down: -119 s is -1.98 minutes and gives -1, where a
// floor would give -2.
TEST(MinutesAfterDate, TruncatesTowardZero) {
  Date d = Date::fromUnixSeconds(1000000.5);
  const std::pair<double, std::int64_t> cases[] = {{59, 0},  {-59, 0},   {61, 1},    {-3599, -59},
                                                   {119, 1}, {-119, -1}, {7200, 120}};
  for (auto [seconds, minutes] : cases) {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(minutesAfterDate(d.addingTimeInterval(seconds), d), minutes);
  }
}

TEST(WeekdayNames, FollowTheLocale) {
  Pinned pinned("en_US", "Pacific/Auckland");
  // Auckland is 13 hours ahead here, so both instants fall on Saturday in UTC. Only a reading in
  // the default zone tells them apart.
  Date sunday = at(2024, 3, 17, 0, 30), saturday = at(2024, 3, 16, 23, 30);
  EXPECT_EQ(weekDay(sunday), "Sunday");
  EXPECT_EQ(weekDayShort(sunday), "Sun");
  EXPECT_EQ(weekDay(saturday), "Saturday");
  EXPECT_EQ(weekDayShort(saturday), "Sat");
  Pinned german("de_DE", "Pacific/Auckland");
  EXPECT_EQ(weekDay(sunday), "Sonntag");
  EXPECT_EQ(weekDayShort(sunday), "So.");
}

TEST(AfterMinute, AddsToTheWallClockAndDropsTheFraction) {
  Pinned pinned("en_US", "Asia/Kolkata");
  struct Case {
    Date from;
    std::int64_t n;
    Date expected;
  };
  // The fraction goes even when nothing is added: 30.25 s plus 0 minutes gives 30 s. Whole seconds
  // stay, so 23:59:59.9 plus one minute is 00:00:59.
  const Case cases[] = {
      {at(2024, 5, 6, 10, 15, 30.25), 90, at(2024, 5, 6, 11, 45, 30)},
      {at(2024, 5, 6, 10, 15, 30.25), 0, at(2024, 5, 6, 10, 15, 30)},
      {at(2024, 5, 6, 0, 10), -20, at(2024, 5, 5, 23, 50)},
      {at(2024, 5, 6, 8, 0), 1440, at(2024, 5, 7, 8, 0)},
      {at(2024, 4, 30, 23, 0), 90, at(2024, 5, 1, 0, 30)},
      {at(2024, 12, 31, 23, 59, 59.9), 1, at(2025, 1, 1, 0, 0, 59)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(afterMinute(c.from, c.n), c.expected);
  }
}

TEST(AfterMinute, AcrossADaylightSavingChangeCountsWallClockMinutes) {
  Pinned pinned("en_US", "America/New_York");
  Date before = at(2024, 3, 10, 1, 0);
  EXPECT_EQ(afterMinute(before, 120), at(2024, 3, 10, 3, 0));
  // The clocks jump from 02:00 to 03:00, so 120 minutes on the wall clock are only 3,600 elapsed
  // seconds.
  EXPECT_EQ(afterMinute(before, 120).timeIntervalSince(before), 3600);
}

TEST(AfterMinute, KeepsTheInstantUnderANonGregorianCalendar) {
  Pinned pinned("th_TH", "Asia/Bangkok", "buddhist");
  Date d = Date::fromUnixSeconds(1710511530.25);
  // Exactly 90 minutes less the dropped quarter second: the Buddhist year must be read and rebuilt
  // in one calendar.
  EXPECT_EQ(afterMinute(d, 90).timeIntervalSince(d), 90 * 60 - 0.25);
}

TEST(AfterMinute, ReturnsTheDateWhenNoDateResults) {
  Pinned pinned;
  Date d = Date::fromUnixSeconds(1000.5);
  EXPECT_EQ(afterMinute(d, INT64_MAX), d);
  // 2^40 fits the argument but not a 32-bit field. On failure the date comes back whole, with its
  // half second, unlike a shift by 0.
  EXPECT_EQ(afterMinute(d, std::int64_t{1} << 40), d);
}

// An abbreviation stands for a zone with its daylight-saving rules, not for a fixed offset, so EST
// in July is four hours behind UTC. XYZ has no entry and falls back to the default zone, 18:45 in
// Kolkata.
TEST(ZoneFormatting, AbbreviationsFromTheTable) {
  Pinned pinned("en_US", "Asia/Kolkata");
  Date d = Date::fromUnixSeconds(1720012500);  // 2024-07-03 13:15 UTC
  const std::pair<const char*, const char*> cases[] = {
      // The pattern's own space, not ICU's U+202F.
      {"GMT", "01:15 PM"}, {"BST", "02:15 PM"}, {"CEST", "03:15 PM"},
      {"EST", "09:15 AM"},  // New York keeps daylight saving
      {"IST", "06:45 PM"}, {"XYZ", "06:45 PM"}, {"", "06:45 PM"},
  };
  for (auto [tz, text] : cases) {
    SCOPED_TRACE(tz);
    EXPECT_EQ(string(d, "hh:mm a", tz), text);
  }
  EXPECT_EQ(string(d, "eee, dd MMM yyyy", "BST"), "Wed, 03 Jul 2024");
}

}  // namespace
}  // namespace wk
