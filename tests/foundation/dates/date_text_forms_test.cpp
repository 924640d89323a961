/*
 * Checks turning dates into text and back: a fixed ISO 8601 form, integers read as year, month and
 * day, caller-given patterns, and locale styles. The pinned settings are chosen so that a leak
 * shows, with unusual digits or calendars for the fixed form and different default and system
 * zones for the patterns. Parsing is strict, and text or numbers that do not fit give no date.
 */
#include "foundation/dates/date_text_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "date_test_support.h"

namespace wk {
namespace {

using date_test::at;
using date_test::Pinned;
using date_test::zone;

// The form must ignore the context: Date{0} is the start of 2001 in UTC, though the pinned zone is
// already at 14:00 that day.
TEST(Iso8601, UtcWithMillisecondsUnderAnySettings) {
  // Arabic digits, a zone fourteen hours ahead, an Islamic calendar.
  Pinned pinned("ar_EG", "Pacific/Kiritimati", "islamic");
  EXPECT_EQ(iso8601String(Date{0}), "2001-01-01T00:00:00.000Z");
  EXPECT_EQ(iso8601String(Date{0.5}), "2001-01-01T00:00:00.500Z");
  // The binary value of .999 is not exact, yet the text must neither fall to .998 nor carry into 1
  // March.
  EXPECT_EQ(iso8601String(Date::fromUnixSeconds(1709251199.999)), "2024-02-29T23:59:59.999Z");

  EXPECT_EQ(dateFromIso8601String("2001-01-01T00:00:00.500Z"), Date{0.5});
  // The offset is taken off: 02:00 at +0200 is midnight UTC.
  EXPECT_EQ(dateFromIso8601String("2001-01-01T02:00:00.000+0200"), Date{0});
  // Among the refused texts are one without a zone, one with a space for the T, a day that does
  // not exist, and one with a character left over.
  for (const char* bad : {"", "2001-01-01T00:00:00.000", "2001-01-01 00:00:00.000Z",
                          "2001-02-30T00:00:00.000Z", "2001-01-01T00:00:00.000Z!"}) {
    EXPECT_FALSE(dateFromIso8601String(bad)) << bad;
  }
}

// The digits are read as yyyymmdd at midnight in the default zone. Nothing carries here: 29
// February 2023 and month 13 are refused, as are seven digits and negative values.
TEST(IntegerLiteral, StrictYearMonthDay) {
  Pinned pinned("en_US", "America/New_York");
  EXPECT_EQ(dateFromIntegerLiteral(20240229), at(2024, 2, 29));
  for (std::int64_t bad : {20230229LL, 20241301LL, 2024229LL, -20240229LL, 0LL}) {
    EXPECT_FALSE(dateFromIntegerLiteral(bad)) << bad;
  }
}

TEST(PatternTexts, ZonesAndFormatters) {
  // Two different zones show which one a function reads: 13:15 UTC is 22:15 in Tokyo, the default,
  // and 14:15 in Lisbon, the system zone.
  TimeSettings s{"en_US", zone("Asia/Tokyo"), zone("Europe/Lisbon"), "gregorian", {}};
  ScopedTimeContext pinned(s);
  Date d = Date::fromUnixSeconds(1720012500);  // 2024-07-03 13:15 UTC
  EXPECT_EQ(string(d, "yyyy-MM-dd HH:mm"), "2024-07-03 22:15");
  EXPECT_EQ(toString(d, "yyyy-MM-dd HH:mm"), "2024-07-03 22:15");
  EXPECT_EQ(toStringTimes(d, "yyyy-MM-dd HH:mm"), "2024-07-03 22:15");
  EXPECT_EQ(ToString(d, "yyyy-MM-dd HH:mm"), "2024-07-03 22:15");
  EXPECT_EQ(toStringLocal(d, "HH:mm"), "14:15");  // the system zone

  DateFormatter caller;
  caller.setDateFormat("HH:mm");
  caller.setTimeZone(zone("UTC"));
  EXPECT_EQ(string(d, "yyyy HH", caller), "2024 13");
  // The call leaves its pattern in the caller's formatter, replacing HH:mm, while the formatter's
  // own UTC zone decides the hour.
  EXPECT_EQ(caller.dateFormat(), "yyyy HH");

  EXPECT_EQ(stringFromTZ(d, "GMT"),
            "Wednesday, July 3, 2024 at 1:15:00\u202FPM Greenwich Mean Time");
  // An unknown abbreviation falls back to the default zone, here Tokyo.
  EXPECT_EQ(stringFromTZ(d, "XYZ"),
            "Wednesday, July 3, 2024 at 10:15:00\u202FPM Japan Standard Time");

  EXPECT_EQ(dateFromString("yyyy-MM-dd", "2021-03-10"), date_test::atIn("Asia/Tokyo", 2021, 3, 10));
  // A trailing space is enough to refuse the text.
  EXPECT_FALSE(dateFromString("yyyy-MM-dd", "2021-03-10 "));
}

TEST(StyleTexts, FollowTheLocale) {
  Pinned pinned("en_US", "UTC");
  Date monday = at(2024, 3, 18, 16, 5);
  EXPECT_EQ(dateString(monday, DateFormatterStyle::None), "");
  EXPECT_EQ(dateString(monday, DateFormatterStyle::Medium), "Mar 18, 2024");
  EXPECT_EQ(dateTimeString(monday, DateFormatterStyle::Short), "3/18/24, 4:05\u202FPM");
  EXPECT_EQ(dayName(monday, DayNameStyle::threeLetters), "Mon");
  EXPECT_EQ(dayName(monday, DayNameStyle::oneLetter), "M");
  EXPECT_EQ(dayName(monday, DayNameStyle::full), "Monday");
  // Only the locale changes; the zone stays UTC, so the instant keeps its Monday.
  Pinned german("de_DE", "UTC");
  EXPECT_EQ(dayName(monday, DayNameStyle::full), "Montag");
  EXPECT_EQ(dateString(monday, DateFormatterStyle::Short), "18.03.24");
}

}  // namespace
}  // namespace wk
