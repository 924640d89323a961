// The World Weather Online record: which hour is current, how values of other kinds read, and
// which saved record gives the place.
#include <gmock/gmock.h>

#include "convert_test_support.h"
#include "platform/core/console.h"
#include "weatherdata/convert/weather_convert.h"

namespace wk {
namespace {

// A model with one day of hours at 00:00, 01:00, ... 23:00 whose "WindChillF" names the hour.
WeatherModel hoursModel() {
  WeatherModel model;
  model.weatherCureentData = {
      {"localtime", Value(20240305)}, {"temp_C", Value(21.5)}, {"City", Value("Oslo, Norway")}};
  Array hours;
  for (int h = 0; h < 24; ++h)
    hours.emplace_back(Dictionary{{"minute", Value(h * 60)},
                                  {"time", Value(std::to_string(h) + ":0")},
                                  {"WindChillF", Value("h" + std::to_string(h))}});
  model.dayWiseWeatherData.emplace_back(
      Dictionary{{"date", Value("2024-03-05")}, {"hourlyData", Value(std::move(hours))}});
  return model;
}

std::string recordValue(const WeatherModel& model, const char* key, std::string code = "OSL") {
  ScopedConsoleCapture quiet;
  auto report = convertModelWeatherReport(model, code, 2);
  return *report->front()[key].asString();
}

TEST(ModelRecord, CurrentHourIsTheLatestNotAfterTheLocalTime) {
  struct Case {
    const char* localTime;
    double unix;
    const char* hour;
  } cases[] = {
      {"00:30", 1709595000.0, "h0"},   // 2024-03-05 00:30 in Oslo
      {"13:59", 1709643540.0, "h13"},  // 13:59
      {"23:59", 1709679540.0, "h23"},  // 23:59
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.localTime);
    testing::ConvertSurroundings env(testing::pinnedTime("Europe/Oslo", c.unix));
    EXPECT_EQ(recordValue(hoursModel(), "WindchillF"), c.hour);
  }
  // All hours later than now: no current hour, so its values are empty.
  testing::ConvertSurroundings env(testing::pinnedTime("Europe/Oslo", 1709595000.0));
  WeatherModel model = hoursModel();
  Dictionary day = *model.dayWiseWeatherData.front().asDictionary();
  Array later = *day["hourlyData"].asArray();
  later.erase(later.begin());
  day["hourlyData"] = Value(later);
  model.dayWiseWeatherData.front() = Value(day);
  EXPECT_EQ(recordValue(model, "WindchillF"), "");
}

TEST(ModelRecord, ValuesOfOtherKindsAndTheSavedPlace) {
  testing::ConvertSurroundings env(testing::pinnedTime("Europe/Oslo", 1709644800.0));
  WeatherModel model = hoursModel();
  EXPECT_EQ(recordValue(model, "LocalTime"), "");  // only a text is a local time
  EXPECT_EQ(recordValue(model, "TempC"), "21.5");
  EXPECT_EQ(recordValue(model, "City"), "Oslo, Norway");
  EXPECT_EQ(recordValue(model, "Country"), "OSL");

  auto place = [](const char* code, const char* city) {
    return Value(Dictionary{{"LocationCode", Value(code)},
                            {"City", Value(city)},
                            {"TZShort", Value("59.9")},
                            {"Lat", Value("1.0")}});
  };
  env.store.setObject("UDLocations", Value(Array{place("BGO", "Bergen"), place("OSL", "Oslo")}));
  env.store.setObject("UDLocationAdd", Value(Array{place("OSL", "Oslo (chosen)")}));
  EXPECT_EQ(recordValue(model, "City"), "Oslo (chosen)");
  EXPECT_EQ(recordValue(model, "City", "BGO"), "Bergen");
  EXPECT_EQ(recordValue(model, "Latitude", "BGO"), "59.9");
  // Bergen's record has no coordinates: the chosen result belongs to Oslo and gives none.
  env.store.setObject("UDLocations",
                      Value(Array{Value(Dictionary{{"LocationCode", Value("BGO")}})}));
  EXPECT_EQ(recordValue(model, "Latitude", "BGO"), "");
  EXPECT_EQ(recordValue(model, "Latitude"), "59.9");
}

}  // namespace
}  // namespace wk
