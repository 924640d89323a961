// Whole reports of hand-written provider answers against their expected documents, for the
// ordinary edition, Harbinel and the clock edition.
#include <gmock/gmock.h>

#include "convert_test_support.h"
#include "model_from_answer.h"
#include "platform/core/console.h"
#include "shared/globals.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/weather_report.h"

namespace wk {
namespace {

using testing::ConvertSurroundings;

// 2024-06-11 13:20 in London, the local time of the 5-day answer.
constexpr double kLondonNow = 1718108400.0;
// 2024-03-05 14:20 in Oslo, the local time of the small answers.
constexpr double kOsloNow = 1709644800.0;

const char* const kEditions[] = {"Welkinary", "Harbinel", "Chronvale"};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

Value savedLondon() {
  return Value(Array{Value(Dictionary{{"LocationCode", Value("LON")},
                                      {"City", Value("London")},
                                      {"State", Value("Greater London")},
                                      {"Country", Value("United Kingdom")},
                                      {"LocationDisplay", Value("London, United Kingdom")},
                                      {"TZShort", Value("51.517")},
                                      {"TZLong", Value("-0.106")}})});
}

// The last chosen search result belongs to another place: its coordinates must stay there.
Value chosenElsewhere() {
  return Value(Array{Value(Dictionary{
      {"LocationCode", Value("PAR")}, {"Lat", Value("48.85")}, {"Lon", Value("2.35")}})});
}

Value chosenOslo() {
  return Value(Array{Value(Dictionary{{"LocationCode", Value("OSL")},
                                      {"City", Value("Oslo")},
                                      {"Country", Value("Norway")},
                                      {"LocationDisplay", Value("Oslo, Norway")},
                                      {"Lat", Value("59.91")},
                                      {"Lon", Value("10.75")}})});
}

struct WorldCase {
  const char* fixture;
  const char* code;
  const char* zone;
  double now;
  int saved;  // 0 none, 1 London in the saved list, 2 Oslo as the last chosen result
};

TEST(WorldWeatherGolden, AnswersGiveTheirExpectedReportInEveryEdition) {
  const WorldCase cases[] = {
      {"weather_5day", "LON", "Europe/London", kLondonNow, 1},
      {"no_hourly", "OSL", "Europe/Oslo", kOsloNow, 0},
      {"no_astronomy", "OSL", "Europe/Oslo", kOsloNow, 2},
  };
  for (const auto& c : cases) {
    for (const char* edition : kEditions) {
      SCOPED_TRACE(std::string(c.fixture) + " / " + edition);
      ConvertSurroundings env(testing::pinnedTime(c.zone, c.now), edition);
      if (c.saved == 1) env.store.setObject("UDLocations", savedLondon());
      env.store.setObject("UDLocationAdd", c.saved == 2 ? chosenOslo() : chosenElsewhere());
      WeatherModel model =
          testing::modelFromAnswer(testing::readFixture(std::string("wwo/") + c.fixture + ".json"));
      ScopedConsoleCapture console;
      auto report = convertModelWeatherReport(model, c.code, 2);
      ASSERT_TRUE(report);
      testing::expectDocument(Value(*report), std::string("wwo/") + c.fixture + "." +
                                                  lower(edition) + ".expected.json");
    }
  }
}

TEST(WorldWeatherGolden, AnErrorAnswerGivesNoReport) {
  ConvertSurroundings env(testing::pinnedTime("Europe/London", kLondonNow));
  WeatherModel model = testing::modelFromAnswer(testing::readFixture("wwo/error.json"));
  EXPECT_FALSE(convertModelWeatherReport(model, "LON", 2));
}

TEST(WeatherUndergroundGolden, AnswersGiveTheirExpectedReportInEveryEdition) {
  for (const char* fixture : {"full", "no_current", "empty_hourly"}) {
    for (const char* edition : kEditions) {
      SCOPED_TRACE(std::string(fixture) + " / " + edition);
      ConvertSurroundings env(testing::pinnedTime("America/Los_Angeles", kLondonNow), edition);
      JSON answer = JSON::fromData(testing::readFixture(std::string("wu/") + fixture + ".json"));
      Array report = convertJSONWeatherReport(answer, "SFO", 0);
      testing::expectDocument(
          Value(report), std::string("wu/") + fixture + "." + lower(edition) + ".expected.json");
    }
  }
}

// A number past 64 bits anywhere in an answer (an identifier, a counter) is read as a double, as
// JSON readers do: the answer still converts, to the report it gives without that member.
TEST(WeatherUndergroundGolden, AnIntegerPast64BitsInTheAnswerLeavesTheReportAsItIs) {
  const auto withLongNumber = [](std::string answer) {
    return answer.insert(answer.find('{') + 1, R"("request_id": 123456789012345678901234567890,)");
  };
  {
    SCOPED_TRACE("Weather Underground");
    ConvertSurroundings env(testing::pinnedTime("America/Los_Angeles", kLondonNow));
    const std::string answer = testing::readFixture("wu/full.json");
    const Array expected = convertJSONWeatherReport(JSON::fromData(answer), "SFO", 0);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(convertJSONWeatherReport(JSON::fromData(withLongNumber(answer)), "SFO", 0), expected);
  }
  {
    SCOPED_TRACE("World Weather Online");
    ConvertSurroundings env(testing::pinnedTime("Europe/Oslo", kOsloNow));
    const std::string answer = testing::readFixture("wwo/no_hourly.json");
    WeatherModel plain = testing::modelFromAnswer(answer);
    WeatherModel widened = testing::modelFromAnswer(withLongNumber(answer));
    ScopedConsoleCapture console;
    const auto expected = convertModelWeatherReport(plain, "OSL", 2);
    ASSERT_TRUE(expected);
    EXPECT_EQ(convertModelWeatherReport(widened, "OSL", 2), expected);
  }
}

// Provider times such as "06:45 AM" read the same in any user locale; only the titles follow it.
TEST(WorldWeatherGolden, DayAndNightDoNotDependOnTheUserLocale) {
  auto flags = [](const std::string& locale) {
    ConvertSurroundings env(testing::pinnedTime("Europe/Oslo", kOsloNow, locale));
    WeatherModel model = testing::modelFromAnswer(testing::readFixture("wwo/no_astronomy.json"));
    // Give the first day its sun times back, so that the hours have something to fall between.
    Dictionary day = *model.dayWiseWeatherData.front().asDictionary();
    day["astronomyData"] =
        Value(Dictionary{{"sunrise", Value("06:45 AM")}, {"sunset", Value("06:10 PM")}});
    model.dayWiseWeatherData.front() = Value(std::move(day));
    ScopedConsoleCapture console;
    auto report = convertModelWeatherReport(model, "OSL", 2);
    std::vector<std::string> out;
    for (const Value& row : *(*report)[3].asArray())
      if (auto* d = row.asDictionary(); d && d->count("isDayNight"))
        out.push_back(*d->at("isDayNight").asString());
    return out;
  };
  std::vector<std::string> english = flags("en_US");
  EXPECT_THAT(english, ::testing::ElementsAre("0", "0", "1", "1"));
  EXPECT_EQ(flags("de_DE"), english);
  EXPECT_EQ(flags("ar_EG"), english);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// The Fahrenheit scale ("UDScaleCF" 2) in the ordinary edition, for both providers.
TEST(ScaleGolden, FahrenheitReportsOfBothProviders) {
  ConvertSurroundings env(testing::pinnedTime("Europe/Oslo", kOsloNow));
  env.store.setInteger("UDScaleCF", 2);
  WeatherModel model = testing::modelFromAnswer(testing::readFixture("wwo/no_astronomy.json"));
  ScopedConsoleCapture console;
  testing::expectDocument(Value(*convertModelWeatherReport(model, "OSL", 2)),
                          "wwo/no_astronomy.fahrenheit.expected.json");
  JSON answer = JSON::fromData(testing::readFixture("wu/full.json"));
  testing::expectDocument(Value(convertJSONWeatherReport(answer, "SFO", 0)),
                          "wu/full.fahrenheit.expected.json");
}

}  // namespace
}  // namespace wk
