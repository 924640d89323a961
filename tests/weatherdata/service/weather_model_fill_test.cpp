// The World Weather Online answer into the shared model: which keys the current conditions get
// and lose, the computed day and hour values, the climate months, and broken answers.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "platform/json/json.h"
#include "platform/time/date.h"
#include "test_support.h"
#include "weatherdata/service/search_handler.h"

namespace wk {
namespace {

// 2024-03-05 14:20 in Oslo.
constexpr double kOsloNow = 1709644800.0;

// Fixes everything the date code takes from its surroundings: locale, calendar, both time zones
// and the clock. The results then do not depend on the machine or the day the tests run.
TimeSettings oslo(const std::string& locale = "en_US", const std::string& calendar = "gregorian") {
  TimeSettings t;
  t.locale = locale;
  t.calendar = calendar;
  t.defaultTimeZone = *TimeZone::named("Europe/Oslo");
  t.systemTimeZone = t.defaultTimeZone;
  t.clock = TimeSettings::fixedClock(Date::fromUnixSeconds(kOsloNow));
  return t;
}

// Decodes an answer and hands its "data" member to the fill. The model is not cleared first, so
// calling this twice on one model shows what a later answer keeps, replaces or removes.
void fill(WeatherModel& model, std::string_view answer) {
  const auto decoded = json::readDocument(answer);
  EXPECT_TRUE(decoded.ok()) << answer;
  fillWeatherModel(model, decoded.node.member("data"));
}

std::vector<std::string> keysOf(const Dictionary& d) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : d) keys.push_back(k);
  return keys;
}

// The reference points into the model's list, and a fill that replaces the list ends its use, so
// fetch the row again after such a fill. at() throws for a row that is not there.
const Dictionary& day(const WeatherModel& m, std::size_t i) {
  return *m.dayWiseWeatherData.at(i).asDictionary();
}

// The rows come from "hourlyData", the key the fill writes in a day, and not from "hourly", the
// member the answer uses.
const Array& hours(const WeatherModel& m, std::size_t i = 0) {
  return *day(m, i).at("hourlyData").asArray();
}

const char* const kCurrent = R"({"data": {
  "request": [{"type": "City", "query": "Oslo, Norway"}],
  "time_zone": [{"localtime": "2024-03-05 14:20", "utcOffset": "1.0", "zone": "Europe/Oslo"}],
  "current_condition": [{"observation_time": "11:45 AM", "temp_C": 14, "temp_F": "57",
    "weatherCode": "296", "weatherIconUrl": [{"value": "rain"}],
    "weatherDesc": [{"value": "Light rain"}], "windspeedMiles": "9", "windspeedKmph": "15",
    "winddirDegree": "270", "winddir16Point": "W", "precipMM": "0.1", "humidity": "82",
    "visibility": "8", "pressure": "1009", "cloudcover": "75", "FeelsLikeC": "12",
    "FeelsLikeF": "54", "uvIndex": "3", "DewPointC": "7"}]}})";

// The keys come from three members of the answer: the query text becomes "City", the time zone
// gives "zone" and "localtime", and the current conditions give the other 18. Icon and description
// are lists in the answer but plain values in the model.
TEST(WeatherModelFill, CurrentConditionsTakeTheirKeysAsReceived) {
  WeatherModel m;
  fill(m, kCurrent);
  const Dictionary& cur = m.weatherCureentData;
  // Members the current conditions carry beyond these ("DewPointC") stay behind.
  EXPECT_THAT(keysOf(cur),
              ::testing::UnorderedElementsAre(
                  "City", "zone", "localtime", "temp_C", "temp_F", "weatherCode",
                  "observation_time", "weatherIconUrl", "weatherDesc", "windspeedMiles",
                  "windspeedKmph", "winddirDegree", "winddir16Point", "precipMM", "humidity",
                  "pressure", "visibility", "FeelsLikeC", "FeelsLikeF", "cloudcover", "uvIndex"));
  EXPECT_EQ(cur.at("uvIndex"), Value("3"));
  EXPECT_EQ(cur.at("City"), Value("Oslo, Norway"));
  EXPECT_EQ(cur.at("zone"), Value("Europe/Oslo"));
  EXPECT_EQ(cur.at("localtime"), Value("2024-03-05 14:20"));
  EXPECT_EQ(cur.at("temp_C"), Value(14));  // a number stays a number
  EXPECT_EQ(cur.at("weatherIconUrl"), Value("rain"));
  EXPECT_EQ(cur.at("weatherDesc"), Value("Light rain"));
  EXPECT_EQ(cur.at("FeelsLikeF"), Value("54"));
}

