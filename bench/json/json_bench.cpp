// Converting a 5-day World Weather Online answer (about 110 KB): read into JSON and every field
// the converters use read out, side by side with nlohmann::json on the same bytes, and
// simdjson's own document parse (with a reused parser, as the reader has) as the floor.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <simdjson.h>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>

#include "weatherdata/json/json_value.h"

namespace {

// These key lists are shared by both readAll() overloads, which keeps the two libraries on the
// same lookups. A key added here must exist in the fixture: the nlohmann walk throws on a missing
// one, while the wk::JSON walk counts it as 0.
const char* const kCurrent[] = {
    "temp_C",        "temp_F",        "weatherCode",    "observation_time", "windspeedMiles",
    "windspeedKmph", "winddirDegree", "winddir16Point", "precipMM",         "humidity",
    "pressure",      "visibility",    "FeelsLikeC",     "FeelsLikeF",       "cloudcover"};
// Looked up once per entry of "weather", directly on the day object.
const char* const kDay[] = {"date",     "mintempC",     "maxtempC", "mintempF",
                            "maxtempF", "totalSnow_cm", "sunHour",  "uvIndex"};
const char* const kAstronomy[] = {"sunrise", "sunset",     "moonrise",
                                  "moonset", "moon_phase", "moon_illumination"};
// The list that dominates the walk: 27 keys plus the icon and the description make 29 lookups an
// hour, so 5 days of 24 hours come to 3480.
const char* const kHour[] = {"time",
                             "weatherCode",
                             "tempC",
                             "tempF",
                             "windspeedMiles",
                             "windspeedKmph",
                             "winddirDegree",
                             "precipMM",
                             "humidity",
                             "visibility",
                             "pressure",
                             "cloudcover",
                             "DewPointC",
                             "DewPointF",
                             "WindChillC",
                             "WindChillF",
                             "WindGustMiles",
                             "WindGustKmph",
                             "FeelsLikeC",
                             "FeelsLikeF",
                             "HeatIndexC",
                             "HeatIndexF",
                             "chanceofrain",
                             "chanceofsnow",
                             "chanceofthunder",
                             "chanceofsunshine",
                             "uvIndex"};
// Read from the months of the first "ClimateAverages" entry, outside the loop over the days.
const char* const kMonth[] = {"name",       "avgMinTemp",   "avgMinTemp_F",
                              "absMaxTemp", "absMaxTemp_F", "avgDailyRainfall"};

// The file is read once, on the first call, and later calls return a reference to the same string.
// Callers can therefore use it inside a loop or just for its size without copying the bytes.
const std::string& answer() {
  static const std::string bytes = [] {
    std::ifstream in(std::string(WK_SOURCE_DIR) + "/tests/fixtures/wwo/weather_5day.json",
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return bytes;
}

// Returns the length so that the total depends on each string read and the compiler cannot drop
// the lookup. A value that is not a string counts as 0; "21" counts as 2.
std::size_t take(const wk::JSON& v) {
  auto s = v.string();
  return s ? s->size() : 0;
}

// Walks the answer the way the converters need it and sums the string lengths. Absent fields add
// 0, so a total of 0 means that no text was found at all, which the benchmark uses as its check.
// Keep the fields in step with the nlohmann overload, or the two timings no longer compare the
// same work.
std::size_t readAll(const wk::JSON& root) {
  std::size_t total = 0;
  const wk::JSON data = root["data"];
  total += take(data("request", 0, "query"));
  total += take(data("time_zone", 0, "localtime")) + take(data("time_zone", 0, "zone"));
  const wk::JSON current = data("current_condition", 0);
  for (const char* k : kCurrent) total += take(current[k]);
  total += take(current("weatherIconUrl", 0, "value")) + take(current("weatherDesc", 0, "value"));
  for (const wk::JSON& day : data["weather"].arrayValue()) {
    for (const char* k : kDay) total += take(day[k]);
    const wk::JSON astronomy = day("astronomy", 0);
    for (const char* k : kAstronomy) total += take(astronomy[k]);
    for (const wk::JSON& hour : day["hourly"].arrayValue()) {
      for (const char* k : kHour) total += take(hour[k]);
      total += take(hour("weatherIconUrl", 0, "value")) + take(hour("weatherDesc", 0, "value"));
    }
  }
  for (const wk::JSON& month : data("ClimateAverages", 0, "month").arrayValue()) {
    for (const char* k : kMonth) total += take(month[k]);
  }
  return total;
}

// get_ref() borrows the string instead of copying it, which would add an allocation cost to the
// comparison. The type is tested first because get_ref() throws on a value of another type.
std::size_t take(const nlohmann::json& v) {
  return v.is_string() ? v.get_ref<const std::string&>().size() : 0;
}

// The same walk as the wk::JSON overload, field for field. It uses at() because operator[] on a
// const nlohmann object has no defined result for a missing key, whereas at() throws.
std::size_t readAll(const nlohmann::json& root) {
  std::size_t total = 0;
  const auto& data = root.at("data");
  total += take(data.at("request").at(0).at("query"));
  total += take(data.at("time_zone").at(0).at("localtime")) +
           take(data.at("time_zone").at(0).at("zone"));
  const auto& current = data.at("current_condition").at(0);
  for (const char* k : kCurrent) total += take(current.at(k));
  total += take(current.at("weatherIconUrl").at(0).at("value")) +
           take(current.at("weatherDesc").at(0).at("value"));
  for (const auto& day : data.at("weather")) {
    for (const char* k : kDay) total += take(day.at(k));
    const auto& astronomy = day.at("astronomy").at(0);
    for (const char* k : kAstronomy) total += take(astronomy.at(k));
    for (const auto& hour : day.at("hourly")) {
      for (const char* k : kHour) total += take(hour.at(k));
      total += take(hour.at("weatherIconUrl").at(0).at("value")) +
               take(hour.at("weatherDesc").at(0).at("value"));
    }
  }
  for (const auto& month : data.at("ClimateAverages").at(0).at("month")) {
    for (const char* k : kMonth) total += take(month.at(k));
  }
  return total;
}

// Must follow the timed loop, when the iteration count is final. With an answer of about 110 KB,
// 1000 iterations count as about 110 MB.
void setCounters(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer().size()));
}

// No field is asked for here, so the gap to BM_JsonReadWwoAnswerAndFields is the price of the
// lookups.
void BM_JsonReadWwoAnswer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(wk::JSON::fromData(answer()));
  setCounters(state);
}
BENCHMARK(BM_JsonReadWwoAnswer)->Unit(benchmark::kMicrosecond);

