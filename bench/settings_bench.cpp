// Reading and writing the settings file with a realistic number of stored reports.
#include <benchmark/benchmark.h>

#include "platform/core/defaults.h"

namespace {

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

}  // namespace
