// The ordered dictionary's costs as the entry count grows: key lookups and updates of present
// keys stay flat (hash map), finding a key's position grows with the count (a scan of the key
// list), and iteration is linear. Complexity() reports the fitted order for each.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/collections/ordered_dictionary.h"

namespace {

using Dict = wk::OrderedDictionary<std::string, int>;

Dict filled(std::int64_t n) {
  Dict d;
  for (std::int64_t i = 0; i < n; ++i)
    d.updateValue(static_cast<int>(i), "key" + std::to_string(i));
  return d;
}

void BM_LookupByKey(benchmark::State& state) {
  const Dict d = filled(state.range(0));
  const std::string key = "key" + std::to_string(state.range(0) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(d.valueForKey(key));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LookupByKey)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::o1);

void BM_UpdatePresentKey(benchmark::State& state) {
  Dict d = filled(state.range(0));
  const std::string key = "key" + std::to_string(state.range(0) / 2);
  int v = 0;
  for (auto _ : state) benchmark::DoNotOptimize(d.updateValue(++v, key));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UpdatePresentKey)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::o1);

void BM_IndexOfLastKey(benchmark::State& state) {
  const Dict d = filled(state.range(0));
  const std::string key = "key" + std::to_string(state.range(0) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(d.indexForKey(key));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IndexOfLastKey)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::oN);

void BM_IterateInOrder(benchmark::State& state) {
  const Dict d = filled(state.range(0));
  for (auto _ : state) {
    long total = 0;
    for (const auto& pair : d) total += pair.value;
    benchmark::DoNotOptimize(total);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IterateInOrder)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::oN);

}  // namespace
