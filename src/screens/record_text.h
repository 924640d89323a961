// The texts a weather screen reads from a stored record: a value's text, the temperature the scene
// takes and the temperature label's text.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace wk {

// The text of a record's value; "" when the record has no text there.
std::string recordText(const Dictionary& record, std::string_view key);

// The record's "TempC" for the scene; NaN (no temperature band) when it is not a number.
float sceneCelsius(const Dictionary& record);

// "%.1f" without the process locale, then every ".0" dropped: 21.0 -> "21", 21.5 -> "21.5".
std::string temperatureText(float value);

// The temperature as a screen reader says it, the unit letter spelt out: ("21", "C") ->
// "21 degrees Celsius", ("-3.5", "F") -> "-3.5 degrees Fahrenheit".
std::string spokenTemperature(const std::string& temperature, const std::string& unit);

}  // namespace wk
