// STAND-IN for the World Weather Online model fill of the search handler, which is still being
// finished (service/weather_model_fill.cpp keeps only the current conditions for now). Tests and
// the benchmark read fixtures through modelFromAnswer: the search handler's own fill when it
// gives forecast days, this one otherwise. Remove once the handler's fill has landed.
#pragma once

#include <string_view>

#include "weatherdata/service/search_handler.h"

namespace wk::testing {

void fillModelStandIn(WeatherModel& model, const Dictionary& data);
// True when the search handler's fill builds the forecast days.
bool handlerFillsForecastDays();
// A fresh model filled from an answer's bytes ({"data": {...}}).
WeatherModel modelFromAnswer(std::string_view answer);

}  // namespace wk::testing
