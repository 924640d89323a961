// Object members the rest of the system calls: emptying an array controller, the locale's
// temperature scale and the path conversion of the icon view.
#pragma once

#include <string>

#include "platform/controllers/array_controller.h"
#include "platform/graphics/path.h"
#include "platform/time/measurement_formatter.h"

namespace wk {

// Empties the controller's content array in place (the same array) and rearranges, so views
// show the empty list at once. A controller without content only rearranges.
void cleanAll(ArrayController& controller);

// Does the formatter write 0 °C with a unit that does not end in "F"? True for Celsius
// locales, false for Fahrenheit ones; an empty text counts as Celsius.
bool boolCF(const MeasurementFormatter& formatter);
// The last character of that text ("C" or "F" with default settings); "" for an empty text.
std::string scaleCF(const MeasurementFormatter& formatter);

// A new path with the same move, line, curve and close elements in the same order.
Path cgPath(const Path& path);

}  // namespace wk
