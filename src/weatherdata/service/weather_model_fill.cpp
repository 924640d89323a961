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
#include <utility>
#include <vector>

#include "platform/json/json.h"
#include "platform/time/date_formatter.h"
#include "weatherdata/service/search_handler.h"

namespace wk {
namespace {

using Node = json::Node;
using Kind = Value::Kind;

// Element 0 of an array member when it is a dictionary; an empty array counts as the wrong shape.
Node firstDictionary(const Node& v) {
  if (v.kind() != Kind::Array) return {};
  Node first = v.element(0);
  return first.kind() == Kind::Dictionary ? first : Node();
}

// Writing an absent value removes the key.
void put(Dictionary& to, std::string_view key, const Value& v) {
  if (v.isAbsent())
    to.erase(std::string(key));
  else
    to[std::string(key)] = v;
}

void copyMembers(Dictionary& to, const Node& from, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) put(to, k, from.member(k).value());
}

// The "value" of element 0 of a list member such as "weatherDesc".
Node firstValue(const Node& from, std::string_view key) {
  return firstDictionary(from.member(key)).member("value");
}

Value textOnly(const Node& v) {
  return v.kind() == Kind::String ? v.value() : Value();
}

void fillCurrent(Dictionary& cur, const Node& e) {
  copyMembers(cur, e, {"temp_C", "temp_F", "weatherCode", "observation_time"});
  put(cur, "weatherIconUrl", firstValue(e, "weatherIconUrl").value());
  put(cur, "weatherDesc", firstValue(e, "weatherDesc").value());
  copyMembers(
      cur, e,
      {"windspeedMiles", "windspeedKmph", "winddirDegree", "winddir16Point", "precipMM", "humidity",
       "pressure", "visibility", "FeelsLikeC", "FeelsLikeF", "cloudcover", "uvIndex"});
}

// The hour's "time" as a decimal whole number of the form hhmm; nullopt for anything else.
std::optional<std::int64_t> hourTime(std::string_view text) {
  if (text.empty() || text.front() == '-') return std::nullopt;
  std::int64_t t = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), t);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return t;
}

// The hour members taken over as they are, in key order.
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

// Hours repeat their members in one order: where an hour's keys are the previous hour's, the
// places of the wanted members are taken over instead of searched and sorted again.
class HourShape {
 public:
  // Positions of the wanted members in key order; of repeated keys the last, as a dictionary
  // read keeps.
  const std::vector<std::size_t>& wantedOf(
      const std::vector<std::pair<std::string_view, Node>>& m) {
    if (m.size() == keys_.size() &&
        std::equal(m.begin(), m.end(), keys_.begin(),
                   [](const auto& member, std::string_view key) { return member.first == key; }))
      return order_;
    keys_.clear();
    order_.clear();
    const auto& wanted = hourMembersCopied();
    for (std::size_t i = 0; i < m.size(); ++i) {
      keys_.push_back(m[i].first);
      if (std::binary_search(wanted.begin(), wanted.end(), m[i].first)) order_.push_back(i);
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return m[a].first < m[b].first; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i)
      if (i + 1 == order_.size() || m[order_[i]].first != m[order_[i + 1]].first)
        order_[kept++] = order_[i];
    order_.resize(kept);
    return order_;
  }

 private:
  std::vector<std::string_view> keys_;  // texts of the document being read
  std::vector<std::size_t> order_;
};

std::optional<Dictionary> hourRow(const Node& h, HourShape& shape) {
  const Node time = h.member("time");
  if (time.kind() != Kind::String) return std::nullopt;
  const std::string_view timeText = time.text();
  std::optional<std::int64_t> t = hourTime(timeText);
  if (!t) return std::nullopt;
  const auto members = h.members();
  const auto& wanted = shape.wantedOf(members);
  Dictionary row;
  row.reserve(wanted.size() + 4);
  for (std::size_t i : wanted)
    row.emplace_hint(row.end(), std::string(members[i].first), members[i].second.value());
  row["minute"] = Value(static_cast<long long>(*t % 100 + 60 * (*t / 100)));
  row["time"] = Value(*t <= 99 ? "00:" + std::string(timeText)
                               : std::to_string(*t / 100) + ":" + std::to_string(*t % 100));
  for (std::string_view k : {"weatherIconUrl", "weatherDesc"})
    if (Value v = textOnly(firstValue(h, k)); !v.isAbsent()) row[std::string(k)] = std::move(v);
  return row;
}

