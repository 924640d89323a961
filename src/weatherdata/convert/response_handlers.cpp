// Between a provider's answer and the screen's callback. Both handlers run on the URL session's
// callback queue, one answer after another, and call the screen back from there.
#include "weatherdata/convert/weather_convert.h"

#include <QString>

#include <cstring>

#include "weatherdata/service/request_execution.h"

namespace wk {
namespace {

Dictionary callbackInfo(std::int64_t provider) {
  return {{"FeedType", Value(static_cast<long long>(provider))}};
}

std::optional<JSON> parsed(const Bytes& data) {
  try {
    return JSON::fromData(data);
  } catch (const JSONError&) {
    return std::nullopt;
  }
}

}  // namespace

Bytes unicodeQueryBytes(std::string_view query) {
  QString text = QString::fromUtf8(query.data(), static_cast<qsizetype>(query.size()));
  Bytes bytes;
  bytes.data.reserve((static_cast<std::size_t>(text.size()) + 1) * sizeof(char16_t));
  // Byte by byte: a ranged insert of two bytes trips a false overflow warning in GCC 12 -O3.
  auto put = [&bytes](char16_t unit) {
    std::uint8_t p[sizeof unit];
    std::memcpy(p, &unit, sizeof unit);
    for (std::uint8_t b : p) bytes.data.push_back(b);
  };
  put(u'\uFEFF');
  for (QChar c : text) put(c.unicode());
  return bytes;
}

void handleJSONWeatherResponse(const std::optional<Bytes>& data, std::int64_t resultType,
                               std::int64_t provider, const WeatherCallback& callback,
                               std::string_view locationCode, ArrayController& controller,
                               WeatherStore& store, const std::function<void()>& unreadable) {
  if (!data) return;
  std::optional<JSON> json = parsed(*data);
  if (!json) {
    reportRequestFailure(serviceOfResultType(resultType), RequestPlan::Purpose::Forecast,
                         "the answer is not JSON");
    if (unreadable) unreadable();
    return;
  }
  Dictionary info = callbackInfo(provider);
  if (resultType >= 2 && resultType <= 4) {
    callback(data, std::move(info));
    return;
  }
  if (!((*json)[JSONPath{"response", "error", "description"}] == JSON(Value(Null{})))) {
    callback(std::nullopt, std::move(info));
    return;
  }
  convertJSONWeather(*json, locationCode, controller, resultType, store);
  callback(data, std::move(info));
}

void handleModelWeatherResponse(std::int64_t resultType, std::string_view locationCode,
                                ArrayController& controller, const WeatherCallback& callback,
                                std::string_view query, std::int64_t provider, WeatherStore& store,
                                const std::optional<Dictionary>&) {
  WeatherModel& model = SearchHandler::shared().objWeatherModel();
  bool converted = convertModelWeather(model, locationCode, controller, resultType, store);
  // The model is shared by every place: what this answer left must never be read as the
  // weather of the next one, whose answer may carry none (an error answer).
  model = WeatherModel{};
  if (!converted) {
    callback(std::nullopt, callbackInfo(provider));
    return;
  }
  callback(unicodeQueryBytes(query), callbackInfo(provider));
}

}  // namespace wk
