// SearchHandler: the one owner of the World Weather Online weather model. fetchWeather fetches
// a forecast answer by its URL and, when the answer holds a "data" object, fills the model from
// it and then calls the completion, on the URL session's callback queue. That queue is serial,
// so the model needs no lock: each answer is parsed and read in one go. A text that is no URL
// prints "Hatalı şehir ismi" and sends nothing; a transport error (a late or oversized answer
// too) is logged and posts "setNetconnectionStatus"; a body that is not JSON prints "Failed";
// none of them calls back.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/value.h"
#include "platform/json/json.h"
#include "platform/net/url_session.h"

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

  static SearchHandler& shared();

  void fetchWeather(std::string_view urlText, Completion completion,
                    SchedulerSource deliverOn = {});
  void parseWeatherResponse(const DataTaskResult& result, const Completion& completion);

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