// Each group of keys follows its own member of the answer. If that member is there and its first
// element is a dictionary, keys it lacks are removed, while the groups of absent members stay. A
// current_condition without usable values therefore removes up to 18 keys and leaves "City",
// "zone" and "localtime".
TEST(WeatherModelFill, MembersAnAnswerLacksRemoveTheirKeys) {
  struct Case {
    const char* description;
    const char* answer;
    std::vector<std::string> removed;
  } cases[] = {
      {"query that is a number", R"({"data": {"request": [{"query": 5}]}})", {"City"}},
      {"time zone without zone", R"({"data": {"time_zone": [{"localtime": "x"}]}})", {"zone"}},
      {"current without FeelsLikeF, weatherDesc value a number, icon list empty",
       R"({"data": {"current_condition": [{"temp_C": "1", "weatherDesc": [{"value": 3}],
           "weatherIconUrl": []}]}})",
       {"temp_F", "weatherCode", "observation_time", "weatherIconUrl", "windspeedMiles",
        "windspeedKmph", "winddirDegree", "winddir16Point", "precipMM", "humidity", "pressure",
        "visibility", "FeelsLikeC", "FeelsLikeF", "cloudcover", "uvIndex"}},
      {"weatherDesc element 0 not a dictionary",
       R"({"data": {"current_condition": [{"weatherDesc": ["Rain"]}]}})",
       {"temp_C", "temp_F", "weatherCode", "observation_time", "weatherIconUrl", "weatherDesc",
        "windspeedMiles", "windspeedKmph", "winddirDegree", "winddir16Point", "precipMM",
        "humidity", "pressure", "visibility", "FeelsLikeC", "FeelsLikeF", "cloudcover", "uvIndex"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    WeatherModel m;
    // The full answer goes in first so that each key has a value to lose; the second fill then
    // runs on the same model.
    fill(m, kCurrent);
    // A copy, since the second fill changes the dictionary this loop would otherwise be walking
    // through.
    Dictionary before = m.weatherCureentData;
    fill(m, c.answer);
    for (const auto& [key, value] : before) {
      // Only presence is compared. In the third case temp_C changes from 14 to "1" and weatherDesc
      // from a text to 3, and both count as kept.
      bool gone = std::find(c.removed.begin(), c.removed.end(), key) != c.removed.end();
      EXPECT_EQ(m.weatherCureentData.count(key), gone ? 0u : 1u) << key;
    }
  }
  // A weatherDesc value that is not text is still kept in the current conditions.
  WeatherModel m;
  fill(m, R"({"data": {"current_condition": [{"weatherDesc": [{"value": 3}]}]}})");
  EXPECT_EQ(m.weatherCureentData.at("weatherDesc"), Value(3));
  // This answer has no current_condition, so only the time zone's keys are touched: "localtime" is
  // set although "zone" is missing.
  fill(m, R"({"data": {"time_zone": [{"localtime": "12:00"}]}})");
  EXPECT_EQ(m.weatherCureentData.at("localtime"), Value("12:00"));
}