std::optional<Dictionary> dayRow(const Node& d, const DateFormatter& dayFormat, HourShape& shape) {
  const Node dateNode = d.member("date");
  if (dateNode.kind() != Kind::String)
    return std::nullopt;  // a day without its date cannot be placed
  const std::string date(dateNode.text());
  Dictionary row;
  if (const Node astro = firstDictionary(d.member("astronomy")); astro.kind() != Kind::Absent)
    row["astronomyData"] = astro.value();
  if (auto parsed = dayFormat.date(date)) row["dateValue"] = Value(parsed->toValue());
  row["date"] = Value(date);
  for (std::string_view k :
       {"mintempC", "maxtempC", "mintempF", "maxtempF", "totalSnow_cm", "sunHour", "uvIndex"})
    if (Value v = d.member(k).value(); !v.isAbsent()) row[std::string(k)] = std::move(v);
  // A day without hours keeps its other values; its hour list is just empty.
  Array hours;
  for (const Node& h : d.member("hourly").elements())
    if (h.kind() == Kind::Dictionary)
      if (auto r = hourRow(h, shape)) hours.emplace_back(std::move(*r));
  row["hourlyData"] = Value(std::move(hours));
  return row;
}

void fillDays(Array& days, const Node& weather) {
  days.clear();
  if (weather.kind() != Kind::Array) return;
  // The provider's day text is Gregorian with ASCII digits whatever the user's locale and
  // calendar; only the zone follows the computer, so the day starts at local midnight.
  DateFormatter dayFormat;
  dayFormat.setLocale("en_US_POSIX");
  dayFormat.setCalendar("gregorian");
  dayFormat.setDateFormat("yyyy-MM-dd");
  HourShape shape;
  for (const Node& d : weather.elements())
    if (d.kind() == Kind::Dictionary)
      if (auto row = dayRow(d, dayFormat, shape)) days.emplace_back(std::move(*row));
}

void fillMonths(Array& months, const Node& climate) {
  months.clear();
  const Node list = firstDictionary(climate).member("month");
  if (list.kind() != Kind::Array) return;
  for (const Node& m : list.elements()) {
    if (m.kind() != Kind::Dictionary) continue;
    Dictionary row;
    for (std::string_view k :
         {"name", "avgMinTemp", "avgMinTemp_F", "absMaxTemp", "absMaxTemp_F", "avgDailyRainfall"})
      if (Value v = m.member(k).value(); !v.isAbsent()) row[std::string(k)] = std::move(v);
    months.emplace_back(std::move(row));
  }
}

}  // namespace

void fillWeatherModel(WeatherModel& model, const json::Node& data) {
  Dictionary& cur = model.weatherCureentData;
  // Each member once, the last of repeated ones, as a dictionary read keeps.
  const json::MemberIndex members(data);
  if (const Node e = firstDictionary(members.find("request")); e.kind() != Kind::Absent)
    put(cur, "City", textOnly(e.member("query")));
  if (const Node e = firstDictionary(members.find("time_zone")); e.kind() != Kind::Absent) {
    put(cur, "zone", textOnly(e.member("zone")));
    put(cur, "localtime", textOnly(e.member("localtime")));
  }
  if (const Node e = firstDictionary(members.find("current_condition")); e.kind() != Kind::Absent)
    fillCurrent(cur, e);
  if (const Node weather = members.find("weather"); weather.kind() != Kind::Absent)
    fillDays(model.dayWiseWeatherData, weather);
  if (const Node climate = members.find("ClimateAverages"); climate.kind() != Kind::Absent)
    fillMonths(model.avaragerWeatherMonthlyData, climate);
}

}  // namespace wk
