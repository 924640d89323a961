/*
 * Checks wording such as "5 min ago", with a string table that is either empty or partly
 * translated. The clock is pinned and each date is given as seconds before it, so the wording
 * depends only on that distance and, once dates are named, on the zone and locale. A main bundle
 * with a temporary directory supplies the table and has to exist before the calls.
 */
#include "foundation/dates/relative_time.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "date_test_support.h"
#include "platform/core/bundle.h"
#include "test_support.h"

namespace wk {
namespace {

using date_test::Pinned;

// A main bundle whose resources hold no string table.
struct EmptyTable {
  // The directory is declared before the bundle because members are built in this order and the
  // bundle takes its path. Destruction runs in reverse, so the directory outlives the bundle.
  wk::testing::TempDir dir;
  ScopedMainBundle bundle{Bundle(std::nullopt, dir.path())};
};

// Positive values lie in the past, negative ones in the future.
Date secondsAgo(double s) {
  return Pinned::clockDate().addingTimeInterval(-s);
}

// Seconds are rounded to minutes first, and those minutes to hours. 5370 s is 89.5 minutes,
// rounded to 90, and 1.5 hours becomes 2; a direct division gives 1.49 and would show 1. Below 60
// s either way the text is "just now".
TEST(RelativeTime, ThresholdsWithAnEmptyTable) {
  Pinned pinned("en_US", "UTC");
  EmptyTable table;
  const std::pair<double, const char*> cases[] = {
      {0, "just now"},
      {59.9, "just now"},
      {-59.9, "just now"},
      {60, "1 min ago"},
      {89, "1 min ago"},
      {90, "2 min ago"},
      {3569, "59 min ago"},
      {3570, "1 hr ago"},
      {5370, "2 hr ago"},
      {84569, "23 hr ago"},
      {-300, "in 5 min"},
      {-7200, "in 2 hr"},
      {-60, "in 1 min"},
      {-3600, "in 1 hr"},
      // 23.5 hours round to 24: the date itself, the day before the clock's.
      {84570, "yesterday"},
  };
  for (auto [ago, text] : cases) {
    SCOPED_TRACE(ago);
    EXPECT_EQ(relativeTimeToString(secondsAgo(ago), false), text);
  }
  // Now is 14:05:30 on 15 March 2024.
  EXPECT_EQ(relativeTimeToString(secondsAgo(30 * 3600), true), "yesterday, 8:05\u202FAM");
  // The second argument decides whether the time of day is added to the named day or date.
  EXPECT_EQ(relativeTimeToString(secondsAgo(-30 * 3600), false), "tomorrow");
  EXPECT_EQ(relativeTimeToString(secondsAgo(60 * 3600), false), "Mar 13, 2024");
  EXPECT_EQ(relativeTimeToString(secondsAgo(60 * 3600), true), "Mar 13, 2024, 2:05\u202FAM");
}

// Past distances read "Since", future ones keep "in". Days are rounded, so 36 hours are 2 days,
// and one day has its own singular text. From 10,000 days on the plain date appears.
TEST(RelativeTime, SinceCountsDaysUntilTenThousand) {
  Pinned pinned("en_US", "UTC");
  EmptyTable table;
  const std::pair<double, const char*> cases[] = {
      {30, "just now"},
      {60, "Since 1 min"},
      {600, "Since 10 min"},
      {3600, "Since 1 hr"},
      {-7200, "in 2 hr"},
      {86400, "Since 1 day"},
      {36 * 3600, "Since 2 days"},
      {-3 * 86400, "in 3 days"},
      {9999.4 * 86400, "Since 9999 days"},
      {10000 * 86400.0, "Oct 28, 1996"},
  };
  for (auto [ago, text] : cases) {
    SCOPED_TRACE(ago);
    EXPECT_EQ(relativeSinceToString(secondsAgo(ago)), text);
  }
}

TEST(RelativeTime, TranslationsKeepOnlyTheCount) {
  Pinned pinned("fr_FR", "Europe/Paris");
  wk::testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "strings");
  // The stream is a temporary, closed at the end of this statement, so the table is fully written
  // before the bundle below is made.
  std::ofstream(dir.path() / "strings" / "fr.json")
      << R"({"just now": "à l’instant", "%.f min ago": "il y a %.f min",
             "%.f hr ago": "%s%n %.f h %.f", "Since 1 day": "Depuis 1 jour"})";
  ScopedMainBundle bundle(Bundle(std::nullopt, dir.path()));
  EXPECT_EQ(relativeTimeToString(secondsAgo(10), false), "à l’instant");
  EXPECT_EQ(relativeTimeToString(secondsAgo(600), false), "il y a 10 min");
  // A translation is never a printf format: other directives stay as written.
  EXPECT_EQ(relativeTimeToString(secondsAgo(5 * 3600), false), "%s%n 5 h %.f");
  EXPECT_EQ(relativeSinceToString(secondsAgo(86400)), "Depuis 1 jour");
  EXPECT_EQ(relativeTimeToString(secondsAgo(-600), false), "in 10 min");  // no entry
  // "hier" is not in the table, so it comes from the locale's date formatting. The clock reads
  // 15:05 in Paris, and 30 hours earlier is 09:05 the day before.
  EXPECT_EQ(relativeTimeToString(secondsAgo(30 * 3600), true), "hier, 09:05");
}

// This form ignores the locale and the singular, and cuts instead of rounding: 86,399 s is 23
// hours. A future date is below the first threshold of 60, so it stays in seconds however far off,
// and a huge one is held at the 64-bit minimum.
TEST(TimeAgoDisplay, PlainEnglishCounts) {
  Pinned pinned("de_DE", "UTC");
  const std::pair<double, const char*> cases[] = {
      {59, "59 seconds ago"},
      {60, "1 minutes ago"},
      {3599, "59 minutes ago"},
      {3600, "1 hours ago"},
      {86399, "23 hours ago"},
      {86400, "1 days ago"},
      {10 * 86400, "1 weeks ago"},
      {-42, "-42 seconds ago"},
      {-7200, "-7200 seconds ago"},
      {59.9, "59 seconds ago"},
      {-1e300, "-9223372036854775808 seconds ago"},
  };
  for (auto [ago, text] : cases) {
    SCOPED_TRACE(ago);
    EXPECT_EQ(timeAgoDisplay(secondsAgo(ago)), text);
  }
}

}  // namespace
}  // namespace wk
