// The World Weather Online answer's "data" object into the model: the place, local time and
// current conditions key by key, the forecast days with their hours, and the climate months.
// Values are stored as the answer gives them; only a day's "dateValue" and an hour's "minute"
// and "time" are computed. A member of the wrong shape is skipped quietly, never trusted.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/date_formatter.h"
#include "weatherdata/service/search_handler.h"

namespace wk {
namespace {

const Value& member(const Dictionary& d, std::string_view key) {
  static const Value kAbsent;
  auto it = d.find(key);
  return it == d.end() ? kAbsent : it->second;
}

// Element 0 of an array member when it is a dictionary; an empty array counts as the wrong shape.
const Dictionary* firstDictionary(const Value& v) {
  const Array* a = v.asArray();
  return a && !a->empty() ? a->front().asDictionary() : nullptr;
}

// Writing an absent value removes the key.
void put(Dictionary& to, std::string_view key, const Value& v) {
  if (v.isAbsent())
    to.erase(std::string(key));
  else
    to[std::string(key)] = v;
}

void copyMembers(Dictionary& to, const Dictionary& from,
                 std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) put(to, k, member(from, k));
}

// The "value" of element 0 of a list member such as "weatherDesc".
const Value& firstValue(const Dictionary& from, std::string_view key) {
  static const Value kAbsent;
  const Dictionary* first = firstDictionary(member(from, key));
  return first ? member(*first, "value") : kAbsent;
}

const Value& textOnly(const Value& v) {
  static const Value kAbsent;
  return v.asString() ? v : kAbsent;
}

void fillCurrent(Dictionary& cur, const Dictionary& e) {
  copyMembers(cur, e, {"temp_C", "temp_F", "weatherCode", "observation_time"});
  put(cur, "weatherIconUrl", firstValue(e, "weatherIconUrl"));
  put(cur, "weatherDesc", firstValue(e, "weatherDesc"));
  copyMembers(cur, e,
              {"windspeedMiles", "windspeedKmph", "winddirDegree", "winddir16Point", "precipMM",
               "humidity", "pressure", "visibility", "FeelsLikeC", "FeelsLikeF", "cloudcover"});
}

// The hour's "time" as a decimal whole number of the form hhmm; nullopt for anything else.
std::optional<std::int64_t> hourTime(const Value& v) {
  const std::string* text = v.asString();
  if (!text || text->empty() || text->front() == '-') return std::nullopt;
  std::int64_t t = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), t);
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return t;
}

// The hour members taken over as they are, in key order, so that one walk through an hour's
// members (a sorted map) finds them all.
const std::vector<std::string_view>& hourMembersCopied() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> k{"weatherCode",
                                    "tempC",
                                    "tempF",
                                    "windspeedMiles",
                                    "windspeedKmph",
                                    "winddirDegree",
                                    "precipMM",
                                    "humidity",
                                    "visibility",
                                    "pressure",
                                    "cloudcover",
                                    "DewPointC",
                                    "DewPointF",
                                    "WindChillC",
                                    "WindChillF",
                                    "WindGustMiles",
                                    "WindGustKmph",
                                    "FeelsLikeC",
                                    "FeelsLikeF",
                                    "HeatIndexC",
                                    "HeatIndexF",
                                    "chanceofrain",
                                    "chanceofremdry",
                                    "chanceofwindy",
                                    "chanceofovercast",
                                    "chanceofsunshine",
                                    "chanceoffrost",
                                    "chanceofhightemp",
                                    "chanceoffog",
                                    "chanceofsnow",
                                    "chanceofthunder",
                                    "uvIndex"};
    std::sort(k.begin(), k.end());
    return k;
  }();
  return keys;
}

