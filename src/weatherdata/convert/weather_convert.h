// The two converters into a WeatherReport and the response handlers that run them.
//
// Each converter has a pure form that turns one answer into a report and touches neither the
// network nor the settings file; it reads only the time context (clock, locale, zones), the
// running edition, the temperature scale and the saved locations. The controller forms empty
// the screen's controller, fill it and store the report under the place's code through the
// WeatherStore they are given, as their last step.
//
// World Weather Online answers arrive through the search handler's shared model; Weather
// Underground answers (and those of the other providers) arrive as bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controllers/array_controller.h"
#include "platform/core/value.h"
#include "weatherdata/json/json_value.h"
#include "weatherdata/service/search_handler.h"
#include "weatherdata/service/weather_store.h"

namespace wk {

// ---- Weather Underground -------------------------------------------------------------------

// The raw text of a value (pretty printed): a missing member gives "null", a value with no
// raw text "unknown".
std::string textOrUnknown(const JSON& value);

// The report of one Weather Underground answer: two to five entries, its temperatures in the
// scale `settings` choose; without them, the process-wide store's.
Array convertJSONWeatherReport(const JSON& json, std::string_view locationCode, std::int64_t type,
                               const DefaultsStore& settings);
Array convertJSONWeatherReport(const JSON& json, std::string_view locationCode, std::int64_t type);
// Empties the controller, fills it with the report and stores it. An answer without current
// conditions is not stored over a report the place already has: then nothing changes.
void convertJSONWeather(const JSON& json, std::string_view locationCode,
                        ArrayController& controller, std::int64_t type, WeatherStore& store);

// ---- World Weather Online ------------------------------------------------------------------

// The report of the model, or nullopt when it holds no current conditions or no forecast day
// (an error answer). The saved places (for the place's own name) and the temperature scale are
// read from `settings`; without it, from the process-wide store.
std::optional<Array> convertModelWeatherReport(const WeatherModel& model,
                                               std::string_view locationCode, std::int64_t type,
                                               const DefaultsStore& settings);
std::optional<Array> convertModelWeatherReport(const WeatherModel& model,
                                               std::string_view locationCode, std::int64_t type);
// Empties the controller; when the model gives a report, fills the controller and stores it.
// True when a report was made.
bool convertModelWeather(const WeatherModel& model, std::string_view locationCode,
                         ArrayController& controller, std::int64_t type, WeatherStore& store);

// ---- Response handlers ---------------------------------------------------------------------

// What a screen is called back with: the bytes (absent: the provider answered with an error,
// ask again with the next attempt) and {"FeedType": the provider setting of the request}.
using WeatherCallback = std::function<void(std::optional<Bytes> data, Dictionary info)>;

// Bytes road. Bytes that are not JSON (a captive portal's page) call nothing back; they are
// logged and told to `unreadable`, when given. Result types 2 to 4 are handed on unconverted;
// the others (the user's own Weather Underground key, 1, included) are checked for an error
// answer ("response" > "error" > "description") and converted.
void handleJSONWeatherResponse(const std::optional<Bytes>& data, std::int64_t resultType,
                               std::int64_t provider, const WeatherCallback& callback,
                               std::string_view locationCode, ArrayController& controller,
                               WeatherStore& store,
                               const std::function<void()>& unreadable = nullptr);

// World Weather Online road: converts the shared model the search handler has just filled,
// then clears it so that no later answer is read together with this one. Success calls back
// with the query text in UTF-16 with a byte-order mark; a model without weather (an error
// answer) stores nothing and calls back without bytes.
void handleModelWeatherResponse(std::int64_t resultType, std::string_view locationCode,
                                ArrayController& controller, const WeatherCallback& callback,
                                std::string_view query, std::int64_t provider, WeatherStore& store,
                                const std::optional<Dictionary>& answer = std::nullopt);

// The query text as the World Weather Online road hands it back: UTF-16 (host order) with a
// byte-order mark.
Bytes unicodeQueryBytes(std::string_view query);

}  // namespace wk
