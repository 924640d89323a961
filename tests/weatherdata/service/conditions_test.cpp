/*
 * Checks how condition texts, temperature readings and time zones become the words, numbers, day
 * or night answers and icon paths shown to the user. Every test runs once under each of three
 * process locales, with its own settings store installed as the standard one. The expected texts
 * are the same for all three, so a result that picks up the process's decimal comma or letter
 * rules fails. Tests that depend on the user's locale, the zone or the clock install a time
 * context for each row before they ask.
 */
#include <gmock/gmock.h>

#include "icons/weather_icons.h"
#include "platform/core/defaults.h"
#include "platform/time/date.h"
#include "test_support.h"
#include "weatherdata/service/weather.h"

namespace wk {
namespace {

class ConditionsTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The store stands before the object that makes it the standard one. Members are destroyed in
  // reverse order, so the store outlives its use as the standard.
  testing::ScopedProcessLocale locale{GetParam()};
  DefaultsStore store;
  ScopedStandardDefaults standard{store};
};

// The result joins an intensity from the description with rain or snow found in the icon word.
// "HEAVY snow" with "chancesnow" gives "heavysnow", and without an intensity just "rain" or "snow"
// remains. An icon word with neither is returned unchanged, and light is looked for before heavy.
TEST_P(ConditionsTest, IntensityWords) {
  struct Case {
    const char* description;
    const char* icon;
    const char* expected;
  } cases[] = {
      {" Light Rain Showers ", "rain", "lightrain"},
      {"Rain", "chancerain", "rain"},
      {"Light Rain", "Rain", "Rain"},  // the icon word is not lower-cased
      {"Light", "cloudy", "cloudy"},
      {"HEAVY snow", "chancesnow", "heavysnow"},
      {"light and heavy", "snow", "lightsnow"},
      {"\nLight drizzle\t", "chancesnow", "lightsnow"},
      {"Heavy", "rainsnow", "heavyrain"},  // rain is looked for first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.description << " / " << c.icon);
    EXPECT_EQ(Weather::conditionIntensityWord(c.description, c.icon), c.expected);
  }
}

// Here one text holds both parts, in any order: "snowheavy" becomes "heavysnow". The search is
// case-sensitive, so "Light Rain" comes back untouched, as does a text that lacks an intensity.
TEST_P(ConditionsTest, SceneWords) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"chancerain", "chancerain"}, {"lightsnow", "lightsnow"},
      {"Light Rain", "Light Rain"}, {"", ""},
      {"heavyrain", "heavyrain"},   {"rain light", "lightrain"},
      {"snowheavy", "heavysnow"},   {"cloudy", "cloudy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Weather::sceneConditionWord(c.text), c.expected);
  }
}

// Scale 1 means Celsius, 0 follows the user's locale, and the other values tried give Fahrenheit.
// Only the leading number of a text counts: " -3.96abc" gives -4.0, "12,5" stops at the comma and
// gives 12.0, and "unknown" gives 0.0. The value 54.25 lies exactly halfway and becomes 54.2.
TEST_P(ConditionsTest, ScaleAndTemperatureTexts) {
  struct Case {
    const char* userLocale;
    int scale;
    const char* celsius;
    const char* fahrenheit;
    const char* expected;
  } cases[] = {
      {"en_US", 1, "12.345", "54.2", "12.3\u00B0C"},  {"en_US", 1, "unknown", "x", "0.0\u00B0C"},
      {"en_US", 1, "12.35", "0", "12.4\u00B0C"},      {"en_US", 1, " -3.96abc", "0", "-4.0\u00B0C"},
      {"de_DE", 2, "12.345", "54.25", "54.2\u00B0F"}, {"de_DE", 7, "1", "12,5", "12.0\u00B0F"},
      {"en_US", 0, "20", "68", "68.0\u00B0F"},        {"de_DE", 0, "20", "68", "20.0\u00B0C"},
      {"fr_FR", 0, "20", "68", "20.0\u00B0C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.userLocale << " scale " << c.scale << " " << c.celsius
                                      << " " << c.fahrenheit);
    TimeSettings settings;
    settings.locale = c.userLocale;
    ScopedTimeContext context(settings);
    store.setInteger("UDScaleCF", c.scale);
    const bool celsius = Weather::isCelsiusScale(store);
    EXPECT_EQ(Weather::temperatureInScale(celsius, c.celsius, c.fahrenheit), c.expected);
    // The last letter of the expected text also names the expected scale, so one column serves
    // both checks.
    EXPECT_EQ(celsius, std::string(c.expected).back() == 'C');
  }
}

