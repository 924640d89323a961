// World Weather Online: the model the search handler filled becomes a report. An absent value
// is "" on this road, never a placeholder word.

#include "foundation/dates/date_members.h"
#include "foundation/text/string_members.h"
#include "shared/globals.h"
#include "weatherdata/convert/convert_support.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk {
namespace {

using convert::scaledText;

// Passes null through, so a lookup that found nothing can be handed straight in.
const Dictionary* asDict(const Value* v) {
  return v ? v->asDictionary() : nullptr;
}

// Accepts a null dictionary, which lets lookups be chained without a test at each level. The
// result points into the dictionary and is good only while that entry lives.
const Value* valueAt(const Dictionary* d, std::string_view key) {
  if (!d) return nullptr;
  auto it = d->find(key);
  return it == d->end() ? nullptr : &it->second;
}

// "the text of": a text as it is, another object as its description, "" when absent.
std::string textOf(const Dictionary* d, std::string_view key) {
  // describe() also turns values that are not text into text, which optionalText below does not
  // do.
  const Value* v = valueAt(d, key);
  return v ? convert::describe(*v) : std::string();
}

// Strict counterpart of textOf: a number stored under the key counts as absent here. Choosing
// between the two decides whether a numeric member shows up or is replaced by the caller's
// fallback.
std::optional<std::string> optionalText(const Dictionary* d, std::string_view key) {
  const Value* v = valueAt(d, key);
  if (v && v->asString()) return *v->asString();
  return std::nullopt;
}

// Feeds the detail rows, the scaled temperatures and the icon lookup. The record built by
// makeRecord does not use it and keeps "" for absent values.
std::string textOrNA(const Dictionary* d, std::string_view key) {
  return optionalText(d, key).value_or("NA");
}

// A value the answer must give as text; a broken answer gets "" rather than a stop.
std::string requiredText(const Dictionary* d, std::string_view key) {
  return optionalText(d, key).value_or("");
}

// Minutes since local midnight by the computer's clock.
std::int64_t minutesSinceMidnight() {
  // The clock is read once and used for both ends of the difference, so midnight passing between
  // two readings cannot mix two days.
  Date now = TimeContext::now();
  return minutesAfterDate(now, dateAtStartOfDay(now));
}

// Accepts the three numeric kinds a value may hold. Anything else gives nullopt, and
// currentHourEntry then passes over that entry.
std::optional<double> numberOf(const Value& v) {
  if (auto* i = v.asInteger()) return static_cast<double>(*i);
  if (auto* u = v.asUnsigned()) return static_cast<double>(*u);
  if (auto* d = v.asDouble()) return *d;
  return std::nullopt;
}

// The latest hour entry whose "minute" is not later than now; nullptr when none passes or the
// one that passes is no dictionary.
const Dictionary* currentHourEntry(const Value* hourly, std::int64_t minutes) {
  const Array* list = hourly ? hourly->asArray() : nullptr;
  if (!list) return nullptr;
  const Value* last = nullptr;
  for (const Value& entry : *list) {
    const Dictionary* d = entry.asDictionary();
    // An entry that is no dictionary arrives here as null, finds no "minute" and is skipped.
    const Value* minute = valueAt(d, "minute");
    if (!minute) continue;
    auto n = numberOf(*minute);
    // Later matches overwrite earlier ones, so the last passing entry in list order wins, not the
    // largest minute; the entries must be in ascending order. With 0, 180, 360, 540 and 720 at
    // 10:00, which is minute 600, the entry for 540 is chosen.
    if (n && *n <= static_cast<double>(minutes)) last = &entry;
  }
  return last ? last->asDictionary() : nullptr;
}

// All three moments are needed for "1". If a time could not be read, the answer is "0", the same
// as for night.
std::string flagText(std::optional<Date> moment, std::optional<Date> sunrise,
                     std::optional<Date> sunset) {
  bool day = moment && sunrise && sunset && isBetween(*moment, *sunrise, *sunset, false);
  return day ? "1" : "0";
}

// The saved record of the place: the location last chosen in the search when it is this
// place, else the first saved location with this code.
struct SavedPlace {
  // Both pointers are borrowed from the lists given to findSavedPlace, which must outlive this
  // struct. Both stay null when no entry has the code.
  const Dictionary* record = nullptr;
  const Dictionary* chosen = nullptr;  // first "UDLocationAdd" entry, only when it is this place
};

// A record without a text code matches nothing, not even an empty code.
bool hasCode(const Dictionary* d, std::string_view code) {
  auto c = optionalText(d, "LocationCode");
  return c && *c == code;
}

SavedPlace findSavedPlace(const Value& chosenList, const Value& savedList, std::string_view code) {
  SavedPlace place;
  // Only the front entry is considered; a match further down this list is ignored.
  if (const Array* chosen = chosenList.asArray(); chosen && !chosen->empty()) {
    const Dictionary* first = chosen->front().asDictionary();
    if (hasCode(first, code)) place.chosen = first;
  }
  // A match here ends the search, so the saved list cannot override the place just chosen.
  if (place.chosen) {
    place.record = place.chosen;
    return place;
  }
  // STAND-IN: the application delegate keeps no saved-location controller yet; its arranged
  // objects are the saved list the location screens load from "UDLocations".
  if (const Array* saved = savedList.asArray()) {
    for (const Value& entry : *saved) {
      if (hasCode(entry.asDictionary(), code)) {
        place.record = entry.asDictionary();
        // Stops at the first match, so among duplicates of a code the earliest saved entry
        // supplies the record.
        break;
      }
    }
  }
  return place;
}

// Candidates are tried in the order given, and null dictionaries fall through. An empty text still
// counts as found: if the first key holds "" and the second "59.9", the result is "".
std::string firstText(std::initializer_list<std::pair<const Dictionary*, std::string_view>> c) {
  for (auto [d, key] : c)
    if (auto t = optionalText(d, key)) return *t;
  return "";
}

// The parts of the model that one report is built from, borrowed and not owned. Each pointer may
// be null, as the lookup helpers then read its members as absent; `day`, `astro` and `hour`
// describe the first day of the forecast.
struct Sources {
  const Dictionary* cur = nullptr;
  const Dictionary* day = nullptr;
  const Dictionary* astro = nullptr;
  const Dictionary* hour = nullptr;
  bool celsius = true;
};

// Flattens the sources and the saved place into one record. Each key is written whatever the
// answer lacks, so readers find the same set of keys in every report.
Dictionary makeRecord(const Sources& s, const SavedPlace& place, std::string_view code,
                      std::int64_t type) {
  const Dictionary* L = place.record;
  const Dictionary* cur = s.cur;
  const Dictionary* hour = s.hour;
  const Dictionary* astro = s.astro;
  // The place record is asked before the chosen entry's "Lat" and "Lon". Records made by
  // worldWeatherOnlinePlace hold their coordinates under "TZShort" and "TZLong".
  std::string latitude = firstText({{L, "TZShort"}, {L, "Latitude"}, {place.chosen, "Lat"}});
  std::string longitude = firstText({{L, "TZLong"}, {L, "Longitude"}, {place.chosen, "Lon"}});
  std::string state = L ? textOf(L, "State") : "";
  // Differs from `state` only when "State" is not text: `state` then holds its description and
  // this stays empty.
  std::string stateName = L ? optionalText(L, "State").value_or("") : "";
  // Without a saved record, the city and the display name come from the current weather, and the
  // country falls back to the location code. That code is also used when the record has no text
  // under "Country".
  std::string city = L ? textOf(L, "City") : textOf(cur, "City");
  std::string country =
      L ? optionalText(L, "Country").value_or(std::string(code)) : std::string(code);
  std::string display = L ? textOf(L, "LocationDisplay") : textOf(cur, "City");

  Dictionary r;
  auto put = [&r](const char* key, std::string text) { r[key] = Value(std::move(text)); };
  r["FeedType"] = Value(static_cast<long long>(type));
  put("LocationCode", std::string(code));
  put("LocalTime", optionalText(cur, "localtime").value_or(""));
  put("WindchillF", textOf(hour, "WindChillF"));
  put("ObservationTime", textOf(cur, "observation_time"));
  put("UpdateTime", textOf(cur, "observation_time"));
  put("Precip1hrString", textOf(cur, "precipMM"));
  put("VisibilityMi", textOf(cur, "visibility"));
  put("PrecipTodayMetric", textOf(cur, "precipMM"));
  // Values read from `hour` are "" when no entry of the first day has been reached yet, even if
  // the current weather is complete.
  put("FeelslikeC", textOf(hour, "FeelsLikeC"));
  put("HeatIndexC", textOf(hour, "HeatIndexC"));
  // Keys given a fixed "" are still written, so that they exist in the record.
  put("Solarradiation", "");
  put("PressureTrend", textOf(cur, "pressure"));
  put("PressureIn", textOf(cur, "pressure"));
  put("WindGustKPH", textOf(cur, "windspeedKmph"));
  put("IconUrl", textOf(cur, "weatherIconUrl"));
  put("FeelslikeString", "");
  put("TempC", textOf(cur, "temp_C"));
  put("WindMph", textOf(cur, "windspeedMiles"));
  put("HeatIndexString", "");
  put("HeatIndexF", textOf(hour, "HeatIndexF"));
  put("Nowcast", "");
  put("RelativeHumidity", textOf(cur, "humidity"));
  put("WeatherCode", textOf(cur, "weatherCode"));
  put("Weather", textOf(cur, "weatherDesc"));
  put("WindchillString", "");
  put("LocalTZLong", "");
  put("DewpointC", textOf(hour, "DewPointC"));
  put("Precip1hrIn", textOf(cur, "precipMM"));
  put("SoilMoisture", "");
  put("TempF", textOf(cur, "temp_F"));
  put("WindchillC", textOf(hour, "WindChillC"));
  put("WindDegrees", textOf(cur, "winddirDegree"));
  put("Precip1hrMetric", textOf(cur, "precipMM"));
  put("DewpointF", textOf(hour, "DewPointF"));
  put("Icon", textOf(cur, "weatherIconUrl"));
  put("WindGustMph", textOf(cur, "windspeedMiles"));
  put("PrecipTodayIn", textOf(cur, "precipMM"));
  put("SoilTempF", "");
  put("LocalTZShort", textOf(cur, "zone"));
  put("WindKph", textOf(cur, "windspeedKmph"));
  put("PrecipTodayString", textOf(cur, "precipMM"));
  put("WindString", textOf(cur, "winddir16Point"));
  put("WindDir", textOf(cur, "winddirDegree"));
  put("UV", textOf(s.day, "uvIndex"));
  put("PressureMB", textOf(cur, "pressure"));
  put("TemperatureString", "");
  put("VisibilityKM", textOf(hour, "visibility"));
  put("FeelslikeF", textOf(hour, "FeelsLikeF"));
  put("LeafWetness", textOf(hour, "humidity"));
  put("DewpointString", textOf(hour, "DewPointC"));
  put("State", state);
  put("Latitude", latitude);
  put("City", city);
  put("Country", country);
  put("Zip", "");
  put("Full", "");
  put("Longitude", longitude);
  put("StateName", stateName);
  // Must stay a text value: convertModelWeatherReport reads it back without a check.
  put("LocationDisplay", display);
  put("Sunrise", textOf(astro, "sunrise"));
  put("Sunset", textOf(astro, "sunset"));
  put("Moonrise", textOf(astro, "moonrise"));
  put("Moonset", textOf(astro, "moonset"));
  put("MoonTime", "");
  put("MoonPercentIlluminated", textOf(astro, "moon_illumination"));
  put("MoonPhaseofMoon", textOf(astro, "moon_phase"));
  put("MoonAgeOfMoon", "");
  put("MoonHemisphere", "");
  put("CurrentWeatherURL", "");
  return r;
}

// Builds the detail rows in display order: the head, the sun tile if there is astronomy data, then
// the update row. `setAside` is an output that receives the feels-like row, which dailyList later
// places in front of the days.
Array detailsList(const Sources& s, const std::string& display, Dictionary& setAside) {
  const Dictionary* cur = s.cur;
  const Dictionary* hour = s.hour;
  std::string condition = replace(textOrNA(cur, "weatherDesc"), "and", "&");
  // The word is looked up from the condition after the replacement above, so "&" and not "and" is
  // what the lookup sees.
  std::string word = Weather::conditionIntensityWord(condition, textOrNA(cur, "weatherIconUrl"));
  // The texts in each of these calls are matched to the tile by position, so their order must not
  // change.
  std::string humidity = detailRowString(
      Tile::Humidity,
      {requiredText(cur, "humidity"),
       scaledText(s.celsius, textOrNA(hour, "DewPointC"), textOrNA(hour, "DewPointF")),
       textOrNA(cur, "uvIndex")});
  std::string chill = detailRowString(
      Tile::Chill,
      {scaledText(s.celsius, textOrNA(hour, "WindChillC"), textOrNA(hour, "WindChillF")),
       scaledText(s.celsius, textOrNA(hour, "HeatIndexC"), textOrNA(hour, "HeatIndexF")),
       requiredText(cur, "visibility")});
  std::string wind = detailRowString(
      Tile::Wind, {requiredText(cur, "winddirDegree"), requiredText(cur, "winddir16Point"),
                   requiredText(cur, "windspeedMiles"), requiredText(cur, "precipMM"), "%",
                   requiredText(cur, "precipMM")});
  // Called twice, because the same row is needed as an independent copy in the details and in
  // `setAside`.
  auto feelsLike = [&] {
    return detailRow(
        "Feels like " + Weather::temperatureInScale(s.celsius, requiredText(cur, "FeelsLikeC"),
                                                    requiredText(cur, "FeelsLikeF")),
        Weather::temperatureInScale(s.celsius, requiredText(cur, "temp_C"),
                                    requiredText(cur, "temp_F")),
        condition, word);
  };
  setAside = feelsLike();
  Array list = convert::detailsHead(feelsLike(), humidity, chill, wind);
  if (s.astro) {
    std::string phase = optionalText(s.astro, "moon_phase").value_or("");
    // The phase may arrive as the word "null", which is cleared so that it does not appear in the
    // tile.
    if (phase == "null") phase.clear();
    list.emplace_back(tileRow(detailRowString(
        Tile::Sun, {requiredText(s.astro, "sunrise"), phase, requiredText(s.astro, "sunset")})));
  }
  list.emplace_back(detailRow(display, optionalText(cur, "observation_time").value_or(""),
                              "Last Updated on ", word));
  return list;
}

// Returns nullopt when the first day has no hour list, but an empty array when the list exists and
// holds no usable entry. The report receives that difference unchanged.
std::optional<Array> hourlyList(const Sources& s) {
  const Value* hourly = valueAt(s.day, "hourlyData");
  if (!s.day || !hourly || !hourly->asArray()) return std::nullopt;
  const convert::ProviderTimes times;
  std::string date = requiredText(s.day, "date");
  // A missing or unreadable sun time does not drop any hour; flagText then gives "0" for all of
  // them.
  std::optional<Date> sunrise = times.twelveHour(date, requiredText(s.astro, "sunrise"));
  std::optional<Date> sunset = times.twelveHour(date, requiredText(s.astro, "sunset"));
  // When set, each hour row is followed directly by its tile row, so 8 hours give 16 rows instead
  // of 8. Code that finds an hour by index must allow for this.
  bool tiles = !isHarbinelApp() && !isClockApp();
  Array list;
  for (const Value& entry : *hourly->asArray()) {
    const Dictionary* h = entry.asDictionary();
    if (!h) continue;
    std::optional<Date> at = times.moment(date, requiredText(h, "time"));
    std::string flag = flagText(at, sunrise, sunset);
    std::string title;
    // An hour whose time cannot be read keeps its row, with an empty title.
    if (at) {
      title = timeString(*at, DateFormatterStyle::Medium) + ", " + weekDayShort(*at) + " " +
              std::to_string(day(*at)) + " " + monthName(*at, MonthNameStyle::threeLetters);
    }
    std::string condition = requiredText(h, "weatherDesc");
    std::string feels =
        scaledText(s.celsius, requiredText(h, "FeelsLikeC"), requiredText(h, "FeelsLikeF"));
    Dictionary row = detailRow(
        title, scaledText(s.celsius, requiredText(h, "tempC"), requiredText(h, "tempF")), condition,
        Weather::conditionIntensityWord(condition, textOrNA(h, "weatherIconUrl")));
    // "humidity" and "weatherCode" are left out of the row when they are not text, while the other
    // keys are always set, if need be to "".
    if (auto humidity = optionalText(h, "humidity")) row["humidity"] = Value(*humidity);
    row["feelsLike"] = Value(feels);
    row["uv"] = Value(requiredText(h, "uvIndex"));
    row["isDayNight"] = Value(flag);
    if (auto code = optionalText(h, "weatherCode")) row["weatherCode"] = Value(*code);
    list.emplace_back(std::move(row));
    if (tiles) {
      list.emplace_back(tileRow(detailRowString(
          Tile::Hourly, {requiredText(h, "humidity"), "%", feels, requiredText(h, "uvIndex")})));
    }
  }
  return list;
}

// Makes one row per usable day. `minutes` is today's clock time and is applied to every day, so at
// 14:00, minute 840, a day with entries each 180 minutes is described by its 720 entry.
Array dailyList(const Array& days, bool celsius, Dictionary setAside, std::int64_t minutes) {
  Array list;
  // Outside that app the first row is the feels-like row and no day, so the days start at index 1.
  if (!isHarbinelApp()) list.emplace_back(std::move(setAside));
  const convert::ProviderTimes times;
  for (const Value& entry : days) {
    const Dictionary* d = entry.asDictionary();
    if (!d) continue;
    std::string date = requiredText(d, "date");
    const Dictionary* astro = asDict(valueAt(d, "astronomyData"));
    std::string high =
        scaledText(celsius, requiredText(d, "maxtempC"), requiredText(d, "maxtempF"));
    std::string low = scaledText(celsius, requiredText(d, "mintempC"), requiredText(d, "mintempF"));
    std::optional<Date> dayDate = times.day(date);
    const Dictionary* hour = currentHourEntry(valueAt(d, "hourlyData"), minutes);
    // A day with no entry at or before this time gets no row at all. At 02:00, minute 120, a day
    // whose first entry is at 180 is left out.
    if (!hour) continue;
    std::optional<Date> sunrise = times.twelveHour(date, requiredText(astro, "sunrise"));
    std::optional<Date> sunset = times.twelveHour(date, requiredText(astro, "sunset"));
    // The hour's time is joined to this day's own date, so it is compared with the sunrise and
    // sunset of the same day.
    std::optional<Date> at = times.moment(date, requiredText(hour, "time"));
    std::string flag = flagText(at, sunrise, sunset);
    std::string condition = optionalText(hour, "weatherDesc").value_or("");
    std::string icon = Weather::conditionIntensityWord(
        condition, optionalText(hour, "weatherIconUrl").value_or(""));
    Dictionary row;
    // If the date cannot be read the row stays, but without a "title" key.
    if (dayDate) row["title"] = Value(capitalizeFirstLetter(weekDay(*dayDate)));
    row["info"] = Value(high + " | " + low);
    row["note"] = Value(requiredText(hour, "weatherDesc"));
    row["icon"] = Value(icon);
    // The code is copied as it is, so a number stays a number; hourlyList takes it only when it is
    // text.
    if (const Value* code = valueAt(hour, "weatherCode"); code && !code->isAbsent())
      row["weatherCode"] = *code;
    row["isDayNight"] = Value(flag);
    list.emplace_back(std::move(row));
  }
  return list;
}

}  // namespace