// The counterpart of the removal test: a member that is no list, an empty list, or a list whose
// first element is no dictionary is treated as if it were absent, so its keys stay. An answer that
// holds only an error changes nothing either.
TEST(WeatherModelFill, MembersOfTheWrongShapeChangeNothing) {
  WeatherModel m;
  ScopedTimeContext time(oslo());
  fill(m, kCurrent);
  fill(m, R"({"data": {"weather": [{"date": "2024-03-05", "hourly": []}],
               "ClimateAverages": [{"month": [{"name": "January"}]}]}})");
  // Copies of the filled model, to compare with after each answer. The same model goes through all
  // three answers, so a change made by one would also show in the next.
  Dictionary current = m.weatherCureentData;
  Array days = m.dayWiseWeatherData;
  Array months = m.avaragerWeatherMonthlyData;
  for (const char* answer : {
           R"({"data": {"error": [{"msg": "Unable to find any matching weather location"}]}})",
           R"({"data": {"request": {"query": "x"}, "time_zone": [], "current_condition": ["x"]}})",
           R"({"data": {"request": [], "time_zone": "x", "current_condition": [[{"temp_C": 1}]]}})",
       }) {
    SCOPED_TRACE(answer);
    fill(m, answer);
    EXPECT_EQ(m.weatherCureentData, current);
    EXPECT_EQ(m.dayWiseWeatherData, days);
    EXPECT_EQ(m.avaragerWeatherMonthlyData, months);
    // Astronomy values go into the day rows, so this member of the model stays empty here.
    EXPECT_TRUE(m.astronomyData.empty());
  }
}

// The answer writes an hour as hours times 100 plus minutes: "1230" is 12 and 30, giving 12 * 60 +
// 30 = 750 minutes. The clock text has no zero padding, so "900" becomes "9:0", except that hour
// zero is written "00", as in "00:30" for "30".
TEST(WeatherModelFill, HourTimeGivesMinutesAndClockText) {
  ScopedTimeContext time(oslo());
  struct Case {
    const char* time;
    long long minute;
    const char* text;
  } cases[] = {
      {"0", 0, "00:0"},       {"30", 30, "00:30"},    {"100", 60, "1:0"},      {"900", 540, "9:0"},
      {"1230", 750, "12:30"}, {"2300", 1380, "23:0"}, {"2330", 1410, "23:30"},
  };
  std::string hourly;
  // Each entry ends in a comma, which the list appended next needs in order to stay valid JSON.
  for (const auto& c : cases) hourly += std::string(R"({"time": ")") + c.time + R"("},)";
  // Hours whose time is no decimal whole number, or that are no dictionary, are left out.
  hourly += R"({"tempC": "1"}, {"time": 900}, {"time": "9a"}, {"time": "-30"}, {"time": ""},
               {"time": " 30"}, {"time": "99999999999999999999"}, "900", null)";
  WeatherModel m;
  fill(m, R"({"data": {"weather": [{"date": "2024-03-05", "hourly": [)" + hourly + "]}]}}");
  const Array& rows = hours(m);
  // The equal count shows that none of the bad hours made a row, and it must hold before the loop
  // uses the row number as an index into the cases.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].time);
    EXPECT_EQ(rows[i]["minute"], Value(cases[i].minute));
    EXPECT_EQ(rows[i]["time"], Value(cases[i].text));
  }
}

// Only known keys are copied into an hour row, so "shortRad" and "precipInches" stay out. Unlike
// the current conditions, which keep a description that is a number, an hour row takes icon and
// description only when they are text.
TEST(WeatherModelFill, HourRowsCopyTheirKeysAndTextOnlyDescriptions) {
  ScopedTimeContext time(oslo());
  WeatherModel m;
  fill(m, R"({"data": {"weather": [{"date": "2024-03-05", "hourly": [
    {"time": "600", "tempC": "11", "tempF": 52, "weatherCode": "293", "winddir16Point": "WSW",
     "weatherIconUrl": [{"value": "rain"}], "weatherDesc": [{"value": "Patchy rain"}],
     "DewPointC": "9", "WindChillF": "46", "HeatIndexC": "10", "FeelsLikeC": "9",
     "chanceofrain": "40", "uvIndex": "3", "shortRad": "0", "precipInches": "0.0"},
    {"time": "700", "weatherDesc": [{"value": 4}], "weatherIconUrl": []},
    {"time": "800", "weatherDesc": {"value": "Rain"}, "weatherIconUrl": [null]}]}]}})");
  const Array& rows = hours(m);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(
      keysOf(*rows[0].asDictionary()),
      ::testing::UnorderedElementsAre("minute", "time", "tempC", "tempF", "weatherCode",
                                      "weatherIconUrl", "weatherDesc", "DewPointC", "WindChillF",
                                      "HeatIndexC", "FeelsLikeC", "chanceofrain", "uvIndex"));
  EXPECT_EQ(rows[0]["tempF"], Value(52));
  EXPECT_EQ(rows[0]["weatherDesc"], Value("Patchy rain"));
  EXPECT_EQ(rows[0]["weatherIconUrl"], Value("rain"));
  // Four shapes that must leave the key out and not store an empty value: a number as value, an
  // empty list, a dictionary where a list belongs, and a list holding null.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_TRUE(rows[i]["weatherDesc"].isAbsent()) << i;
    EXPECT_TRUE(rows[i]["weatherIconUrl"].isAbsent()) << i;
  }
}

