// Converting the 5-day World Weather Online answer (5 days of 24 hours) into a stored report:
// the answer read into the model, converted, put into a screen's controller and written to the
// settings file; and the conversion alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model_from_answer.h"
#include "platform/core/console.h"
#include "platform/core/defaults.h"
#include "platform/json/json.h"
#include "platform/time/date.h"
#include "weatherdata/convert/weather_convert.h"

namespace {

std::string answer() {
  std::ifstream in(std::string(WK_SOURCE_DIR) + "/tests/fixtures/wwo/weather_5day.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

wk::TimeSettings london() {
  wk::TimeSettings t;
  t.locale = "en_US";
  t.defaultTimeZone = *wk::TimeZone::named("Europe/London");
  t.systemTimeZone = t.defaultTimeZone;
  t.clock = wk::TimeSettings::fixedClock(wk::Date::fromUnixSeconds(1718108400.0));
  return t;
}

struct Surroundings {
  Surroundings() { store.setInteger("UDScaleCF", 1); }
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("wk_bench_convert_" + std::to_string(::getpid()));
  wk::DefaultsStore store{file / "settings.json"};
  wk::ScopedStandardDefaults standard{store};
  wk::ScopedTimeContext time{london()};
  wk::ScopedConsoleCapture quiet;
  ~Surroundings() { std::filesystem::remove_all(file); }
};

void BM_AnswerToStoredReport(benchmark::State& state) {
  Surroundings env;
  const std::string bytes = answer();
  wk::ArrayController screen(std::make_shared<wk::Array>());
  for (auto _ : state) {
    wk::WeatherModel model = wk::testing::modelFromAnswer(bytes);
    bool ok = wk::convertModelWeather(model, "LON", screen, 2);
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_AnswerToStoredReport)->Unit(benchmark::kMillisecond);

void BM_ModelToReport(benchmark::State& state) {
  Surroundings env;
  wk::WeatherModel model = wk::testing::modelFromAnswer(answer());
  for (auto _ : state) {
    auto report = wk::convertModelWeatherReport(model, "LON", 2);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_ModelToReport)->Unit(benchmark::kMillisecond);

}  // namespace
