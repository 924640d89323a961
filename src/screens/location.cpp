#include "screens/location.h"

#include <memory>
#include <string>

#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/ui/alert.h"
#include "screens/screen_services.h"
#include "shared/globals.h"
#include "weatherdata/json/json_value.h"
#include "weatherdata/service/request_execution.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk {

namespace {

constexpr std::int64_t kWorldWeatherOnline = 2;
constexpr std::int64_t kUserKeyLookup = 1;

// A member as text: strings bare, numbers in decimal, missing or null "null".
std::string textOf(const JSON& value) {
  return value.rawString(StringEncoding::utf8, {WritingOptions::prettyPrinted}).value_or("unknown");
}

// The "value" text of the first object of a World Weather Online name list.
std::optional<std::string> firstName(const JSON& list) {
  const auto items = list.array();
  if (!items || items->empty()) return std::nullopt;
  auto name = (*items)[0]["value"].string();
  if (!name || name->empty()) return std::nullopt;
  return name;
}

std::string textMember(const Dictionary& record, const char* key) {
  const auto it = record.find(key);
  const std::string* text = it == record.end() ? nullptr : it->second.asString();
  return text ? *text : std::string();
}

}  // namespace

std::optional<Dictionary> Location::worldWeatherOnlineRecord(const JSON& r) {
  const auto area = firstName(r["areaName"]);
  const auto region = firstName(r["region"]);
  const auto country = firstName(r["country"]);
  if (!area || !region || !country) return std::nullopt;
  const std::string lat = textOf(r["latitude"]);
  const std::string lon = textOf(r["longitude"]);
  return Dictionary{{"FeedType", Value(kWorldWeatherOnline)},
                    {"LocationCode", Value(*area + *area + *country)},
                    {"LocationDisplay", Value(*area + ", " + *region + ", " + *country)},
                    {"LocationQuery", Value(*area)},
                    {"State", Value(*region)},
                    {"City", Value(*area)},
                    {"CountryName", Value(*country)},
                    {"Name", Value(*area)},
                    {"I", Value("")},
                    {"ZMW", Value("")},
                    {"Lat", Value(lat)},
                    {"Lon", Value(lon)},
                    {"Country", Value(*country)},
                    {"TZShort", Value(lat)},
                    {"TZLong", Value(lon)}};
}

Dictionary Location::weatherUndergroundRecord(const JSON& r, std::int64_t requestType) {
  const std::string city = textOf(r["city"]);
  const std::string country = textOf(r["country"]);
  return Dictionary{{"FeedType", Value(requestType)},
                    {"LocationCode", Value(city + country)},
                    {"LocationDisplay", Value(city + ", " + textOf(r["state"]) + ", " + country)},
                    {"LocationQuery", Value(textOf(r["l"]))},
                    {"State", Value(textOf(r["state"]))},
                    {"City", Value(city)},
                    {"CountryName", Value(textOf(r["country_name"]))},
                    {"Name", Value(textOf(r["name"]))},
                    {"I", Value(textOf(r["l"]))},
                    {"ZMW", Value(textOf(r["zmw"]))},
                    {"Lat", Value(textOf(r["lat"]))},
                    {"Lon", Value(textOf(r["lon"]))},
                    {"Country", Value(country)},
                    {"TZShort", Value(textOf(r["tz_short"]))},
                    {"TZLong", Value(textOf(r["tz_long"]))}};
}

void Location::handleLocationSearchResponse(const Bytes& data, std::int64_t requestType,
                                            std::int64_t provider,
                                            std::shared_ptr<ArrayController> results,
                                            StepCompletion step) {
  JSON document;
  try {
    document = JSON::fromData(data);
  } catch (const JSONError&) {
    reportRequestFailure(serviceOfResultType(requestType), RequestPlan::Purpose::Search,
                         "the answer is not JSON");
    return;
  }
  Dictionary feed{{"FeedType", Value(provider)}};
  // The answer holds the place asked for and its coordinates: only a debug log shows it.
  if (lcSearch().isDebugEnabled())
    qCDebug(lcSearch).noquote() << "Location search answer:"
                                << QString::fromStdString(document.description());
  delay(0.0, Queue::main(), [requestType, document, results, step, feed] {
    checkLocationSearchResult(requestType, document, results, step, feed);
  });
  step(data, feed);
}

void Location::checkLocationSearchResult(std::int64_t requestType, const JSON& document,
                                         const std::shared_ptr<ArrayController>& results,
                                         const StepCompletion& step, const Dictionary& feed) {
  if (!results) return;
  if (requestType == kWorldWeatherOnline) {
    parseLocationResults(document, *results, requestType);
    return;
  }
  // The user's own key asks the same lookup, so its answer is read the same way.
  const JSON description = document["response"]["error"]["description"];
  if (description.type() != JSON::Type::null) {
    step(std::nullopt, feed);
    return;
  }
  parseLocationResults(document, *results, requestType);
}

void Location::parseLocationResults(const JSON& document, ArrayController& results,
                                    std::int64_t requestType) {
  if (results.content()) results.content()->clear();
  results.rearrangeObjects();
  if (requestType == kWorldWeatherOnline) {
    if (const auto found = document["search_api"]["result"].array()) {
      for (const JSON& r : *found)
        if (auto record = worldWeatherOnlineRecord(r)) results.addObject(Value(std::move(*record)));
    }
  } else if (const auto found = document["response"]["results"].array()) {
    for (const JSON& r : *found) results.addObject(Value(weatherUndergroundRecord(r, requestType)));
  } else {
    results.addObject(Value(weatherUndergroundRecord(document["location"], requestType)));
  }
  results.setSelectionIndex(0);
  results.rearrangeObjects();
}

void Location::addLocation(ArrayController& results, bool asHome, ScreenServices* services) {
  const Array selection = results.selectedObjects();
  if (selection.empty()) return;
  DefaultsStore& defaults = userDefaults();
  defaults.removeObjectForKey("UDLocationAdd");
  defaults.setObject("UDLocationAdd", Value(selection));
  ApplicationActions* delegate = services ? services->app : nullptr;
  SavedPlaces* saved = services ? services->savedPlaces : nullptr;
  const Dictionary* pick = selection.front().asDictionary();

  if (appNameIs("Harbinel")) {
    if (pick && saved) {
      saved->add(Value(*pick));
      const std::string code = textMember(*pick, "LocationCode");
      defaults.setString(weatherQueryKey(code), textMember(*pick, "LocationQuery"));
      defaults.setString("UVUveraraHome", code);
    }
    defaults.synchronize();
    if (delegate) delegate->refreshAllWeather();
    return;
  }

  if (saved) saved->list().setAvoidsEmptySelection(true);
  if (!pick || !saved) return;
  if (!asHome && saved->isFull()) {
    delay(0.0, Queue::main(), [] { showLocationLimitAlert(); });
    return;
  }
  if (textMember(*pick, "City") == "null") return;
  if (!asHome && !saved->contains(Value(*pick))) {
    saved->add(Value(*pick));
    defaults.synchronize();
  }
  const std::string code = textMember(*pick, "LocationCode");
  defaults.setString(weatherQueryKey(code), textMember(*pick, "LocationQuery"));
  if (asHome) defaults.setString("UVUveraraHome", code);
  defaults.synchronize();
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