std::optional<Dictionary> hourRow(const Dictionary& h) {
  const std::string* timeText = member(h, "time").asString();
  std::optional<std::int64_t> t = hourTime(member(h, "time"));
  if (!t) return std::nullopt;
  Dictionary row;
  // Both sides in key order: each copied member goes in at the end of the row.
  const auto& wanted = hourMembersCopied();
  auto want = wanted.begin();
  for (auto it = h.begin(); it != h.end() && want != wanted.end();) {
    const int order = std::string_view(it->first).compare(*want);
    if (order < 0) {
      ++it;
    } else if (order > 0) {
      ++want;
    } else {
      if (!it->second.isAbsent()) row.emplace_hint(row.end(), it->first, it->second);
      ++it;
      ++want;
    }
  }
  row["minute"] = Value(static_cast<long long>(*t % 100 + 60 * (*t / 100)));
  row["time"] = Value(*t <= 99 ? "00:" + *timeText
                               : std::to_string(*t / 100) + ":" + std::to_string(*t % 100));
  for (std::string_view k : {"weatherIconUrl", "weatherDesc"})
    if (const Value& v = textOnly(firstValue(h, k)); !v.isAbsent()) row[std::string(k)] = v;
  return row;
}

std::optional<Dictionary> dayRow(const Dictionary& d, const DateFormatter& dayFormat) {
  const std::string* date = member(d, "date").asString();
  if (!date) return std::nullopt;  // a day without its date cannot be placed
  Dictionary row;
  if (const Dictionary* astro = firstDictionary(member(d, "astronomy")))
    row["astronomyData"] = Value(*astro);
  if (auto parsed = dayFormat.date(*date)) row["dateValue"] = Value(parsed->toValue());
  row["date"] = Value(*date);
  for (std::string_view k :
       {"mintempC", "maxtempC", "mintempF", "maxtempF", "totalSnow_cm", "sunHour", "uvIndex"})
    if (const Value& v = member(d, k); !v.isAbsent()) row[std::string(k)] = v;
  // A day without hours keeps its other values; its hour list is just empty.
  Array hours;
  if (const Array* hourly = member(d, "hourly").asArray())
    for (const Value& hv : *hourly)
      if (const Dictionary* h = hv.asDictionary())
        if (auto r = hourRow(*h)) hours.emplace_back(std::move(*r));
  row["hourlyData"] = Value(std::move(hours));
  return row;
}

void fillDays(Array& days, const Value& weather) {
  days.clear();
  const Array* list = weather.asArray();
  if (!list) return;
  // The provider's day text is Gregorian with ASCII digits whatever the user's locale and
  // calendar; only the zone follows the computer, so the day starts at local midnight.
  DateFormatter dayFormat;
  dayFormat.setLocale("en_US_POSIX");
  dayFormat.setCalendar("gregorian");
  dayFormat.setDateFormat("yyyy-MM-dd");
  for (const Value& dv : *list)
    if (const Dictionary* d = dv.asDictionary())
      if (auto row = dayRow(*d, dayFormat)) days.emplace_back(std::move(*row));
}

void fillMonths(Array& months, const Value& climate) {
  months.clear();
  const Dictionary* first = firstDictionary(climate);
  const Array* list = first ? member(*first, "month").asArray() : nullptr;
  if (!list) return;
  for (const Value& mv : *list) {
    const Dictionary* m = mv.asDictionary();
    if (!m) continue;
    Dictionary row;
    for (std::string_view k :
         {"name", "avgMinTemp", "avgMinTemp_F", "absMaxTemp", "absMaxTemp_F", "avgDailyRainfall"})
      if (const Value& v = member(*m, k); !v.isAbsent()) row[std::string(k)] = v;
    months.emplace_back(std::move(row));
  }
}

}  // namespace

void fillWeatherModel(WeatherModel& model, const Dictionary& data) {
  Dictionary& cur = model.weatherCureentData;
  for (const auto& [name, value] : data) {
    if (name == "request") {
      if (const Dictionary* e = firstDictionary(value))
        put(cur, "City", textOnly(member(*e, "query")));
    } else if (name == "time_zone") {
      if (const Dictionary* e = firstDictionary(value)) {
        put(cur, "zone", textOnly(member(*e, "zone")));
        put(cur, "localtime", textOnly(member(*e, "localtime")));
      }
    } else if (name == "current_condition") {
      if (const Dictionary* e = firstDictionary(value)) fillCurrent(cur, *e);
    } else if (name == "weather") {
      fillDays(model.dayWiseWeatherData, value);
    } else if (name == "ClimateAverages") {
      fillMonths(model.avaragerWeatherMonthlyData, value);
    }
  }
}

}  // namespace wk
