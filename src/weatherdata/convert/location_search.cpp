/*
 * Turns a parsed location-search answer into place records that share one set of keys, whichever
 * provider sent it. The request type picks the path: type 2 reads a result list and may drop
 * entries, while other types look for a provider error first, then a result list, then a single
 * place. Each accepted result becomes one record, in the answer's order, and no state is kept
 * between calls.
 */
#include "weatherdata/convert/location_search.h"

#include <string>

#include "weatherdata/convert/weather_convert.h"

namespace wk {

namespace {

// Serves twice: it selects the branch in convertLocationSearch and is written as "FeedType" into
// the records of that branch.
constexpr std::int64_t kWorldWeatherOnline = 2;

// The "value" text of the first object of a World Weather Online name list.
std::optional<std::string> firstName(const JSON& list) {
  const auto items = list.array();
  // The empty test must come before the [0] below. An empty list counts the same as no list.
  if (!items || items->empty()) return std::nullopt;
  auto name = (*items)[0]["value"].string();
  // An empty text counts as missing, so a blank region alone makes worldWeatherOnlinePlace drop
  // the whole result.
  if (!name || name->empty()) return std::nullopt;
  return name;
}

}  // namespace

std::optional<Dictionary> worldWeatherOnlinePlace(const JSON& r) {
  const auto area = firstName(r["areaName"]);
  const auto region = firstName(r["region"]);
  const auto country = firstName(r["country"]);
  if (!area || !region || !country) return std::nullopt;
  // Coordinates never cause a drop: unlike the three names, a missing one is replaced by the
  // placeholder text.
  const std::string lat = textOrUnknown(r["latitude"]);
  const std::string lon = textOrUnknown(r["longitude"]);
  // "TZShort" and "TZLong" carry the coordinates again here. makeRecord in model_weather.cpp tries
  // these two keys first when it looks for a place's latitude and longitude.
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

// Cannot fail, since each missing member becomes the text "null". City "Oslo" and country "NO"
// without a state give the code "OsloNO" and the display "Oslo, null, NO".
Dictionary weatherUndergroundPlace(const JSON& r, std::int64_t requestType) {
  const std::string city = textOrUnknown(r["city"]);
  const std::string country = textOrUnknown(r["country"]);
  const std::string state = textOrUnknown(r["state"]);
  return Dictionary{{"FeedType", Value(requestType)},
                    {"LocationCode", Value(city + country)},
                    {"LocationDisplay", Value(city + ", " + state + ", " + country)},
                    {"LocationQuery", Value(textOrUnknown(r["l"]))},
                    {"State", Value(state)},
                    {"City", Value(city)},
                    {"CountryName", Value(textOrUnknown(r["country_name"]))},
                    {"Name", Value(textOrUnknown(r["name"]))},
                    {"I", Value(textOrUnknown(r["l"]))},
                    {"ZMW", Value(textOrUnknown(r["zmw"]))},
                    {"Lat", Value(textOrUnknown(r["lat"]))},
                    {"Lon", Value(textOrUnknown(r["lon"]))},
                    {"Country", Value(country)},
                    {"TZShort", Value(textOrUnknown(r["tz_short"]))},
                    {"TZLong", Value(textOrUnknown(r["tz_long"]))}};
}

LocationSearchAnswer convertLocationSearch(const JSON& document, std::int64_t requestType) {
  LocationSearchAnswer answer;
  if (requestType == kWorldWeatherOnline) {
    // Without a result array the answer holds no places and providerError stays false.
    if (const auto found = document["search_api"]["result"].array()) {
      for (const JSON& r : *found)
        if (auto place = worldWeatherOnlinePlace(r)) answer.places.emplace_back(std::move(*place));
    }
    return answer;
  }
  // The user's own key asks the same lookup, so its answer is read the same way.
  if (document["response"]["error"]["description"].type() != JSON::Type::null) {
    // Returning before the results are read is what keeps `places` empty whenever this flag is
    // set.
    answer.providerError = true;
    return answer;
  }
  // An empty list is still a list: it yields no places and does not fall through to the single
  // "location".
  if (const auto found = document["response"]["results"].array()) {
    for (const JSON& r : *found)
      answer.places.emplace_back(weatherUndergroundPlace(r, requestType));
  } else {
    // Adds exactly one record, even if "location" is missing too; its texts then all come from the
    // placeholder.
    answer.places.emplace_back(weatherUndergroundPlace(document["location"], requestType));
  }
  return answer;
}

}  // namespace wk
