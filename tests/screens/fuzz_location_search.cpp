// libFuzzer target: any bytes as a location-search answer of either service. Reading them into
// the search screen's results must never crash, and every record it makes carries all its keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/controllers/array_controller.h"
#include "platform/core/console.h"
#include "screens/location.h"
#include "weatherdata/json/json_value.h"

namespace {

constexpr std::int64_t kWorldWeatherOnline = 2;
constexpr std::int64_t kWeatherUnderground = 1;

void checkRecords(const wk::ArrayController& results) {
  for (const wk::Value& record : results.arrangedObjects()) {
    const wk::Dictionary* d = record.asDictionary();
    if (!d || d->size() != 15 || !d->count("LocationCode") || !d->count("FeedType")) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wk::ScopedConsoleCapture quiet;
  wk::JSON document;
  try {
    document = wk::JSON::fromData(wk::Bytes{{data, data + size}});
  } catch (const wk::JSONError&) {
    return 0;
  }
  auto results = std::make_shared<wk::ArrayController>(std::make_shared<wk::Array>());
  for (std::int64_t type : {kWorldWeatherOnline, kWeatherUnderground}) {
    bool stepped = false;
    wk::Location::checkLocationSearchResult(
        type, document, results, [&](std::optional<wk::Bytes>, wk::Dictionary) { stepped = true; },
        wk::Dictionary{{"FeedType", wk::Value(type)}});
    if (!stepped) checkRecords(*results);
  }
  return 0;
}