// Hours usually repeat one key order, which the fill remembers; hours of the same size with
// other keys, and repeated keys, must still be read as the answer has them.
TEST(WeatherModelFill, HourRowsFollowEachHoursOwnKeys) {
  ScopedTimeContext time(oslo());
  WeatherModel m;
  // After two hours of equal key order, the third has as many members but tempF in place of tempC,
  // and the fourth has the same keys in another order. The fifth and sixth repeat tempC, again
  // with three members, and the later value counts: "10" and "12". The second day starts again
  // with the first order.
  fill(m, R"({"data": {"weather": [{"date": "2024-03-05", "hourly": [
    {"time": "0", "tempC": "1", "uvIndex": "2"},
    {"time": "100", "tempC": "3", "uvIndex": "4"},
    {"time": "200", "tempF": "5", "uvIndex": "6"},
    {"time": "300", "uvIndex": "7", "tempC": "8"},
    {"time": "400", "tempC": "9", "tempC": "10"},
    {"time": "500", "tempC": "11", "tempC": "12"}]},
    {"date": "2024-03-06", "hourly": [{"time": "0", "tempC": "13", "uvIndex": "14"}]}]}})");
  const Array& rows = hours(m);
  ASSERT_EQ(rows.size(), 6u);
  // Expected tempC and uvIndex for each hour, in that order; nullptr stands for a key the row must
  // not have.
  const std::pair<const char*, const char*> expected[] = {
      {"1", "2"}, {"3", "4"}, {nullptr, "6"}, {"8", "7"}, {"10", nullptr}, {"12", nullptr}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const auto [tempC, uvIndex] = expected[i];
    // An absent key reads as a default-constructed Value, so both outcomes can be checked with one
    // comparison.
    EXPECT_EQ(rows[i]["tempC"], tempC ? Value(tempC) : Value());
    EXPECT_EQ(rows[i]["uvIndex"], uvIndex ? Value(uvIndex) : Value());
  }
  EXPECT_EQ(rows[2]["tempF"], Value("5"));
  EXPECT_EQ(hours(m, 1)[0]["tempC"], Value("13"));
}

