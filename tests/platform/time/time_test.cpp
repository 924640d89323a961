/*
 * Checks time zones, calendars and date formatters under a time context that a test chooses:
 * locale, default and system zone, calendar and clock. A scoped guard installs such a context and
 * restores the previous one at the end of its block, which keeps the machine's own settings out of
 * the results. Formatters and calendars made meanwhile take from it whatever is not set on them
 * directly. Several tests share one fixed instant, 1710511530.25 Unix seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/time/calendar.h"
#include "platform/time/date.h"
#include "platform/time/date_formatter.h"
#include "test_support.h"

namespace wk {
namespace {

TimeZone zone(const char* id) {
  // The result is dereferenced unchecked, so the id must be one that the lookup knows.
  return *TimeZone::named(id);
}

// Both zones start out the same, and the clock stands still, so the current date is the same
// however often it is read.
TimeSettings pinned(const char* locale, const char* tz, const char* calendar = "gregorian") {
  return {locale, zone(tz), zone(tz), calendar,
          TimeSettings::fixedClock(Date::fromUnixSeconds(1710511530.25))};
}

TEST(TimeZones, AbbreviationsComeFromTheFixedTable) {
  EXPECT_EQ(TimeZone::abbreviation("BST")->identifier(), "Europe/London");
  EXPECT_EQ(TimeZone::abbreviation("CEST")->identifier(), "Europe/Paris");
  EXPECT_EQ(TimeZone::abbreviation("EST")->identifier(), "America/New_York");
  EXPECT_FALSE(TimeZone::abbreviation("XYZ"));
  // The lookup minds case, and a full identifier is not taken for an abbreviation.
  EXPECT_FALSE(TimeZone::abbreviation("bst"));
  EXPECT_FALSE(TimeZone::abbreviation("Europe/London"));
  EXPECT_FALSE(TimeZone::named("Mars/Olympus"));
  // These are 3 July 2024, 13:15 UTC, and 1 January 2024, 00:00 UTC, one inside New York's
  // daylight time and one outside.
  Date july = Date::fromUnixSeconds(1720012500), january = Date::fromUnixSeconds(1704067200);
  // The abbreviation leads to a place and not to a fixed offset, so "EST" gives -4 hours in July
  // and -5 in January.
  EXPECT_EQ(TimeZone::abbreviation("EST")->secondsFromGMT(july), -4 * 3600);
  EXPECT_TRUE(TimeZone::abbreviation("EST")->isDaylightSavingTime(july));
  EXPECT_EQ(TimeZone::abbreviation("EST")->secondsFromGMT(january), -5 * 3600);
  EXPECT_EQ(zone("Asia/Kolkata").secondsFromGMT(july), 19800);
}

TEST(TimeContext, KeptFormattersAndCalendarsFollowAChangedContext) {
  // The same calls in turn under different contexts: nothing one context built may answer for
  // the next.
  const Date at = Date::fromUnixSeconds(1710511530.25);  // 2024-03-15 14:05:30 UTC
  struct Case {
    const char* locale;
    const char* zone;
    const char* calendar;
    const char* month;  // the "MMMM" skeleton's text
    const char* time;   // "HH:mm" in the zone
    std::int64_t year;
    const char* parsedHour;  // "2024-03-15 10:00" read in the zone, shown in UTC
  };
  // The first row comes back as the last, so anything left over from the contexts between them
  // would show up there.
  const Case cases[] = {
      {"en_US", "UTC", "gregorian", "March", "14:05", 2024, "10"},
      {"fr_FR", "Asia/Kolkata", "gregorian", "mars", "19:35", 2024, "04"},
      {"en_US", "America/New_York", "gregorian", "March", "10:05", 2024, "14"},
      {"th_TH", "Asia/Bangkok", "buddhist", "\u0e21\u0e35\u0e19\u0e32\u0e04\u0e21", "21:05", 2567,
       ""},
      {"en_US", "UTC", "gregorian", "March", "14:05", 2024, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.zone);
    ScopedTimeContext guard(pinned(c.locale, c.zone, c.calendar));
    DateFormatter month;
    month.setLocalizedDateFormatFromTemplate("MMMM");
    EXPECT_EQ(month.string(at), c.month);
    DateFormatter time;
    time.setDateFormat("HH:mm");
    EXPECT_EQ(time.string(at), c.time);
    // The Buddhist calendar counts 543 years more than the Gregorian: 2024 becomes 2567.
    EXPECT_EQ(Calendar::current().component(CalendarUnit::Year, at), c.year);
    // The row with the Buddhist calendar has an empty hour and skips this part; a reader made
    // there would take 2024 as a Buddhist year.
    if (*c.parsedHour) {
      DateFormatter reader;
      reader.setDateFormat("yyyy-MM-dd HH:mm");
      auto read = reader.date("2024-03-15 10:00");
      ASSERT_TRUE(read);
      DateFormatter utc;
      utc.setDateFormat("HH");
      // The zone set here overrides the context's, so the hour is shown in UTC. 10:00 in Kolkata
      // is 04:30 UTC; in New York, already on daylight time that day, it is 14:00 UTC.
      utc.setTimeZone(TimeZone::gmt());
      EXPECT_EQ(utc.string(*read), c.parsedHour);
    }
  }
}

TEST(TimeContext, GuardPinsAndRestores) {
  TimeSettings before = TimeContext::current();
  {
    ScopedTimeContext guard(pinned("en_GB", "Asia/Kolkata"));
    EXPECT_EQ(TimeContext::current().locale, "en_GB");
    EXPECT_EQ(Date::now(), Date::fromUnixSeconds(1710511530.25));
    // Changing the default zone leaves the system zone alone. The change is made inside the
    // guard's block, so it must be undone with the rest.
    TimeContext::setDefaultTimeZone(zone("Europe/Paris"));
    EXPECT_EQ(TimeContext::current().defaultTimeZone.identifier(), "Europe/Paris");
    EXPECT_EQ(TimeContext::current().systemTimeZone.identifier(), "Asia/Kolkata");
  }
  EXPECT_EQ(TimeContext::current().locale, before.locale);
  EXPECT_EQ(TimeContext::current().defaultTimeZone, before.defaultTimeZone);
}

TEST(TimeContext, ReadFromTheEnvironment) {
  {
    // With LC_ALL unset, LC_TIME wins over LANG. The encoding suffix and the colon before the zone
    // are dropped, and the Thai locale brings the Buddhist calendar with it.
    testing::ScopedEnv all("LC_ALL", std::nullopt), time("LC_TIME", "th_TH.UTF-8"),
        lang("LANG", "en_GB.UTF-8"), tz("TZ", ":Asia/Kathmandu");
    TimeSettings s = TimeContext::fromEnvironment();
    EXPECT_EQ(s.locale, "th_TH");
    EXPECT_EQ(s.calendar, "buddhist");
    EXPECT_EQ(s.defaultTimeZone.identifier(), "Asia/Kathmandu");
    EXPECT_EQ(s.systemTimeZone.identifier(), "Asia/Kathmandu");
  }
  testing::ScopedEnv all("LC_ALL", "C"), tz("TZ", "Not/AZone");
  TimeSettings s = TimeContext::fromEnvironment();
  // LC_ALL is set this time and decides; the plain "C" locale is reported as en_US_POSIX.
  EXPECT_EQ(s.locale, "en_US_POSIX");
  EXPECT_EQ(s.calendar, "gregorian");
  // An unknown zone name falls back to some zone that has an identifier; which one is left open
  // here.
  EXPECT_FALSE(s.defaultTimeZone.identifier().empty());
}

TEST(Calendar, WeekRulesOfTheLocaleAtAYearBoundary) {
  // Friday 2027-01-01: the last week of 2026 under en_GB rules, the first of 2027 under en_US.
  struct Case {
    const char* locale;
    std::int64_t week, weekYear;
  };
  // British weeks start on Monday and need four days in the new year. This one has only Friday to
  // Sunday in 2027, so it stays week 53 of 2026. Under the American rule one day is enough to make
  // it week 1.
  const Case cases[] = {{"en_GB", 53, 2026}, {"en_US", 1, 2027}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    ScopedTimeContext guard(pinned(c.locale, "UTC"));
    Calendar cal = Calendar::current();
    // Midnight UTC on 1 January 2027 plus twelve hours; the noon matches the hour set on the week
    // fields below.
    Date d = Date::fromUnixSeconds(1798761600 + 12 * 3600);
    DateComponents read =
        cal.components({CalendarUnit::Year, CalendarUnit::Month, CalendarUnit::Day,
                        CalendarUnit::WeekOfYear, CalendarUnit::YearForWeekOfYear,
                        CalendarUnit::Weekday, CalendarUnit::WeekdayOrdinal, CalendarUnit::Hour},
                       d);
    EXPECT_EQ(read.weekOfYear, c.week);
    EXPECT_EQ(read.yearForWeekOfYear, c.weekYear);
    // Weekdays count from Sunday as 1, so Friday is 6 in both locales, even though their weeks
    // start on different days.
    EXPECT_EQ(read.weekday, 6);
    // The day of the month decides; the week fields read beside it do not move the date.
    EXPECT_EQ(cal.date(read), d);
    // Week fields alone name the week's day in the week-based year.
    DateComponents week;
    week.yearForWeekOfYear = read.yearForWeekOfYear;
    week.weekOfYear = read.weekOfYear;
    week.weekday = read.weekday;
    week.hour = 12;
    EXPECT_EQ(cal.date(week), d);
  }
}

TEST(Calendar, FormingIsLenientAndKeepsFractions) {
  ScopedTimeContext guard(pinned("en_US", "America/St_Johns"));
  Calendar cal = Calendar::withIdentifier("gregorian");
  DateComponents c;
  // Values out of range carry over. Day 0 of March is 29 February, hour 25 makes it 01:00 on 1
  // March, and minute -10 takes that back to 00:50.
  c.year = 2024, c.month = 3, c.day = 0, c.hour = 25, c.minute = -10, c.second = 0;
  c.nanosecond = 1'234'567;
  auto d = cal.date(c);
  ASSERT_TRUE(d);
  auto back = cal.components({CalendarUnit::Month, CalendarUnit::Day, CalendarUnit::Hour,
                              CalendarUnit::Minute, CalendarUnit::Nanosecond},
                             *d);
  EXPECT_EQ(back.month, 3);
  EXPECT_EQ(back.day, 1);
  EXPECT_EQ(back.hour, 0);
  EXPECT_EQ(back.minute, 50);
  // The fraction comes back only approximately, hence the tolerance of 200 ns.
  EXPECT_NEAR(static_cast<double>(*back.nanosecond), 1'234'567, 200);

  // About 1.1 trillion minutes, some two million years: too far to carry over, so no date is
  // formed.
  c.minute = std::int64_t{1} << 40;
  EXPECT_FALSE(cal.date(c));
}

TEST(DateFormatter, ParsingIsStrictAndDefaultsToTheYear2000) {
  ScopedTimeContext guard(pinned("fr_FR", "Asia/Kolkata"));
  DateFormatter f;
  // Fixes the AM and PM texts whatever the context's French locale uses; the zone still comes from
  // the context.
  f.setLocale("en_US_POSIX");
  f.setDateFormat("hh:mm a");
  auto sunrise = f.date("06:45 AM");
  ASSERT_TRUE(sunrise);
  // 946684800 is midnight UTC on 1 January 2000, the day filled in when the pattern has none.
  // Kolkata is 19800 seconds ahead, so that much is taken off before the 6 hours and 45 minutes
  // are added.
  EXPECT_EQ(sunrise->unixSeconds(), 946684800 - 19800 + 6 * 3600 + 45 * 60);
  EXPECT_EQ(f.string(*sunrise), "06:45 AM");
  // In turn: text left over, a one-digit hour, nothing at all, an hour beyond the 12-hour clock,
  // and no AM or PM.
  for (const char* bad : {"06:45 AMX", "6:45", "", "13:45 PM", "06:45"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(f.date(bad));
  }
  f.setDateFormat("yyyy-MM-dd");
  f.setTimeZone(zone("UTC"));
  EXPECT_EQ(f.date("2024-02-29")->unixSeconds(), 1709164800);
  // 2023 has no 29 February. The formatter refuses the date, where the calendar above would carry
  // it over into March.
  EXPECT_FALSE(f.date("2023-02-29"));
}

TEST(DateFormatter, StylesTemplatesAndTheCurrentCalendar) {
  ScopedTimeContext guard(pinned("th_TH", "Asia/Bangkok", "buddhist"));
  DateFormatter f;
  // Only the locale is set here. Calendar and zone still come from the context, which is why the
  // year below is 2567 BE.
  f.setLocale("en_US");
  f.setLocalizedDateFormatFromTemplate("yMMM");
  Date d = Date::fromUnixSeconds(1710511530.25);
  EXPECT_EQ(f.string(d), "Mar 2567 BE");
  f.setCalendar("gregorian");
  f.setTimeStyle(DateFormatterStyle::Short);
  // The style replaces the template's format. 14:05 UTC is 21:05 in Bangkok, and a narrow no-break
  // space stands before PM.
  EXPECT_EQ(f.string(d), "9:05\u202FPM");
  // With neither a format nor a style set, the text is empty.
  EXPECT_EQ(DateFormatter().string(d), "");
  EXPECT_EQ(f.shortWeekdaySymbols().front(), "Sun");
  EXPECT_EQ(f.weekdaySymbols().size(), 7u);
}

}  // namespace
}  // namespace wk
