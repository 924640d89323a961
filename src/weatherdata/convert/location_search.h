// The places a location-search answer names, as `SavedLocation` records (15 text keys and
// "FeedType"). A pure function of the answer and its result type: it touches neither the
// network nor the settings, so the search screen, the tests and the fuzz target share it.
//
// Unusual paths: a World Weather Online result lacking an area, region or country name is
// skipped; World Weather Online answers are never tested for errors (an error answer names no
// place). A Weather Underground answer with "response" > "error" > "description" is a provider
// error and names no place; one without a result list is read as a single "location" whose
// missing members read "null".
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/value.h"
#include "weatherdata/json/json_value.h"

namespace wk {

struct LocationSearchAnswer {
  // The provider said no (the next attempt may ask another road); `places` is then empty.
  bool providerError = false;
  Array places;
};

// requestType: 2 World Weather Online; 0, 1 (the user's own key) and 3 Weather Underground.
LocationSearchAnswer convertLocationSearch(const JSON& document, std::int64_t requestType);

// The record of one World Weather Online result; nullopt without all three names.
std::optional<Dictionary> worldWeatherOnlinePlace(const JSON& result);
// The record of one Weather Underground place (missing members read "null").
Dictionary weatherUndergroundPlace(const JSON& place, std::int64_t requestType);

}  // namespace wk
