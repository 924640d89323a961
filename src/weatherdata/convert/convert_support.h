// Small helpers both converters share.
#pragma once

#include <string>
#include <string_view>

#include "platform/controllers/array_controller.h"
#include "platform/core/value.h"
#include "platform/time/date_formatter.h"

namespace wk::convert {

// The text of a value as the model's dictionaries describe it: a text unchanged, a number in
// its shortest decimal form, a boolean as 1 or 0, containers as JSON.
std::string describe(const Value& value);

// A provider's number text with the user's scale: "14" and "57" -> "14°C" or "57°F".
std::string scaledText(std::string_view celsius, std::string_view fahrenheit);

// A formatter for provider texts ("2024-06-11 06:45 AM"): the fixed English POSIX locale, so
// that AM and PM read the same whatever the user's locale, in the computer's time zone. Give
// one-letter hour and minute fields: the model writes 14:00 as "14:0", and strict reading
// would refuse it under "HH:mm".
DateFormatter providerFormatter(std::string pattern);

// The first rows of a details list: the feels-like row and the humidity, chill and wind tiles.
Array detailsHead(Dictionary feelsLike, std::string humidity, std::string chill, std::string wind);

// Empties the controller's content and fills it with the report's entries.
void fillController(ArrayController& controller, Array report);

}  // namespace wk::convert
