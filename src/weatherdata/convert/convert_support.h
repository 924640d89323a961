// Small helpers both converters share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/controllers/array_controller.h"
#include "platform/core/value.h"
#include "platform/time/calendar.h"
#include "platform/time/date_formatter.h"

namespace wk::convert {

// The text of a value as the model's dictionaries describe it: a text unchanged, a number in
// its shortest decimal form, a boolean as 1 or 0, containers as JSON.
std::string describe(const Value& value);

// A provider's number text in the user's scale: "14" and "57" -> "14°C" (`celsius`) or "57°F".
std::string scaledText(bool celsius, std::string_view celsiusText, std::string_view fahrenheitText);

// A formatter for provider texts ("2024-06-11 06:45 AM"): the fixed English POSIX locale, so
// that AM and PM read the same whatever the user's locale, in the computer's time zone. Give
// one-letter hour and minute fields: the model writes 14:00 as "14:0", and strict reading
// would refuse it under "HH:mm".
DateFormatter providerFormatter(std::string pattern);

// The provider's day and hour texts ("2024-06-11", "14:0" in the model's "H:m", "06:45 AM")
// read as providerFormatter reads them. Plainly well-formed Gregorian texts are read by hand
// and placed with one calendar; anything else (other digits or widths, a wall time the zone
// skips, another calendar kind) goes to the strict formatter, so both roads agree.
class ProviderTimes {
 public:
  ProviderTimes();
  std::optional<Date> day(std::string_view date) const;                                // yyyy-MM-dd
  std::optional<Date> moment(std::string_view date, std::string_view time) const;      // H:m
  std::optional<Date> twelveHour(std::string_view date, std::string_view time) const;  // h:m a

 private:
  enum class Form { Day, Moment, TwelveHour };
  std::optional<Date> quick(std::string_view date, std::string_view time, Form form) const;

  DateFormatter day_ = providerFormatter("yyyy-MM-dd");
  DateFormatter moment_ = providerFormatter("yyyy-MM-dd H:m");
  DateFormatter twelveHour_ = providerFormatter("yyyy-MM-dd h:m a");
  std::optional<Calendar> gregorian_;  // absent when the formatters read another calendar
};

// The first rows of a details list: the feels-like row and the humidity, chill and wind tiles.
Array detailsHead(Dictionary feelsLike, std::string humidity, std::string chill, std::string wind);

// Empties the controller's content and fills it with the report's entries.
void fillController(ArrayController& controller, Array report);

}  // namespace wk::convert
