// Reading and writing the settings file with a realistic number of stored reports: small
// stand-in rows, and twenty real reports converted from the 5-day World Weather Online answer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model_from_answer.h"
#include "platform/core/console.h"
#include "platform/core/defaults.h"
#include "platform/time/date.h"
#include "weatherdata/convert/weather_convert.h"

namespace {

// Builds 20 places of 40 rows with four fields each: 800 rows and 3200 values. They mix text, one
// string with a character outside ASCII, and a floating-point number.
wk::Dictionary sampleSettings() {
  wk::Dictionary d;
  for (int place = 0; place < 20; ++place) {
    wk::Array rows;
    for (int r = 0; r < 40; ++r)
      rows.push_back(wk::Value(wk::Dictionary{{"title", wk::Value("Mon")},
                                              {"info", wk::Value("21°")},
                                              {"note", wk::Value(12.5)},
                                              {"icon", wk::Value("partlycloudy")}}));
    d["UVUverara" + std::to_string(place)] = wk::Value(std::move(rows));
  }
  return d;
}

void BM_EncodeSettings(benchmark::State& state) {
  auto d = sampleSettings();
  for (auto _ : state) benchmark::DoNotOptimize(wk::encodeSettings(d));
}
BENCHMARK(BM_EncodeSettings);

// The text is encoded once before the loop. The dictionary is new in each pass, so decoding always
// starts from an empty one, and freeing it is included in the time.
void BM_DecodeSettings(benchmark::State& state) {
  auto text = wk::encodeSettings(sampleSettings());
  for (auto _ : state) {
    wk::Dictionary out;
    std::string error;
    benchmark::DoNotOptimize(wk::decodeSettings(text, out, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeSettings);

// Twenty saved places, each with the report of the 5-day answer, as the store keeps them.
wk::Dictionary realSettings() {
  std::ifstream in(std::string(WK_SOURCE_DIR) + "/tests/fixtures/wwo/weather_5day.json");
  std::stringstream bytes;
  bytes << in.rdbuf();
  // Zone and clock are fixed so that each run converts to the same report.
  wk::TimeSettings t;
  t.locale = "en_US";
  t.defaultTimeZone = *wk::TimeZone::named("Europe/London");
  t.systemTimeZone = t.defaultTimeZone;
  t.clock = wk::TimeSettings::fixedClock(wk::Date::fromUnixSeconds(1718108400.0));
  // These scopes must be open before the conversion below and last until the function returns. The
  // store is declared ahead of the scope that refers to it, so it is destroyed after that scope
  // ends.
  wk::ScopedTimeContext time{t};
  wk::DefaultsStore memory;
  wk::ScopedStandardDefaults standard{memory};
  wk::ScopedConsoleCapture quiet;
  // Converted once and copied to the 20 places, so they hold equal reports. A conversion without a
  // result leaves an empty array for each place.
  auto report = wk::convertModelWeatherReport(wk::testing::modelFromAnswer(bytes.str()), "LON", 2);
  wk::Dictionary d;
  for (int place = 0; place < 20; ++place) {
    d["UVUverara" + std::to_string(place)] = wk::Value(report.value_or(wk::Array{}));
    d["UVUveraraUpdate" + std::to_string(place)] = wk::Value(wk::DateValue{740000000.0});
  }
  return d;
}

// The length is noted inside the loop because the text exists only there; the last one is used for
// the throughput.
void BM_EncodeTwentyRealReports(benchmark::State& state) {
  auto d = realSettings();
  std::size_t size = 0;
  for (auto _ : state) {
    auto text = wk::encodeSettings(d);
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_EncodeTwentyRealReports)->Unit(benchmark::kMillisecond);

void BM_DecodeTwentyRealReports(benchmark::State& state) {
  auto text = wk::encodeSettings(realSettings());
  for (auto _ : state) {
    wk::Dictionary out;
    std::string error;
    benchmark::DoNotOptimize(wk::decodeSettings(text, out, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeTwentyRealReports)->Unit(benchmark::kMillisecond);

// One synchronous write of that file (atomic replace and fsync): what the store's coalesced
// flush costs once per burst of changes.
void BM_WriteTwentyRealReports(benchmark::State& state) {
  // Holds 40 entries: a report and an update value for each of the 20 places.
  auto d = realSettings();
  auto dir =
      std::filesystem::temp_directory_path() / ("wk_bench_settings_" + std::to_string(::getpid()));
  {
    // The inner block destroys the store before the directory is removed, so nothing its
    // destructor does can meet a missing folder.
    wk::DefaultsStore store(dir / "settings.json");
    int n = 0;
    for (auto _ : state) {
      // A new number in each pass makes the content differ from what was last written. All 40
      // entries are then set again, but followed by a single synchronize(), as in one burst of
      // changes.
      d["UVUveraraUpdate0"] = wk::Value(++n);
      for (const auto& [key, value] : d) store.setObject(key, value);
      benchmark::DoNotOptimize(store.synchronize());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteTwentyRealReports)->Unit(benchmark::kMillisecond);

}  // namespace
