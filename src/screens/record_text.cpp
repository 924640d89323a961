/*
 * Reads weather values out of a stored record as text or number, and formats temperatures for the
 * label and for speech.
 */
#include "screens/record_text.h"

#include <charconv>
#include <limits>

#include "foundation/text/string_members.h"
#include "platform/text/text.h"

namespace wk {

std::string recordText(const Dictionary& record, std::string_view key) {
  auto it = record.find(key);
  if (it == record.end()) return {};
  // A value of another type, such as a number, counts as no text.
  const std::string* s = it->second.asString();
  return s ? *s : std::string();
}

float sceneCelsius(const Dictionary& record) {
  const auto celsius = text::scanDouble(recordText(record, "TempC"));
  return celsius ? float(*celsius) : std::numeric_limits<float>::quiet_NaN();
}

std::string temperatureText(float value) {
  // Room for any finite float: the largest has 39 digits before the point.
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 1);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0.0");
  return replace(text, ".0", "");
}

std::string spokenTemperature(const std::string& temperature, const std::string& unit) {
  return temperature + " degrees " + (unit == "C" ? "Celsius" : "Fahrenheit");
}

}  // namespace wk
