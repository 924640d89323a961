// Location: the places a location search finds and the saving of the one the user picks. An
// answer of either service is converted (`convertLocationSearch`) into `SavedLocation` records
// in the search screen's results controller; `addLocation` stores the selected record as a
// saved place or as the home place.
//
// Unusual paths: the step completion hears of an answer on the network queue before the records
// exist (they are made on the main queue); a Weather Underground error answer calls it a second
// time without data. An answer that is not JSON ends the chain without a call.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/controllers/array_controller.h"
#include "platform/core/value.h"

namespace wk {

class JSON;
struct ScreenServices;

class Location {
 public:
  using StepCompletion = std::function<void(std::optional<Bytes> data, Dictionary feed)>;

  // On the answer's queue: parses, schedules the check on the main queue (of the services'
  // scheduler), then calls `step` with the data and {"FeedType": provider}.
  static void handleLocationSearchResponse(const Bytes& data, std::int64_t requestType,
                                           std::int64_t provider,
                                           std::shared_ptr<ArrayController> results,
                                           StepCompletion step, const ScreenServices* services);
  // Main queue: a Weather Underground error answer calls `step` without data; otherwise parses.
  static void checkLocationSearchResult(std::int64_t requestType, const JSON& document,
                                        const std::shared_ptr<ArrayController>& results,
                                        const StepCompletion& step, const Dictionary& feed);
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
