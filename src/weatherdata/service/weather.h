// Weather: the class operations the converters and the weather screens share: condition words,
// the temperature scale, temperature texts, night by the hour, the icon of a condition, and
// the per-location report store with its freshness test. Nothing here
// fails: unreadable numbers read as 0, unknown zone abbreviations mean the default time zone,
// and a name the icon catalogue lacks gives the partly cloudy glyph. Text searches are plain
// case-sensitive substring searches, independent of the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/controllers/array_controller.h"
#include "platform/graphics/path.h"

namespace wk {

class Weather {
 public:
  Weather() = delete;

  // "Light Rain " + "rain" -> "lightrain"; "Rain" + "chancerain" -> "rain"; an icon word
  // without "rain" or "snow" comes back unchanged.
  static std::string conditionIntensityWord(std::string_view description,
                                            std::string_view iconWord);
  // "chancerain" -> "chancerain", "lightsnow" -> "lightsnow", "Light Rain" -> "Light Rain".
  static std::string sceneConditionWord(std::string_view text);
  // "UDScaleCF": 0 follows the locale, 1 Celsius, anything else Fahrenheit.
  static bool isCelsiusScale();
  // "12.345", "54.2" -> "12.3°C" in Celsius; "12.35" -> "12.4°C" (as a 32-bit number it lies
  // just above 12.35); "unknown" -> "0.0°C".
  static std::string temperatureInScale(std::string_view celsius, std::string_view fahrenheit);
  // Night from 18:00 to 05:59 in the zone named by an abbreviation of the fixed table or by a
  // zone id such as "Europe/Oslo"; in the default zone for any other name.
  static bool isNightInTimeZone(std::string_view zoneName);
  // The catalogue name of a condition: trimmed, lower-cased, "clear" -> "moon" at night.
  static std::string iconNameForCondition(std::string_view condition, bool night);
  static Path iconPathForCondition(std::string_view condition, bool night);

  // The provider setting "UVUveraraFeed": 0 to 4 name a provider; any other value, or one that
  // is not a whole number, reads as the registered default, World Weather Online (2).
  static std::int64_t feedProvider();

  // Stores the controller's arranged report under "UVUverara" + code and the current moment
  // under "UVUveraraUpdate" + code in the settings store; the file is left to the store's
  // coalesced write, about a second later (and at quit).
  static void saveWeatherReport(std::string_view locationCode, const ArrayController& controller);
  // The report stored for a place: an array that starts with its weather record. Anything else
  // (a hand-edited text, a list of numbers) counts as no report, so that it is fetched again
  // rather than shown as an empty "0°".
  static std::optional<Array> storedWeatherReport(std::string_view locationCode);
  // True while the stored time stamp plus "UVUveraraTimer" minutes (fraction of a second
  // dropped) is not yet past; a stale one is still fresh in the Meridane edition. No time stamp
  // (or one that is not a date) or no readable stored report: false.
  static bool isWeatherFresh(std::string_view locationCode);
};

}  // namespace wk
