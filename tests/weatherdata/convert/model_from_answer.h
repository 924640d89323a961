// A fresh World Weather Online model filled from an answer's bytes ({"data": {...}}) the way
// the search handler fills it, for tests, the benchmark and the fuzz target.
#pragma once

#include <string_view>

#include "platform/json/json.h"
#include "weatherdata/service/search_handler.h"

namespace wk::testing {

inline WeatherModel modelFromAnswer(std::string_view answer) {
  WeatherModel model;
  const auto decoded = json::readDocument(answer);
  const json::Node data = decoded.node.member("data");
  if (data.kind() == Value::Kind::Dictionary) fillWeatherModel(model, data);
  return model;
}

}  // namespace wk::testing