// The answer read and then built whole as Values, as a caller asking for the whole tree gets it.
void BM_JsonReadWwoAnswerBuiltWhole(benchmark::State& state) {
  // The temporary document lives until the end of the full expression, so it still exists while
  // DoNotOptimize uses the result of object().
  for (auto _ : state) benchmark::DoNotOptimize(wk::JSON::fromData(answer()).object());
  setCounters(state);
}
BENCHMARK(BM_JsonReadWwoAnswerBuiltWhole)->Unit(benchmark::kMicrosecond);

// The check runs once, untimed. After SkipWithError the loop body is not entered, so an absent
// fixture is reported as an error instead of as a very fast run.
void BM_JsonReadWwoAnswerAndFields(benchmark::State& state) {
  if (readAll(wk::JSON::fromData(answer())) == 0) state.SkipWithError("fixture missing");
  for (auto _ : state) benchmark::DoNotOptimize(readAll(wk::JSON::fromData(answer())));
  setCounters(state);
}
BENCHMARK(BM_JsonReadWwoAnswerAndFields)->Unit(benchmark::kMicrosecond);

// nlohmann builds its complete tree while parsing, so the closest counterpart is
// BM_JsonReadWwoAnswerBuiltWhole rather than the plain read.
void BM_NlohmannReadWwoAnswer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(answer()));
  setCounters(state);
}
BENCHMARK(BM_NlohmannReadWwoAnswer)->Unit(benchmark::kMicrosecond);

void BM_NlohmannReadWwoAnswerAndFields(benchmark::State& state) {
  if (readAll(nlohmann::json::parse(answer())) == 0) state.SkipWithError("fixture missing");
  for (auto _ : state) benchmark::DoNotOptimize(readAll(nlohmann::json::parse(answer())));
  setCounters(state);
}
BENCHMARK(BM_NlohmannReadWwoAnswerAndFields)->Unit(benchmark::kMicrosecond);

// simdjson reads a little past the end of its input, hence the padded copy, made once outside the
// loop. The parser owns the parsed document and reuses its buffers, so root is valid just until
// the next parse() call.
void BM_SimdjsonDomParseWwoAnswer(benchmark::State& state) {
  simdjson::dom::parser parser;
  const simdjson::padded_string padded(answer());
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("the answer does not parse");
    benchmark::DoNotOptimize(root);
  }
  setCounters(state);
}
BENCHMARK(BM_SimdjsonDomParseWwoAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
