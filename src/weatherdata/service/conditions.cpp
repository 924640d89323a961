/*
 * Turns the condition words, temperature texts and zone names of a weather report into display
 * words, temperatures and icon paths. An icon path starts as a condition word, becomes a
 * lower-case name adjusted for night, and falls back to a stock icon when no path results. The
 * functions keep no state of their own.
 */
#include "weatherdata/service/weather.h"

#include <charconv>
#include <optional>

#include "foundation/object_members.h"
#include "icons/weather_icons.h"
#include "platform/text/text.h"
#include "platform/time/calendar.h"
#include "platform/time/measurement_formatter.h"
#include "shared/globals.h"

namespace wk {
namespace {

bool contains(std::string_view text, std::string_view needle) {
  return text.find(needle) != std::string_view::npos;
}

// What a scanner reads as a 32-bit float from the start of the text, written with one decimal.
std::string oneDecimal(std::string_view text) {
  // Narrowing to float decides some roundings: "0.15" becomes 0.150000006 and prints as "0.2",
  // where a double would give "0.1". Text without a number prints as "0.0".
  float value = static_cast<float>(text::scanDouble(text).value_or(0.0));
  // The longest finite float has 39 digits before the point, so sign, point and one decimal still
  // fit.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                              std::chars_format::fixed, 1);
  return std::string(buffer, result.ptr);
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, or the loop would not end.
  for (auto pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
  return s;
}

}  // namespace

// Rain is tested before snow, and light before heavy. "Light Rain" with "chancerain" gives
// "lightrain"; without an intensity the result is just "rain". Only the description is
// lower-cased, so the icon word must arrive in lower case to match.
std::string Weather::conditionIntensityWord(std::string_view description,
                                            std::string_view iconWord) {
  std::string prepared = text::lower(text::trimWhitespaceAndNewlines(description));
  for (std::string_view kind : {"rain", "snow"}) {
    if (!contains(iconWord, kind)) continue;
    if (contains(prepared, "light")) return "light" + std::string(kind);
    if (contains(prepared, "heavy")) return "heavy" + std::string(kind);
    return std::string(kind);
  }
  return std::string(iconWord);
}

// Unlike conditionIntensityWord, text without an intensity comes back whole: "chancerain" stays
// "chancerain", while "light snow showers" becomes "lightsnow". Matching is case-sensitive.
std::string Weather::sceneConditionWord(std::string_view text) {
  for (std::string_view kind : {"rain", "snow"}) {
    if (!contains(text, kind)) continue;
    if (contains(text, "light")) return "light" + std::string(kind);
    if (contains(text, "heavy")) return "heavy" + std::string(kind);
    return std::string(text);
  }
  return std::string(text);
}

bool Weather::isCelsiusScale(const DefaultsStore& settings) {
  switch (settings.integerForKey("UDScaleCF")) {
    case 0:
      return boolCF(MeasurementFormatter());
    case 1:
      return true;
    default:
      return false;
  }
}

std::string Weather::temperatureInScale(bool celsius, std::string_view celsiusText,
                                        std::string_view fahrenheitText) {
  return celsius ? oneDecimal(celsiusText) + "\u00B0C" : oneDecimal(fahrenheitText) + "\u00B0F";
}

bool Weather::isNightInTimeZone(std::string_view zoneName) {
  // The hour comes from the calendar, not from formatted text, so no locale's digits matter.
  Calendar calendar = Calendar::current();
  // One provider names the zone by abbreviation ("PDT"), the other by zone id ("Europe/Oslo").
  std::optional<TimeZone> zone = TimeZone::abbreviation(zoneName);
  // Only a name with "/" is tried as a zone id. When neither lookup succeeds, the calendar keeps
  // the zone it came with.
  if (!zone && zoneName.find('/') != std::string_view::npos) zone = TimeZone::named(zoneName);
  if (zone) calendar.setTimeZone(*zone);
  std::int64_t hour = calendar.component(CalendarUnit::Hour, TimeContext::now());
  // Day runs from 6:00 to 17:59; 18:00 is already night.
  return hour < 6 || hour > 17;
}

std::string Weather::iconNameForCondition(std::string_view condition, bool night) {
  std::string name = text::lower(text::trimWhitespaceAndNewlines(condition));
  return night ? replaceAll(name, "clear", "moon") : name;
}

Path Weather::iconPathForCondition(std::string_view condition, bool night, std::int64_t iconStyle) {
  Path path = WeatherIcons::iconPath(iconNameForCondition(condition, night), iconStyle);
  return path.isEmpty() ? WeatherIcons::iconForGroup(IconGroup::partlyCloudyIcon, iconStyle) : path;
}

}  // namespace wk
