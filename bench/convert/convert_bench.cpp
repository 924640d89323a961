// Converting the 5-day World Weather Online answer (5 days of 24 hours) into a stored report:
// the answer read into the model, converted, put into a screen's controller and stored; and each
// stage apart (reading the JSON, filling the model, converting, storing, and the settings file
// write the store coalesces after a burst of changes).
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
#include "weatherdata/service/weather.h"

namespace {

// Reads the fixture from disk on each call; a file that cannot be opened yields an empty string.
// The benchmarks call it before their timed loop, so disk time stays out of the results.
std::string answer() {
  std::ifstream in(std::string(WK_SOURCE_DIR) + "/tests/fixtures/wwo/weather_5day.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Fixes the zone and the clock so that a conversion does not depend on when or where the benchmark
// runs. The clock stands at 12:20 UTC, which is 13:20 in London's summer time.
wk::TimeSettings london() {
  wk::TimeSettings t;
  t.locale = "en_US";
  t.defaultTimeZone = *wk::TimeZone::named("Europe/London");
  t.systemTimeZone = t.defaultTimeZone;
  t.clock = wk::TimeSettings::fixedClock(wk::Date::fromUnixSeconds(1718108400.0));
  return t;
}

// Member order matters: the store needs the path, and the defaults scope and the weather store
// need the store. Destruction runs in reverse, so both are gone before the store they refer to.
struct Surroundings {
  Surroundings() { store.setInteger("UDScaleCF", 1); }
  // A directory despite its name: settings.json is written inside it and the destructor removes
  // the whole of it. The process id keeps two simultaneous runs apart.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("wk_bench_convert_" + std::to_string(::getpid()));
  wk::DefaultsStore store{file / "settings.json"};
  wk::ScopedStandardDefaults standard{store};
  wk::WeatherStore weather{store};
  wk::ScopedTimeContext time{london()};
  wk::ScopedConsoleCapture quiet;
  ~Surroundings() { std::filesystem::remove_all(file); }
};

// Screen and store are shared by the iterations, so passes after the first run against what the
// earlier ones left there.
void BM_AnswerToStoredReport(benchmark::State& state) {
  Surroundings env;
  const std::string bytes = answer();
  wk::ArrayController screen(std::make_shared<wk::Array>());
  for (auto _ : state) {
    wk::WeatherModel model = wk::testing::modelFromAnswer(bytes);
    bool ok = wk::convertModelWeather(model, "LON", screen, 2, env.weather);
    benchmark::DoNotOptimize(ok);
  }
  // Throughput is counted in bytes of JSON input, not in bytes of the stored report.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_AnswerToStoredReport)->Unit(benchmark::kMillisecond);

// Takes neither a screen nor a weather store, so the result shows the conversion without the
// storing that BM_AnswerToStoredReport includes.
void BM_ModelToReport(benchmark::State& state) {
  Surroundings env;
  wk::WeatherModel model = wk::testing::modelFromAnswer(answer());
  for (auto _ : state) {
    auto report = wk::convertModelWeatherReport(model, "LON", 2);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_ModelToReport)->Unit(benchmark::kMillisecond);

void BM_StageReadAnswer(benchmark::State& state) {
  const std::string bytes = answer();
  for (auto _ : state) {
    auto decoded = wk::json::readDocument(bytes);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_StageReadAnswer)->Unit(benchmark::kMillisecond);

// The model is new in each pass, so filling never meets values from the pass before; building and
// destroying it is part of the measured time.
void BM_StageFillModel(benchmark::State& state) {
  Surroundings env;
  const auto decoded = wk::json::readDocument(answer());
  const wk::json::Node data = decoded.node.member("data");
  for (auto _ : state) {
    wk::WeatherModel model;
    wk::fillWeatherModel(model, data);
    benchmark::DoNotOptimize(model);
  }
}
BENCHMARK(BM_StageFillModel)->Unit(benchmark::kMillisecond);

// One conversion before the loop fills the screen, so the timed saves have real rows to store.
void BM_StageStoreReport(benchmark::State& state) {
  Surroundings env;
  wk::ArrayController screen(std::make_shared<wk::Array>());
  wk::convertModelWeather(wk::testing::modelFromAnswer(answer()), "LON", screen, 2, env.weather);
  for (auto _ : state) env.weather.saveWeatherReport("LON", screen);
}
BENCHMARK(BM_StageStoreReport)->Unit(benchmark::kMillisecond);

// The key is set again before each synchronize() to give the store a change to write, so the time
// covers both calls.
void BM_StageSettingsFileWrite(benchmark::State& state) {
  Surroundings env;
  wk::ArrayController screen(std::make_shared<wk::Array>());
  wk::convertModelWeather(wk::testing::modelFromAnswer(answer()), "LON", screen, 2, env.weather);
  for (auto _ : state) {
    env.store.setObject("UVUveraraLON", wk::Value(screen.arrangedObjects()));
    benchmark::DoNotOptimize(env.store.synchronize());
  }
}
BENCHMARK(BM_StageSettingsFileWrite)->Unit(benchmark::kMillisecond);

}  // namespace
