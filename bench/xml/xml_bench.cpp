// Reading a feed-sized XML document into the tree, and path steps over many siblings: a
// position step must not grow with the number of elements a sequence holds.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/xml/xml.h"

namespace {

std::string feed(int items) {
  std::string doc = "<rss>\n  <channel>\n";
  for (int i = 0; i < items; ++i)
    doc += "    <item id=\"" + std::to_string(i) +
           "\">\n      <title>Frost &amp; fog</title>\n      <temp>-3.5</temp>\n    </item>\n";
  return doc + "  </channel>\n</rss>\n";
}

void BM_ParseFeed(benchmark::State& state) {
  std::string doc = feed(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(wk::XML::parse(doc, wk::text::isWhitespaceOrNewline));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ParseFeed)->Arg(100)->Arg(10000);

void BM_PositionStepInSequence(benchmark::State& state) {
  wk::XML::Accessor items =
      wk::XML::parse(feed(static_cast<int>(state.range(0))))("rss", "channel", "item");
  for (auto _ : state) benchmark::DoNotOptimize(items(7, "temp").double_());
}
BENCHMARK(BM_PositionStepInSequence)->Arg(100)->Arg(10000);

}  // namespace