// A day needs a text "date" to become a row. Of the eight entries, the one with a number as date,
// the one without a date, the bare text and the null are dropped, which leaves four.
TEST(WeatherModelFill, DayRowsCarryTheirDateAstronomyAndValues) {
  ScopedTimeContext time(oslo());
  WeatherModel m;
  fill(m, R"({"data": {"weather": [
    {"date": "2024-03-05", "maxtempC": "16", "mintempF": 48, "uvIndex": "3", "sunHour": "6.5",
     "avgtempC": "12", "astronomy": [{"sunrise": "06:45 AM", "sunset": "06:10 PM"}],
     "hourly": [{"time": "0"}]},
    {"date": "5.3.2024", "astronomy": [], "hourly": []},
    {"date": "2024-03-07", "astronomy": ["06:45 AM"]},
    {"date": "2024-03-08", "astronomy": {"sunrise": "06:40 AM"}, "hourly": "none"},
    {"date": 20240309, "hourly": []}, {"hourly": []}, "2024-03-10", null]}})");
  ASSERT_EQ(m.dayWiseWeatherData.size(), 4u);
  // The first row holds only known keys: "avgtempC" is in the answer but not in the row.
  // "astronomyData" holds the first element of the "astronomy" list, without the list around it.
  const Dictionary& first = day(m, 0);
  EXPECT_THAT(keysOf(first),
              ::testing::UnorderedElementsAre("astronomyData", "dateValue", "date", "maxtempC",
                                              "mintempF", "uvIndex", "sunHour", "hourlyData"));
  // Midnight in Oslo (UTC+1) is 23:00 UTC the evening before.
  EXPECT_EQ(first.at("dateValue"), Value(Date::fromUnixSeconds(1709593200.0).toValue()));
  EXPECT_EQ(first.at("astronomyData")["sunrise"], Value("06:45 AM"));
  EXPECT_EQ(first.at("mintempF"), Value(48));
  EXPECT_EQ(hours(m, 0).size(), 1u);
  // A date of another pattern is still copied, but gives no date to match.
  EXPECT_FALSE(day(m, 1).count("dateValue"));
  EXPECT_EQ(day(m, 1).at("date"), Value("5.3.2024"));
  // Row 1 has an empty astronomy list, row 2 a list of text and row 3 a dictionary without a list.
  // "hourlyData" is written in all three, even where the answer has no "hourly" or has a text
  // there, so callers can read it without checking for the key.
  for (std::size_t i : {1u, 2u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(day(m, i).count("astronomyData"));
    EXPECT_TRUE(hours(m, i).empty());  // no hours, but the day keeps its other values
  }
}

// The date in the answer is Gregorian with plain digits, whatever the user has set. Read with the
// user's Buddhist calendar, year 2024 would be 1481 in the Gregorian one, and the day would match
// no forecast date.
TEST(WeatherModelFill, DayDatesDoNotDependOnTheUserLocaleOrCalendar) {
  const char* answer = R"({"data": {"weather": [{"date": "2024-03-05", "hourly": []}]}})";
  auto unixSeconds = [&](const TimeSettings& settings) -> std::optional<double> {
    // The context lasts for one call, so each group of settings applies to its own fill only.
    ScopedTimeContext time(settings);
    WeatherModel m;
    fill(m, answer);
    const DateValue* d = day(m, 0).at("dateValue").asDate();
    // A value that is no date gives nullopt, which fails the comparison below and avoids reading
    // through a null pointer.
    if (!d) return std::nullopt;
    return Date::fromValue(*d).unixSeconds();
  };
  // 14 hours and 20 minutes, or 51600 seconds, before the fixed clock's 1709644800.
  const double osloMidnight = 1709593200.0;
  EXPECT_EQ(unixSeconds(oslo()), osloMidnight);
  EXPECT_EQ(unixSeconds(oslo("th_TH", "buddhist")), osloMidnight);
  EXPECT_EQ(unixSeconds(oslo("ja_JP", "japanese")), osloMidnight);
  EXPECT_EQ(unixSeconds(oslo("ar_EG")), osloMidnight);
}

