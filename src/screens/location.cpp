/*
 * Turns the raw bytes of a location search into place records, puts them in a results controller
 * and saves the selected one. The response handler passes its records to a callback, and showing
 * them is a separate step, so parsing can run off the main queue. Saving reads the controller's
 * selection and not the answer, so records must be shown and selected before anything can be
 * stored.
 */
#include "screens/location.h"

#include <memory>
#include <string>

#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/ui/alert.h"
#include "screens/screen_services.h"
#include "shared/globals.h"
#include "weatherdata/convert/location_search.h"
#include "weatherdata/json/json_value.h"
#include "weatherdata/service/request_execution.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk {

namespace {

// A missing member and one that is not text both give an empty string, so callers need no check
// but cannot tell the two apart.
std::string textMember(const Dictionary& record, const char* key) {
  const auto it = record.find(key);
  const std::string* text = it == record.end() ? nullptr : it->second.asString();
  return text ? *text : std::string();
}

}  // namespace

void Location::handleLocationSearchResponse(const Bytes& data, std::int64_t requestType,
                                            const SearchReport& report) {
  JSON document;
  try {
    document = JSON::fromData(data);
  } catch (const JSONError&) {
    reportRequestFailure(serviceOfResultType(requestType), RequestPlan::Purpose::Search,
                         "the answer is not JSON");
    report(FetchOutcome::Unreadable, {});
    return;
  }
  // The answer holds the place asked for and its coordinates: only a debug log shows it.
  if (lcSearch().isDebugEnabled())
    qCDebug(lcSearch).noquote() << "Location search answer:"
                                << QString::fromStdString(document.description());
  // An answer that names no place still counts as Answered, with an empty array; only an error
  // from the provider takes the other way out.
  LocationSearchAnswer answer = convertLocationSearch(document, requestType);
  if (answer.providerError) {
    report(FetchOutcome::ProviderError, {});
    return;
  }
  report(FetchOutcome::Answered, std::move(answer.places));
}

void Location::showPlaces(Array places, ArrayController& results) {
  // The clearing goes to the array behind the controller, so the rearranging must follow for the
  // arranged rows to match it.
  if (results.content()) results.content()->clear();
  results.rearrangeObjects();
  for (Value& place : places) results.addObject(std::move(place));
  // With the first record selected, a position search can save its place without the user choosing
  // one.
  results.setSelectionIndex(0);
  results.rearrangeObjects();
}

void Location::parseLocationResults(const JSON& document, ArrayController& results,
                                    std::int64_t requestType) {
  showPlaces(convertLocationSearch(document, requestType).places, results);
}

void Location::addLocation(ArrayController& results, bool asHome, ScreenServices* services) {
  // The whole selection is stored under "UDLocationAdd", but only its first record becomes a
  // place. An empty selection returns before any setting is touched.
  const Array selection = results.selectedObjects();
  if (selection.empty()) return;
  DefaultsStore& defaults = settingsOf(services);
  defaults.removeObjectForKey("UDLocationAdd");
  defaults.setObject("UDLocationAdd", Value(selection));
  ApplicationActions* delegate = services ? services->app : nullptr;
  SavedPlaces* saved = services ? services->savedPlaces : nullptr;
  const Dictionary* pick = selection.front().asDictionary();

  // Under this name `asHome` plays no part: the pick joins the saved places and becomes the home
  // place in one go.
  if (appNameIs("Harbinel")) {
    if (pick && saved) {
      saved->add(Value(*pick));
      const std::string code = textMember(*pick, "LocationCode");
      defaults.setString(weatherQueryKey(code), textMember(*pick, "LocationQuery"));
      defaults.setString("UVUveraraHome", code);
    }
    if (delegate) delegate->refreshAllWeather();
    return;
  }

  if (saved) saved->list().setAvoidsEmptySelection(true);
  if (!pick || !saved) return;
  // The limit concerns saved places only, since a home place replaces the one before it. The alert
  // is modal, so it is queued and this call returns first.
  if (!asHome && saved->isFull()) {
    delayOn(services, 0.0, Queue::main(), [] { showLocationLimitAlert(); });
    return;
  }
  if (textMember(*pick, "City") == "null") return;
  // What the user picked is written at once, on the settings writer's queue.
  if (!asHome && !saved->contains(Value(*pick))) saved->add(Value(*pick));
  const std::string code = textMember(*pick, "LocationCode");
  // The home setting holds just the code, and the query lies under a key made from that code, so
  // the two writes belong together. Picking a place already saved adds no second record but still
  // rewrites its query.
  defaults.setString(weatherQueryKey(code), textMember(*pick, "LocationQuery"));
  if (asHome) defaults.setString("UVUveraraHome", code);
  if (asHome) {
    delegate->refreshAllWeather();
  } else {
    delegate->reloavUveraraControllers();
  }
}

void Location::showLocationLimitAlert() {
  Alert alert;
  alert.addButton("Ok");
  alert.setMessageText("Limit Reached!");
  alert.setInformativeText("You have reached the limit. Please remove old location and try again.");
  alert.runModal();
}

}  // namespace wk
