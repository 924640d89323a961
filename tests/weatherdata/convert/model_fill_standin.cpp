/*
 * Turns the "data" dictionary of a weather answer into a model: one flat dictionary of current
 * values and a list of forecast days, each with its own hour rows. An answer is decoded first,
 * then a small probe decides whether the search handler's fill or the one here does the work. The
 * fill here goes through the members of the answer by name and uses the small copy helpers for the
 * nested forms. In the current values a member missing from its section is erased; in the freshly
 * built day and hour rows it is simply left out.
 */
#include "model_fill_standin.h"

#include "platform/json/json.h"
#include "platform/time/date_formatter.h"

namespace wk::testing {
namespace {

// Gives null when the value is no array, is empty or starts with something other than a
// dictionary; later elements are not looked at. The pointer leads into the given value and lives
// no longer than it.
const Dictionary* firstDictionary(const Value& v) {
  const Array* a = v.asArray();
  return a && !a->empty() ? a->front().asDictionary() : nullptr;
}

// A missing key gives a reference to one shared absent value, so callers can go on to ask for a
// text or array without testing for the key first.
const Value& member(const Dictionary& d, std::string_view key) {
  static const Value kAbsent;
  auto it = d.find(key);
  return it == d.end() ? kAbsent : it->second;
}

// Erasing on a missing source member keeps an older value from surviving when a model is filled
// again.
void copyMember(Dictionary& to, const Dictionary& from, std::string_view key) {
  const Value& v = member(from, key);
  if (v.isAbsent())
    to.erase(std::string(key));
  else
    to[std::string(key)] = v;
}

// Unwraps a text held as a list with one dictionary: [{"value": "Sunny"}] becomes "Sunny" under
// the same key. With textOnly a value of another kind counts as missing; without it any present
// value is taken.
void copyValueText(Dictionary& to, const Dictionary& from, std::string_view key, bool textOnly) {
  const Dictionary* first = firstDictionary(member(from, key));
  const Value* v = first ? &member(*first, "value") : nullptr;
  if (!v || v->isAbsent() || (textOnly && !v->asString()))
    to.erase(std::string(key));
  else
    to[std::string(key)] = *v;
}

// Takes texts only, under a new name if wanted; a number under the source key erases the target.
void copyText(Dictionary& to, const Dictionary& from, std::string_view key, std::string_view as) {
  if (const std::string* s = member(from, key).asString())
    to[std::string(as)] = *s;
  else
    to.erase(std::string(as));
}

Dictionary hourRow(const Dictionary& h) {
  Dictionary row;
  const std::string* timeText = member(h, "time").asString();
  // Stays 0 when the time is missing or is not a text, which makes the row count as midnight.
  long long t = 0;
  if (timeText) t = std::atoll(timeText->c_str());
  // The time is hours times 100 plus minutes: "1430" gives 30 + 60 * 14 = 870 minutes after
  // midnight.
  row["minute"] = Value(t % 100 + 60 * (t / 100));
  // Minutes are not padded, so "1400" becomes "14:0". Below 100 the original text follows "00:",
  // so "0" becomes "00:0" and a missing time just "00:".
  row["time"] = Value(t <= 99 ? "00:" + (timeText ? *timeText : std::string())
                              : std::to_string(t / 100) + ":" + std::to_string(t % 100));
  for (const char* k :
       {"weatherCode", "tempC", "tempF", "windspeedMiles", "windspeedKmph", "winddirDegree"})
    if (!member(h, k).isAbsent()) row[k] = member(h, k);
  copyValueText(row, h, "weatherIconUrl", true);
  copyValueText(row, h, "weatherDesc", true);
  for (const char* k :
       {"precipMM",        "humidity",         "visibility",       "pressure",
        "cloudcover",      "DewPointC",        "DewPointF",        "WindChillC",
        "WindChillF",      "WindGustMiles",    "WindGustKmph",     "FeelsLikeC",
        "FeelsLikeF",      "HeatIndexC",       "HeatIndexF",       "chanceofrain",
        "chanceofremdry",  "chanceofwindy",    "chanceofovercast", "chanceofsunshine",
        "chanceoffrost",   "chanceofhightemp", "chanceoffog",      "chanceofsnow",
        "chanceofthunder", "uvIndex"})
    if (!member(h, k).isAbsent()) row[k] = member(h, k);
  return row;
}

}  // namespace

// Adds to the model it is given: sections the answer does not have leave their part of the model
// as it was.
void fillModelStandIn(WeatherModel& model, const Dictionary& data) {
  Dictionary& cur = model.weatherCureentData;
  for (const auto& [name, value] : data) {
    if (name == "request") {
      if (const Dictionary* e = firstDictionary(value)) copyText(cur, *e, "query", "City");
    } else if (name == "time_zone") {
      if (const Dictionary* e = firstDictionary(value)) {
        copyText(cur, *e, "zone", "zone");
        copyText(cur, *e, "localtime", "localtime");
      }
    } else if (name == "current_condition") {
      if (const Dictionary* e = firstDictionary(value)) {
        for (const char* k : {"temp_C", "temp_F", "weatherCode", "observation_time"})
          copyMember(cur, *e, k);
        copyValueText(cur, *e, "weatherIconUrl", false);
        copyValueText(cur, *e, "weatherDesc", false);
        for (const char* k :
             {"windspeedMiles", "windspeedKmph", "winddirDegree", "winddir16Point", "precipMM",
              "humidity", "pressure", "visibility", "FeelsLikeC", "FeelsLikeF", "cloudcover"})
          copyMember(cur, *e, k);
      }
    } else if (name == "weather") {
      // Cleared before the kind is checked, so a "weather" member that is no array leaves no days
      // behind.
      model.dayWiseWeatherData.clear();
      const Array* days = value.asArray();
      if (!days) continue;
      DateFormatter dayFormat;
      dayFormat.setDateFormat("yyyy-MM-dd");
      for (const Value& dv : *days) {
        const Dictionary* d = dv.asDictionary();
        if (!d) continue;
        Dictionary row;
        if (const Dictionary* astro = firstDictionary(member(*d, "astronomy")))
          row["astronomyData"] = Value(*astro);
        // A date that cannot be parsed gives no "dateValue", but its text is still copied below.
        if (const std::string* date = member(*d, "date").asString())
          if (auto parsed = dayFormat.date(*date)) row["dateValue"] = Value(parsed->toValue());
        for (const char* k : {"date", "mintempC", "maxtempC", "mintempF", "maxtempF",
                              "totalSnow_cm", "sunHour", "uvIndex"})
          if (!member(*d, k).isAbsent()) row[k] = member(*d, k);
        Array hours;
        if (const Array* hourly = member(*d, "hourly").asArray())
          for (const Value& hv : *hourly)
            if (const Dictionary* h = hv.asDictionary()) hours.emplace_back(hourRow(*h));
        // Set even without any hours, so each day row has an array here, possibly an empty one.
        row["hourlyData"] = Value(std::move(hours));
        model.dayWiseWeatherData.emplace_back(std::move(row));
      }
    }
  }
}

// Tries the search handler's fill on a minimal answer with one day and looks whether a day comes
// out. The probe model is local, so the caller's model is not touched.
bool handlerFillsForecastDays() {
  WeatherModel probe;
  auto decoded = json::read(R"({"weather": [{"date": "2024-06-11", "hourly": []}]})");
  fillWeatherModel(probe, *decoded.value.asDictionary());
  return !probe.dayWiseWeatherData.empty();
}

// An answer that cannot be read, or whose "data" is not a dictionary, gives an empty model instead
// of an error.
WeatherModel modelFromAnswer(std::string_view answer) {
  WeatherModel model;
  auto decoded = json::read(answer);
  const Dictionary* data = decoded.ok() ? decoded.value["data"].asDictionary() : nullptr;
  if (!data) return model;
  if (handlerFillsForecastDays())
    fillWeatherModel(model, *data);
  else
    fillModelStandIn(model, *data);
  return model;
}

}  // namespace wk::testing