// Night runs from 18:00 up to but not including 06:00, by the hour in the given zone. The rows sit
// on both sides of each limit: 23:00 UTC less five hours is 18:00 and already night.
TEST_P(ConditionsTest, NightByTheHourOfTheZone) {
  // 2024-01-15, EST is UTC-5 in winter; the default zone is Kolkata (UTC+5:30).
  const double midnightUtc = 1705276800.0;
  struct Case {
    const char* zone;
    int utcHour, utcMinute;
    bool night;
  } cases[] = {
      {"EST", 22, 59, false},       // 17:59
      {"EST", 23, 0, true},         // 18:00
      {"EST", 10, 59, true},        // 05:59
      {"EST", 11, 0, false},        // 06:00
      {"nonsense", 12, 29, false},  // 17:59 in the default zone
      {"nonsense", 12, 30, true},   // 18:00 there
      // A zone id is read as that zone. Regina (UTC-6) is 11.5 hours from the default zone, so
      // the computer's clock would give the opposite answer.
      {"America/Regina", 2, 0, true},    // 20:00 there, 07:30 in the default zone
      {"America/Regina", 14, 0, false},  // 08:00 there, 19:30 in the default zone
      {"Europe/Oslo", 16, 59, false},    // 17:59
      {"Europe/Oslo", 17, 0, true},      // 18:00
      {"Europe/Nowhere", 12, 30, true},  // unknown: 18:00 in the default zone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.zone << " " << c.utcHour << ":" << c.utcMinute);
    TimeSettings settings;
    // An unknown zone name falls back to the default zone, so that zone is fixed here and the
    // result does not depend on the machine.
    settings.defaultTimeZone = *TimeZone::named("Asia/Kolkata");
    settings.clock = TimeSettings::fixedClock(
        Date::fromUnixSeconds(midnightUtc + c.utcHour * 3600.0 + c.utcMinute * 60.0));
    ScopedTimeContext context(settings);
    EXPECT_EQ(Weather::isNightInTimeZone(c.zone), c.night);
  }
}

// At night "clear" is replaced by "moon" wherever it occurs in the trimmed, lower-cased name, so
// "MostlyClearSky" gives "mostlymoonsky". Names without it stay the same by day and night.
TEST_P(ConditionsTest, IconOfACondition) {
  EXPECT_EQ(Weather::iconNameForCondition(" Clear \n", true), "moon");
  EXPECT_EQ(Weather::iconNameForCondition(" Clear \n", false), "clear");
  EXPECT_EQ(Weather::iconNameForCondition("MostlyClearSky", true), "mostlymoonsky");
  EXPECT_EQ(Weather::iconNameForCondition("PartlyCloudy", true), "partlycloudy");
  // A name with no icon falls back to the partly cloudy group in the requested style.
  for (std::int64_t style : {1, 2}) {
    SCOPED_TRACE(style);
    EXPECT_EQ(Weather::iconPathForCondition("no such icon", false, style).elements(),
              WeatherIcons::iconForGroup(IconGroup::partlyCloudyIcon, style).elements());
    EXPECT_EQ(Weather::iconPathForCondition(" Rain ", false, style).elements(),
              WeatherIcons::iconPath("rain", style).elements());
  }
  // Without this check the loop above would also pass if the style were ignored everywhere.
  EXPECT_NE(Weather::iconPathForCondition(" Rain ", false, 1).elements(),
            Weather::iconPathForCondition(" Rain ", false, 2).elements());
}

INSTANTIATE_TEST_SUITE_P(ProcessLocales, ConditionsTest,
                         ::testing::Values("en_US", "de_DE", "fr_FR"));

}  // namespace
}  // namespace wk
