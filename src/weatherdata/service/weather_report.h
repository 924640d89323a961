// The format of a WeatherReport: an array of the current-conditions record, the extras, and the
// details, hourly and daily lists that the answer had (a missing list is left out and the later
// ones move forward). Also the per-location settings keys and the "|"-separated tile texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace wk {

// Per-location settings keys: the prefix with the LocationCode appended, no separator.
std::string weatherReportKey(std::string_view locationCode);  // "UVUverara" + code
std::string weatherUpdateKey(std::string_view locationCode);  // "UVUveraraUpdate" + code
std::string weatherQueryKey(std::string_view locationCode);   // "UVUveraraCode" + code
std::string locationThemeKey(std::string_view locationCode);  // "UDTheme" + code

// The 70 keys of a WeatherRecord in the order the converters build it.
const std::array<std::string_view, 70>& weatherRecordKeys();
// "LocalTime" and "WeatherCode": only World Weather Online records hold them.
bool isWorldWeatherOnlineOnlyKey(std::string_view key);

// The six extras: "FeedType" and five texts, each what the record holds under the same key.
Dictionary weatherExtras(const Dictionary& record);

// record, extras, then each list that is present, in the order details, hourly, daily.
Array makeWeatherReport(Dictionary record, std::optional<Array> details,
                        std::optional<Array> hourly, std::optional<Array> daily);

enum class Tile { Humidity, Chill, Wind, Sun, Hourly };
// Fills a tile template; each "%@" takes the next argument as it comes (no escaping).
// Humidity with "65%", "14°C", "3" -> "-1|humidity|65%|Humidity|rain|14°C|Dew Point|sunglass|3|UV".
std::string detailRowString(Tile tile, const std::vector<std::string>& arguments);
// A tile row: "title", "info" and "note" empty, "icon" the tile text.
Dictionary tileRow(std::string tileText);
// An ordinary row.
Dictionary detailRow(std::string title, std::string info, std::string note, std::string icon);

// A row text that begins with "-1|" is a tile.
bool isTileText(std::string_view rowText);
// The first ten fields of a tile text; nullopt when it has fewer (nothing is drawn then).
std::optional<std::array<std::string, 10>> tileFields(std::string_view tileText);

}  // namespace wk
