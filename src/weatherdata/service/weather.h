// Weather: the class operations the converters and the weather screens share: condition words,
// the temperature scale, temperature texts, night by the hour and the icon of a condition (the
// stored reports and their freshness belong to WeatherStore). Nothing here
// fails: unreadable numbers read as 0, unknown zone abbreviations mean the default time zone,
// and a name the icon catalogue lacks gives the partly cloudy glyph. Text searches are plain
// case-sensitive substring searches, independent of the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controllers/array_controller.h"
#include "platform/core/defaults.h"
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
  // "UDScaleCF" of `settings`: 0 follows the locale, 1 Celsius, anything else Fahrenheit.
  static bool isCelsiusScale(const DefaultsStore& settings);
  // "12.345", "54.2" -> "12.3°C" in Celsius (`celsius`, else "54.2°F"); "12.35" -> "12.4°C" (as a
  // 32-bit number it lies just above 12.35); "unknown" -> "0.0°C".
  static std::string temperatureInScale(bool celsius, std::string_view celsiusText,
                                        std::string_view fahrenheitText);
  // Night from 18:00 to 05:59 in the zone named by an abbreviation of the fixed table or by a
  // zone id such as "Europe/Oslo"; in the default zone for any other name.
  static bool isNightInTimeZone(std::string_view zoneName);
  // The catalogue name of a condition: trimmed, lower-cased, "clear" -> "moon" at night.
  static std::string iconNameForCondition(std::string_view condition, bool night);
  // Its icon in the given "UDSelectedIcon" style; partly cloudy for a name with none.
  static Path iconPathForCondition(std::string_view condition, bool night, std::int64_t iconStyle);
};

}  // namespace wk
