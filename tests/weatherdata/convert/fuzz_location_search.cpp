// libFuzzer target: any bytes as a location-search answer of either service. Converting them
// into places must never crash, and every place carries all its keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "weatherdata/convert/location_search.h"
#include "weatherdata/json/json_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wk::JSON document;
  try {
    document = wk::JSON::fromData(wk::Bytes{{data, data + size}});
  } catch (const wk::JSONError&) {
    return 0;
  }
  // 2: World Weather Online; 0, 1 and 3: Weather Underground.
  for (std::int64_t type : {2, 0, 1}) {
    const wk::LocationSearchAnswer answer = wk::convertLocationSearch(document, type);
    if (answer.providerError && !answer.places.empty()) std::abort();
    for (const wk::Value& place : answer.places) {
      const wk::Dictionary* d = place.asDictionary();
      if (!d || d->size() != 15 || !d->count("LocationCode") ||
          d->at("FeedType") != wk::Value(type))
        std::abort();
    }
  }
  return 0;
}
