// Weather Underground: an answer read through JSON becomes a report. Observed values keep
// their raw text ("null" when missing); rows and tiles read the members they need as texts.
#include "foundation/text/string_members.h"
#include "shared/globals.h"
#include "weatherdata/convert/convert_support.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk {
namespace {

using convert::scaledText;

JSON at(const JSON& json, const JSONPath& path) {
  return json[path];
}

// Takes the raw text of whatever the member holds, so a number is kept as well as a string.
// required is stricter: a member that is not a JSON string becomes "".
std::string text(const JSON& json, const JSONPath& path) {
  return textOrUnknown(at(json, path));
}

std::string obs(const JSON& json, const char* key) {
  return text(json, {"current_observation", key});
}

// A member the answer must give as a JSON string; a broken answer gets "" rather than a stop.
std::string required(const JSON& json, const JSONPath& path) {
  return at(json, path).string().value_or("");
}

// Tests a block as a whole. A block that passes may still lack members, which text then shows as
// "null" and required as "".
bool present(const JSON& value) {
  return !(value == JSON::null());
}

// Joins the two texts without padding: hour "6" and minute "5" give "6:5". The record's sun and
// moon times come from here, while the sun tile joins its own with " : ".
std::string clockText(const JSON& json, const char* group, const char* member,
                      const char* separator) {
  return text(json, {group, member, "hour"}) + separator + text(json, {group, member, "minute"});
}

// Fills the flat record of a report. It needs no block to be present: each key in the tables is
// set even when the answer lacks the member, so readers find "null" rather than a missing key.
Dictionary makeRecord(const JSON& j, std::string_view code, std::int64_t type) {
  Dictionary r;
  // std::int64_t is long on some platforms and long long on others; the cast gives Value the same
  // type on both.
  r["FeedType"] = Value(static_cast<long long>(type));
  r["LocationCode"] = Value(std::string(code));
  // Pairs of record key and provider member. ObservationTime and UpdateTime are both filled from
  // observation_time.
  static constexpr std::pair<const char*, const char*> kObserved[] = {
      {"WindchillF", "windchill_f"},
      {"ObservationTime", "observation_time"},
      {"UpdateTime", "observation_time"},
      {"Precip1hrString", "precip_1hr_string"},
      {"VisibilityMi", "visibility_mi"},
      {"PrecipTodayMetric", "precip_today_metric"},
      {"FeelslikeC", "feelslike_c"},
      {"HeatIndexC", "heat_index_c"},
      {"Solarradiation", "solarradiation"},
      {"PressureTrend", "pressure_trend"},
      {"PressureIn", "pressure_in"},
      {"WindGustKPH", "wind_gust_kph"},
      {"IconUrl", "icon_url"},
      {"FeelslikeString", "feelslike_string"},
      {"TempC", "temp_c"},
      {"WindMph", "wind_mph"},
      {"HeatIndexString", "heat_index_string"},
      {"HeatIndexF", "heat_index_f"},
      {"Nowcast", "nowcast"},
      {"RelativeHumidity", "relative_humidity"},
      {"Weather", "weather"},
      {"WindchillString", "windchill_string"},
      {"LocalTZLong", "local_tz_long"},
      {"DewpointC", "dewpoint_c"},
      {"Precip1hrIn", "precip_1hr_in"},
      {"SoilMoisture", "soil_moisture"},
      {"TempF", "temp_f"},
      {"WindchillC", "windchill_c"},
      {"WindDegrees", "wind_degrees"},
      {"Precip1hrMetric", "precip_1hr_metric"},
      {"DewpointF", "dewpoint_f"},
      {"Icon", "icon"},
      {"WindGustMph", "wind_gust_mph"},
      {"PrecipTodayIn", "precip_today_in"},
      {"SoilTempF", "soil_temp_f"},
      {"LocalTZShort", "local_tz_short"},
      {"WindKph", "wind_kph"},
      {"PrecipTodayString", "precip_today_string"},
      {"WindString", "wind_string"},
      {"WindDir", "wind_dir"},
      {"UV", "UV"},
      {"PressureMB", "pressure_mb"},
      {"TemperatureString", "temperature_string"},
      {"VisibilityKM", "visibility_km"},
      {"FeelslikeF", "feelslike_f"},
      {"LeafWetness", "leaf_wetness"},
      {"DewpointString", "dewpoint_string"},
      {"CurrentWeatherURL", "ob_url"},
  };
  for (auto [key, member] : kObserved) r[key] = Value(obs(j, member));
  static constexpr std::pair<const char*, const char*> kPlace[] = {
      {"State", "state"},
      {"Latitude", "latitude"},
      {"City", "city"},
      {"Country", "country"},
      {"Zip", "zip"},
      {"Full", "full"},
      {"Longitude", "longitude"},
      {"StateName", "state_name"},
  };
  for (auto [key, member] : kPlace)
    r[key] = Value(text(j, {"current_observation", "display_location", member}));
  // Reads as "Denver, Colorado, US". A missing part leaves "null" in its place, so the two commas
  // are there in either case.
  r["LocationDisplay"] =
      Value(text(j, {"current_observation", "display_location", "city"}) + ", " +
            text(j, {"current_observation", "display_location", "state_name"}) + ", " +
            text(j, {"current_observation", "display_location", "country"}));
  r["Sunrise"] = Value(clockText(j, "sun_phase", "sunrise", ":"));
  r["Sunset"] = Value(clockText(j, "sun_phase", "sunset", ":"));
  r["Moonrise"] = Value(clockText(j, "moon_phase", "moonrise", ":"));
  r["Moonset"] = Value(clockText(j, "moon_phase", "moonset", ":"));
  r["MoonTime"] = Value(clockText(j, "moon_phase", "current_time", ":"));
  r["MoonPercentIlluminated"] = Value(text(j, {"moon_phase", "percentIlluminated"}));
  r["MoonPhaseofMoon"] = Value(text(j, {"moon_phase", "phaseofMoon"}));
  r["MoonAgeOfMoon"] = Value(text(j, {"moon_phase", "ageOfMoon"}));
  r["MoonHemisphere"] = Value(text(j, {"moon_phase", "hemisphere"}));
  return r;
}

std::string required(const JSON& json, const char* member) {
  // The path must be built explicitly: passing member as it stands would select this same overload
  // again and recurse without end.
  return required(json, JSONPath{member});
}

// Builds the rows for the current observation, in display order: feels-like, three tiles, sun,
// moon, place. The sun and moon rows are optional, so the list has five to seven entries. setAside
// receives a second feels-like row, meant for the head of the daily list.
Array detailsList(const JSON& j, bool celsius, Dictionary& setAside) {
  std::string condition = replace(obs(j, "weather"), "and", "&");
  // Gets the condition after the change above, so "Rain and Snow" arrives as "Rain & Snow"; the
  // hourly and daily lists pass theirs unchanged.
  std::string word = Weather::conditionIntensityWord(condition, obs(j, "icon"));
  // Of these three texts only the dew point depends on the scale.
  std::string humidity = detailRowString(
      Tile::Humidity,
      {obs(j, "relative_humidity"), scaledText(celsius, obs(j, "dewpoint_c"), obs(j, "dewpoint_f")),
       obs(j, "UV")});
  // Wind chill and heat index follow the chosen scale; visibility is in miles under both.
  std::string chill = detailRowString(
      Tile::Chill, {scaledText(celsius, obs(j, "windchill_c"), obs(j, "windchill_f")),
                    scaledText(celsius, obs(j, "heat_index_c"), obs(j, "heat_index_f")),
                    obs(j, "visibility_mi")});
  // None of these texts follows the scale setting: the speed is in miles per hour for Celsius
  // users too.
  std::string wind =
      detailRowString(Tile::Wind, {obs(j, "wind_dir"), obs(j, "wind_dir"), obs(j, "wind_mph"),
                                   obs(j, "precip_today_in"), "%", obs(j, "precip_today_metric")});
  // Builds a fresh row on each call, because two are needed: one is handed out through setAside
  // and the other is moved into the list.
  auto feelsLike = [&] {
    return detailRow("Feels like " + Weather::temperatureInScale(celsius, obs(j, "feelslike_c"),
                                                                 obs(j, "feelslike_f")),
                     Weather::temperatureInScale(celsius, obs(j, "temp_c"), obs(j, "temp_f")),
                     condition, word);
  };
  setAside = feelsLike();
  Array list = convert::detailsHead(feelsLike(), humidity, chill, wind);
  // Only sun_phase is tested, though the middle text comes from moon_phase. If that block is
  // absent, both its parts read as "" and the middle text is " : ".
  if (present(j["sun_phase"])) {
    auto time = [&](const char* group, const char* member) {
      return required(j, {group, member, "hour"}) + " : " + required(j, {group, member, "minute"});
    };
    list.emplace_back(tileRow(detailRowString(
        Tile::Sun, {time("sun_phase", "sunrise"), time("moon_phase", "current_time"),
                    time("sun_phase", "sunset")})));
  }
  // With "45", "7" and "First Quarter" the row reads "45% visible", "7 day/s" and "First Quarter",
  // and its last text is "moon First Quarter".
  if (present(j["moon_phase"])) {
    std::string phase = required(j, {"moon_phase", "phaseofMoon"});
    list.emplace_back(detailRow(required(j, {"moon_phase", "percentIlluminated"}) + "% visible",
                                required(j, {"moon_phase", "ageOfMoon"}) + " day/s", phase,
                                "moon " + phase));
  }
  // Added whether or not the sun and moon blocks exist, so the place row is last in the list.
  // "Last Updated on June 11" is shortened to "Up: June 11".
  list.emplace_back(
      detailRow(required(j, {"current_observation", "display_location", "full"}),
                Weather::temperatureInScale(celsius, obs(j, "temp_c"), obs(j, "temp_f")),
                replace(obs(j, "observation_time"), "Last Updated on ", "Up: "), word));
  return list;
}

std::optional<Array> hourlyList(const JSON& j, bool celsius, bool harbinel) {
  std::optional<std::vector<JSON>> hours = j["hourly_forecast"].array();
  // nullopt means the answer has no hourly array; an array with no hours gives an empty list
  // instead. dailyList keeps the same distinction.
  if (!hours) return std::nullopt;
  Array list;
  for (const JSON& h : *hours) {
    // Gives a title such as "2:00 PM, Tue 11 Jun".
    std::string title = required(h, {"FCTTIME", "civil"}) + ", " +
                        required(h, {"FCTTIME", "weekday_name_abbrev"}) + " " +
                        required(h, {"FCTTIME", "mday"}) + " " +
                        required(h, {"FCTTIME", "month_name_abbrev"});
    std::string temp =
        scaledText(celsius, required(h, {"temp", "metric"}), required(h, {"temp", "english"}));
    std::string condition = required(h, "condition");
    std::string icon = Weather::conditionIntensityWord(condition, required(h, "icon"));
    std::string feels = scaledText(celsius, required(h, {"feelslike", "metric"}),
                                   required(h, {"feelslike", "english"}));
    Dictionary row = detailRow(title, temp, condition, icon);
    // Harbinel gets one entry per hour with the extra values inside it; other products get the row
    // followed by a separate tile. So 24 hours make 24 entries or 48, and code that indexes this
    // list must know which product is running.
    if (harbinel) {
      row["humidity"] = Value(required(h, "humidity"));
      row["feelsLike"] = Value(feels);
      row["uv"] = Value(required(h, "uvi"));
      // The row is moved away here, so the extra values have to be set before this.
      list.emplace_back(std::move(row));
    } else {
      list.emplace_back(std::move(row));
      list.emplace_back(tileRow(detailRowString(
          Tile::Hourly, {required(h, "humidity"), "%", feels, required(h, "uvi")})));
    }
  }
  return list;
}

std::optional<Array> dailyList(const JSON& j, bool celsius, bool harbinel,
                               std::optional<Dictionary> setAside) {
  std::optional<std::vector<JSON>> days =
      j[JSONPath{"forecast", "simpleforecast", "forecastday"}].array();
  if (!days) return std::nullopt;
  Array list;
  // Only products other than Harbinel start with the current feels-like row, and only when there
  // was an observation to make it from. Ten days then give eleven entries, with the first day at
  // index 1.
  if (!harbinel && setAside) list.emplace_back(std::move(*setAside));
  for (const JSON& d : *days) {
    std::string high =
        scaledText(celsius, required(d, {"high", "celsius"}), required(d, {"high", "fahrenheit"}));
    std::string low =
        scaledText(celsius, required(d, {"low", "celsius"}), required(d, {"low", "fahrenheit"}));
    std::string conditions = required(d, "conditions");
    // The high comes first, as in "21°C | 12°C".
    list.emplace_back(detailRow(required(d, {"date", "weekday"}), high + " | " + low, conditions,
                                Weather::conditionIntensityWord(conditions, required(d, "icon"))));
  }
  return list;
}

}  // namespace

