// libFuzzer target: any bytes as a Weather Underground answer and as a World Weather Online
// answer go through the response handlers. Nothing may crash, and an answer that is unreadable
// or an error answer stores nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model_from_answer.h"
#include "platform/core/bundle.h"
#include "platform/core/console.h"
#include "platform/core/defaults.h"
#include "platform/time/date.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/weather_report.h"
#include "weatherdata/service/weather_store.h"

namespace {

struct Surroundings {
  Surroundings() {
    wk::TimeSettings t;
    t.locale = "en_US";
    t.defaultTimeZone = *wk::TimeZone::named("Europe/London");
    t.systemTimeZone = t.defaultTimeZone;
    t.clock = wk::TimeSettings::fixedClock(wk::Date::fromUnixSeconds(1718108400.0));
    wk::TimeContext::set(t);
    wk::DefaultsStore::setStandard(&store);
    store.setInteger("UDScaleCF", 1);
  }
  wk::DefaultsStore store;  // no file: nothing reaches the disk
  wk::WeatherStore weather{store};
};

bool stored(wk::DefaultsStore& store, std::string_view code) {
  return !store.objectForKey(wk::weatherReportKey(code)).isAbsent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Surroundings env;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  wk::Bytes bytes{{data, data + size}};
  wk::ScopedConsoleCapture quiet;
  wk::ArrayController screen(std::make_shared<wk::Array>());
  auto ignore = [](std::optional<wk::Bytes>, wk::Dictionary) {};

  // Weather Underground.
  env.store.removeObjectForKey(wk::weatherReportKey("WU"));
  bool readable = true, errorAnswer = false;
  try {
    wk::JSON j = wk::JSON::fromData(bytes);
    errorAnswer = !(j[wk::JSONPath{"response", "error", "description"}] == wk::JSON::null());
  } catch (const wk::JSONError&) {
    readable = false;
  }
  wk::handleJSONWeatherResponse(bytes, 0, 0, ignore, "WU", screen, env.weather);
  if ((!readable || errorAnswer) && stored(env.store, "WU")) std::abort();

  // World Weather Online: the bytes as the answer the search handler has just parsed.
  env.store.removeObjectForKey(wk::weatherReportKey("WWO"));
  wk::WeatherModel& model = wk::SearchHandler::shared().objWeatherModel();
  model = wk::testing::modelFromAnswer(text);
  bool weather = !model.weatherCureentData.empty() && !model.dayWiseWeatherData.empty();
  wk::handleModelWeatherResponse(2, "WWO", screen, ignore, "query", 2, env.weather);
  if (stored(env.store, "WWO") != weather) std::abort();
  if (!model.weatherCureentData.empty() || !model.dayWiseWeatherData.empty()) std::abort();
  return 0;
}