// For the two lists, presence of the member decides. If it is absent the old list stays; if it is
// present the list is replaced, even when nothing usable is in it. The groups of the current
// conditions differ: there a wrong shape changes nothing.
TEST(WeatherModelFill, EachListIsReplacedOnlyWhenTheAnswerHasItsMember) {
  ScopedTimeContext time(oslo());
  WeatherModel m;
  fill(m, R"({"data": {"weather": [{"date": "2024-03-05"}, {"date": "2024-03-06"}],
    "ClimateAverages": [{"month": [
      {"index": "1", "name": "January", "avgMinTemp": "2.0", "avgMinTemp_F": "36.0",
       "absMaxTemp": "9.0", "absMaxTemp_F": 48, "avgDailyRainfall": "2.89"},
      "February", {"name": "March"}]}]}})");
  ASSERT_EQ(m.dayWiseWeatherData.size(), 2u);
  // The bare text "February" is skipped without leaving a gap, so March moves up to index 1. A
  // month keeps just the known keys it has: "index" is not copied, and March holds its name alone.
  ASSERT_EQ(m.avaragerWeatherMonthlyData.size(), 2u);
  EXPECT_EQ(m.avaragerWeatherMonthlyData[0],
            Value(Dictionary{{"name", Value("January")},
                             {"avgMinTemp", Value("2.0")},
                             {"avgMinTemp_F", Value("36.0")},
                             {"absMaxTemp", Value("9.0")},
                             {"absMaxTemp_F", Value(48)},
                             {"avgDailyRainfall", Value("2.89")}}));
  EXPECT_EQ(m.avaragerWeatherMonthlyData[1], Value(Dictionary{{"name", Value("March")}}));

  // An answer without the members keeps both lists.
  Array days = m.dayWiseWeatherData;
  // This answer has neither "weather" nor "ClimateAverages".
  fill(m, kCurrent);
  EXPECT_EQ(m.dayWiseWeatherData, days);
  EXPECT_EQ(m.avaragerWeatherMonthlyData.size(), 2u);

  // A new "weather" replaces the days; members of the wrong shape empty their list.
  fill(m, R"({"data": {"weather": [{"date": "2024-03-07"}]}})");
  ASSERT_EQ(m.dayWiseWeatherData.size(), 1u);
  EXPECT_EQ(day(m, 0).at("date"), Value("2024-03-07"));
  // Each answer has both members, so both lists must end up empty. A null still counts as present.
  // In the last answer the first element of "ClimateAverages" is a text, and the usable month in
  // the second element is not looked for.
  for (const char* answer : {
           R"({"data": {"weather": {"date": "2024-03-07"}, "ClimateAverages": []}})",
           R"({"data": {"weather": [], "ClimateAverages": [{"month": []}]}})",
           R"({"data": {"weather": null, "ClimateAverages": [{"month": {"name": "May"}}]}})",
           R"({"data": {"weather": "x", "ClimateAverages": ["x", {"month": [{"name": "May"}]}]}})",
       }) {
    SCOPED_TRACE(answer);
    // Both lists are filled again before each answer; otherwise they would already be empty from
    // the one before and the checks would prove nothing.
    fill(m, R"({"data": {"weather": [{"date": "2024-03-07"}],
                         "ClimateAverages": [{"month": [{"name": "May"}]}]}})");
    fill(m, answer);
    EXPECT_TRUE(m.dayWiseWeatherData.empty());
    EXPECT_TRUE(m.avaragerWeatherMonthlyData.empty());
  }
}

// Runs a complete stored answer through the fill, to check that nothing is lost or reordered at
// full size: 5 days of 24 hours, 12 climate months and the current conditions.
TEST(WeatherModelFill, FiveDayAnswerGivesEveryDayAndHourInOrder) {
  ScopedTimeContext time(oslo());
  std::ifstream in(testing::fixture("wwo/weather_5day.json"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  WeatherModel m;
  fill(m, text.str());
  ASSERT_EQ(m.dayWiseWeatherData.size(), 5u);
  const char* dates[] = {"2024-06-11", "2024-06-12", "2024-06-13", "2024-06-14", "2024-06-15"};
  for (std::size_t d = 0; d < 5; ++d) {
    SCOPED_TRACE(dates[d]);
    EXPECT_EQ(day(m, d).at("date"), Value(dates[d]));
    EXPECT_TRUE(day(m, d).count("dateValue"));
    const Array& h = hours(m, d);
    ASSERT_EQ(h.size(), 24u);
    // Row i must be hour i, so the minutes go up in steps of 60, from 0 in the first row to 23 *
    // 60 = 1380 in the last.
    for (std::size_t i = 0; i < h.size(); ++i)
      EXPECT_EQ(h[i]["minute"], Value(static_cast<long long>(60 * i)));
  }
  EXPECT_EQ(m.avaragerWeatherMonthlyData.size(), 12u);
  // The full set of keys: 3 for the place and time zone and 18 for the current conditions.
  EXPECT_EQ(m.weatherCureentData.size(), 21u);
}

}  // namespace
}  // namespace wk
