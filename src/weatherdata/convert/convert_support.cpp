#include "weatherdata/convert/convert_support.h"

#include <charconv>
#include <memory>

#include "platform/json/json.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk::convert {

std::string describe(const Value& value) {
  if (const std::string* s = value.asString()) return *s;
  if (const bool* b = value.asBool()) return *b ? "1" : "0";
  if (const std::int64_t* i = value.asInteger()) return std::to_string(*i);
  if (const std::uint64_t* u = value.asUnsigned()) return std::to_string(*u);
  if (const double* d = value.asDouble()) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, *d).ptr;
    return std::string(buffer, end);
  }
  if (value.isAbsent()) return "";
  return json::write(value);
}

std::string scaledText(std::string_view celsius, std::string_view fahrenheit) {
  return Weather::isCelsiusScale() ? std::string(celsius) + "\u00B0C"
                                   : std::string(fahrenheit) + "\u00B0F";
}

DateFormatter providerFormatter(std::string pattern) {
  DateFormatter formatter;
  formatter.setLocale("en_US_POSIX");
  formatter.setDateFormat(std::move(pattern));
  return formatter;
}

Array detailsHead(Dictionary feelsLike, std::string humidity, std::string chill, std::string wind) {
  Array list;
  list.emplace_back(std::move(feelsLike));
  for (std::string* tile : {&humidity, &chill, &wind}) list.emplace_back(tileRow(std::move(*tile)));
  return list;
}

void fillController(ArrayController& controller, Array report) {
  if (!controller.content()) controller.setContent(std::make_shared<Array>());
  *controller.content() = std::move(report);
  controller.rearrangeObjects();
}

}  // namespace wk::convert
