// The hand reading of provider day and hour texts must give exactly what the strict formatter
// gives, for the plain texts it reads itself and the odd ones it hands on.
#include <gtest/gtest.h>

#include "convert_test_support.h"
#include "weatherdata/convert/convert_support.h"

namespace wk {
namespace {

using convert::providerFormatter;
using convert::ProviderTimes;

struct Case {
  const char* date;
  const char* time;
};

// Plain texts, field widths the formatter also takes, ranges at and past their ends, the
// 12-hour clock's midnight and noon, and texts only the formatter decides.
constexpr Case kCases[] = {
    {"2024-06-11", "14:0"},     {"2024-06-11", "06:45 AM"}, {"2024-06-11", "12:00 AM"},
    {"2024-06-11", "12:30 PM"}, {"2024-06-11", "0:5"},      {"2024-06-11", "23:59"},
    {"2024-06-11", "24:00"},    {"2024-06-11", "13:00 PM"}, {"2024-06-11", "00:10 AM"},
    {"2024-06-11", "7:60"},     {"2024-06-11", "06:45 am"}, {"2024-06-11", "006:45"},
    {"2024-02-29", "1:0"},      {"2023-02-29", "1:0"},      {"2024-06-31", "1:0"},
    {"2024-13-01", "1:0"},      {"2024-6-11", "1:0"},       {"24-06-11", "1:0"},
    {"2024-03-31", "1:30"},     {"2024-03-31", "01:30 AM"}, {"2024-10-27", "1:30"},
    {"2024-03-10", "2:30"},     {"2024-11-03", "1:30 AM"},  {"1582-10-10", "1:0"},
    {"2024-06-11", ""},         {"2024-06-11", " 1:0"},     {"", "1:0"},
    {"2024-06-11", "1:0 PM"},   {"2024-06-11", "1:"},       {"2024-06-11", ":5"},
};

TEST(ProviderTimes, AgreeWithTheStrictFormatterInEveryZoneAndCalendar) {
  for (const char* zone : {"Europe/London", "America/New_York", "Asia/Kolkata", "Pacific/Apia"}) {
    for (const char* calendar : {"gregorian", "buddhist"}) {
      TimeSettings t = testing::pinnedTime(zone, 1718108400.0);
      t.calendar = calendar;
      ScopedTimeContext pinned(t);
      const ProviderTimes times;
      const DateFormatter day = providerFormatter("yyyy-MM-dd");
      const DateFormatter moment = providerFormatter("yyyy-MM-dd H:m");
      const DateFormatter twelve = providerFormatter("yyyy-MM-dd h:m a");
      for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(zone) + " " + calendar + " [" + c.date + "] [" + c.time + "]");
        std::string joined = std::string(c.date) + " " + c.time;
        EXPECT_EQ(times.moment(c.date, c.time), moment.date(joined));
        EXPECT_EQ(times.twelveHour(c.date, c.time), twelve.date(joined));
        EXPECT_EQ(times.day(c.date), day.date(c.date));
      }
    }
  }
}

TEST(ProviderTimes, SamoaSkippedDayIsRefusedLikeTheFormatter) {
  ScopedTimeContext pinned(testing::pinnedTime("Pacific/Apia", 1325203200.0));
  const ProviderTimes times;
  EXPECT_EQ(times.moment("2011-12-30", "12:0"),
            providerFormatter("yyyy-MM-dd H:m").date("2011-12-30 12:0"));
  EXPECT_TRUE(times.moment("2011-12-31", "12:0").has_value());
}

}  // namespace
}  // namespace wk
