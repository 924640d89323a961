// Location: the places a location search finds and the saving of the one the user picks. An
// answer of either service is converted (`convertLocationSearch`) into `SavedLocation` records
// in the search screen's results controller; `addLocation` stores the selected record as a
// saved place or as the home place.
//
// Unusual paths: an answer is converted where it arrives (the network queue) and reported once,
// as answered with its records, as refused by the provider (a Weather Underground error answer)
// or, for an answer that is not JSON (an empty body, a web page, JSON cut short), as unreadable
// (also said in the log); the records reach the results controller on the main queue.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/controllers/array_controller.h"
#include "platform/core/value.h"
#include "weatherdata/service/fetch_road.h"

namespace wk {

class JSON;
struct ScreenServices;

class Location {
 public:
  // How one attempt's answer ended: Answered with the places it names (maybe none), or
  // ProviderError or Unreadable with none.
  using SearchReport = std::function<void(FetchOutcome outcome, Array places)>;

  // On the answer's queue: parses and converts the answer, then reports once.
  static void handleLocationSearchResponse(const Bytes& data, std::int64_t requestType,
                                           const SearchReport& report);
  // Main queue: replaces the controller's records with `places`, the first selected.
  static void showPlaces(Array places, ArrayController& results);
  // Replaces the controller's records with the answer's (weatherdata/convert/location_search.h),
  // the first selected (none for a provider error).
  static void parseLocationResults(const JSON& document, ArrayController& results,
                                   std::int64_t requestType);

  // Stores the controller's selection: a saved place (at most 3) or, with `asHome`, the home
  // place; then reloads the weather views.
  static void addLocation(ArrayController& results, bool asHome, ScreenServices* services);
  static void showLocationLimitAlert();
};

}  // namespace wk