// Same conversion with the application-wide settings, for callers that have no store of their own.
std::optional<Array> convertModelWeatherReport(const WeatherModel& model,
                                               std::string_view locationCode, std::int64_t type) {
  return convertModelWeatherReport(model, locationCode, type, userDefaults());
}

std::optional<Array> convertModelWeatherReport(const WeatherModel& model,
                                               std::string_view locationCode, std::int64_t type,
                                               const DefaultsStore& settings) {
  SavedPlace place = findSavedPlace(settings.objectForKey("UDLocationAdd"),
                                    settings.objectForKey("UDLocations"), locationCode);
  // Both halves are required. Past this point the first day exists, although it may still be no
  // dictionary.
  if (model.weatherCureentData.empty() || model.dayWiseWeatherData.empty()) return std::nullopt;

  // Read once and shared, so the current hour entry and the daily rows rest on the same time.
  std::int64_t minutes = minutesSinceMidnight();
  Sources s;
  s.cur = &model.weatherCureentData;
  // Null if the first day is no dictionary. `astro` and `hour` are then null as well, and there is
  // no hourly list.
  s.day = model.dayWiseWeatherData.front().asDictionary();
  s.astro = asDict(valueAt(s.day, "astronomyData"));
  s.hour = currentHourEntry(valueAt(s.day, "hourlyData"), minutes);
  s.celsius = Weather::isCelsiusScale(settings);

  Dictionary record = makeRecord(s, place, locationCode, type);
  // Relies on makeRecord always writing this key as text.
  std::string display = *record.at("LocationDisplay").asString();
  Dictionary setAside;
  // Has to run before dailyList, which takes over the row stored in `setAside`.
  Array details = detailsList(s, display, setAside);
  std::optional<Array> hourly = hourlyList(s);
  Array daily = dailyList(model.dayWiseWeatherData, s.celsius, std::move(setAside), minutes);
  return makeWeatherReport(std::move(record), std::move(details), std::move(hourly),
                           std::move(daily));
}

// Fills the controller and saves the report; false means the model lacked current or daily
// weather. The model is only read here, and handleModelWeatherResponse resets it after this call.
bool convertModelWeather(const WeatherModel& model, std::string_view locationCode,
                         ArrayController& controller, std::int64_t type, WeatherStore& store) {
  std::optional<Array> report =
      convertModelWeatherReport(model, locationCode, type, store.settings());
  // On failure the controller is handed an empty list. Moving the array out leaves the optional
  // engaged, so the test below still tells success from failure.
  convert::fillController(controller, report ? std::move(*report) : Array{});
  if (!report) return false;
  // Saving takes its rows from the controller, so it must follow the fill. A failed conversion
  // returns earlier and saves nothing.
  store.saveWeatherReport(locationCode, controller);
  return true;
}

}  // namespace wk