std::string textOrUnknown(const JSON& value) {
  // "unknown" appears only when the value cannot be written as text at all; a missing member gives
  // "null".
  return value.rawString(StringEncoding::utf8, {WritingOptions::prettyPrinted}).value_or("unknown");
}

Array convertJSONWeatherReport(const JSON& json, std::string_view locationCode, std::int64_t type) {
  // Takes the temperature scale from the process-wide settings; convertJSONWeather passes its
  // store's settings instead.
  return convertJSONWeatherReport(json, locationCode, type, userDefaults());
}

Array convertJSONWeatherReport(const JSON& json, std::string_view locationCode, std::int64_t type,
                               const DefaultsStore& settings) {
  // Read once and handed down, so the details, hours and days of one report cannot mix scales.
  const bool celsius = Weather::isCelsiusScale(settings);
  Dictionary record = makeRecord(json, locationCode, type);
  // Stays empty without a current observation, which tells an absent section from an empty one.
  // The hourly and daily sections are judged separately, so a report may hold them without
  // details.
  std::optional<Array> details;
  std::optional<Dictionary> setAside;
  if (present(json["current_observation"])) {
    Dictionary row;
    details = detailsList(json, celsius, row);
    setAside = std::move(row);
  }
  bool harbinel = isHarbinelApp();
  std::optional<Array> hourly = hourlyList(json, celsius, harbinel);
  // Must come after the details step, which fills setAside; the row is moved into the list here
  // and is not usable afterwards.
  std::optional<Array> daily = dailyList(json, celsius, harbinel, std::move(setAside));
  return makeWeatherReport(std::move(record), std::move(details), std::move(hourly),
                           std::move(daily));
}

// The early return leaves both the controller and the store as they were. With nothing stored for
// the place, a partial answer is still converted, shown and saved, only without details.
void convertJSONWeather(const JSON& json, std::string_view locationCode,
                        ArrayController& controller, std::int64_t type, WeatherStore& store) {
  // A partial answer must not replace the report the place already has.
  if (!present(json["current_observation"]) && store.storedWeatherReport(locationCode)) return;
  convert::fillController(controller,
                          convertJSONWeatherReport(json, locationCode, type, store.settings()));
  // The store is given the controller, not the report, so the controller has to be filled first or
  // its earlier content would be what is passed on.
  store.saveWeatherReport(locationCode, controller);
}

}  // namespace wk
