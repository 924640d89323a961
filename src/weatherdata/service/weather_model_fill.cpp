// STAND-IN until the World Weather Online answer parser lands: it replaces this file with the
// full fill of the model (current conditions, forecast days and hours, climate months). This
// one keeps only the current conditions' text members, so the road can be exercised end to end.
#include "weatherdata/service/search_handler.h"

namespace wk {

void fillWeatherModel(WeatherModel& model, const Dictionary& data) {
  const Value& current = data.count("current_condition") ? data.at("current_condition") : Value();
  const Array* list = current.asArray();
  if (!list || list->empty() || !list->front().asDictionary()) return;
  for (const auto& [key, value] : *list->front().asDictionary()) {
    if (const std::string* s = value.asString())
      model.weatherCureentData[key] = *s;
    else
      model.weatherCureentData.erase(key);
  }
}

}  // namespace wk
