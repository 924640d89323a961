// SearchHandler: the one owner of the World Weather Online weather model. fetchWeather fetches
// a forecast answer by its URL through the caller's session and, when the answer holds a "data"
// object, fills the model from it and then calls the completion, on the session's callback queue.
// That queue is serial, so the model needs no lock: each answer is parsed and read in one go. A
// text that is no URL prints "Hatalı şehir ismi" and sends nothing; a transport error (a late or
// oversized answer too) is logged, posts "setNetconnectionStatus" and is told to `failed`; a
// body that is not JSON prints "Failed", and it and JSON without a "data" object are logged and
// told to `failed` as unreadable; none of them calls the completion.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/value.h"
#include "platform/json/json.h"
#include "platform/net/url_session.h"
#include "weatherdata/service/service_link.h"

namespace wk {

struct WeatherModel {
  Dictionary weatherCureentData;
  Array dayWiseWeatherData;
  Dictionary astronomyData;
  Array avaragerWeatherMonthlyData;
};

// Fills the model from the answer's "data" object, read where the reader left it.
void fillWeatherModel(WeatherModel& model, const json::Node& data);

class SearchHandler {
 public:
  using Completion = std::function<void(WeatherModel&)>;
  using Failure = std::function<void(const NetError&)>;

  static SearchHandler& shared();

  void fetchWeather(std::string_view urlText, const ServiceLink& link, Completion completion,
                    Failure failed = nullptr);
  void parseWeatherResponse(const DataTaskResult& result, const Completion& completion,
                            const Failure& failed = nullptr);

  WeatherModel& objWeatherModel() { return model_; }
  // The current conditions: the model's own dictionary, never a copy.
  Dictionary& weatherData() { return model_.weatherCureentData; }

 private:
  SearchHandler() = default;
  Array searchResults_;
  Array timeZoneDatas_;
  WeatherModel model_;
};

}  // namespace wk
