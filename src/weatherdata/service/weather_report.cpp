/*
 * Assembles report arrays and their rows, and converts tile texts between templates, "|"-separated
 * strings and fields. A report has the record at index 0 and the extras at index 1; what stands at
 * later places depends on which lists were given. A filled template travels as the "icon" of a
 * row, is recognised by its leading "-1|" and is split into ten fields again. The functions keep
 * no changing state, so they need no order of calls beyond that path.
 */
#include "weatherdata/service/weather_report.h"

namespace wk {

std::string weatherReportKey(std::string_view code) {
  return "UVUverara" + std::string(code);
}
std::string weatherUpdateKey(std::string_view code) {
  return "UVUveraraUpdate" + std::string(code);
}
std::string weatherQueryKey(std::string_view code) {
  return "UVUveraraCode" + std::string(code);
}
std::string locationThemeKey(std::string_view code) {
  return "UDTheme" + std::string(code);
}

const std::array<std::string_view, 70>& weatherRecordKeys() {
  // The size is part of the type: one name too many does not compile, but one too few leaves an
  // empty key at the end.
  static constexpr std::array<std::string_view, 70> kKeys = {
      "FeedType",
      "LocationCode",
      "LocalTime",
      "WindchillF",
      "ObservationTime",
      "UpdateTime",
      "Precip1hrString",
      "VisibilityMi",
      "PrecipTodayMetric",
      "FeelslikeC",
      "HeatIndexC",
      "Solarradiation",
      "PressureTrend",
      "PressureIn",
      "WindGustKPH",
      "IconUrl",
      "FeelslikeString",
      "TempC",
      "WindMph",
      "HeatIndexString",
      "HeatIndexF",
      "Nowcast",
      "RelativeHumidity",
      "WeatherCode",
      "Weather",
      "WindchillString",
      "LocalTZLong",
      "DewpointC",
      "Precip1hrIn",
      "SoilMoisture",
      "TempF",
      "WindchillC",
      "WindDegrees",
      "Precip1hrMetric",
      "DewpointF",
      "Icon",
      "WindGustMph",
      "PrecipTodayIn",
      "SoilTempF",
      "LocalTZShort",
      "WindKph",
      "PrecipTodayString",
      "WindString",
      "WindDir",
      "UV",
      "PressureMB",
      "TemperatureString",
      "VisibilityKM",
      "FeelslikeF",
      "LeafWetness",
      "DewpointString",
      "State",
      "Latitude",
      "City",
      "Country",
      "Zip",
      "Full",
      "Longitude",
      "StateName",
      "LocationDisplay",
      "Sunrise",
      "Sunset",
      "Moonrise",
      "Moonset",
      "MoonTime",
      "MoonPercentIlluminated",
      "MoonPhaseofMoon",
      "MoonAgeOfMoon",
      "MoonHemisphere",
      "CurrentWeatherURL",
  };
  return kKeys;
}

bool isWorldWeatherOnlineOnlyKey(std::string_view key) {
  return key == "LocalTime" || key == "WeatherCode";
}

Dictionary weatherExtras(const Dictionary& record) {
  Dictionary extras;
  for (std::string_view key : {"FeedType", "LocationCode", "WindchillF", "MoonPhaseofMoon",
                               "MoonAgeOfMoon", "MoonHemisphere"}) {
    auto it = record.find(key);
    // A key the record lacks is still entered, with an absent value, so the extras have the same
    // six keys for any record.
    extras.emplace(std::string(key), it == record.end() ? Value() : it->second);
  }
  return extras;
}

Array makeWeatherReport(Dictionary record, std::optional<Array> details,
                        std::optional<Array> hourly, std::optional<Array> daily) {
  Array report;
  // Must come before the record is moved into the report on the next step, since it reads the
  // record.
  Dictionary extras = weatherExtras(record);
  report.emplace_back(std::move(record));
  report.emplace_back(std::move(extras));
  // Presence decides, not length: an empty list still takes a place. With only the hourly list
  // given, it lands at index 2.
  for (auto* list : {&details, &hourly, &daily})
    if (*list) report.emplace_back(std::move(**list));
  return report;
}

std::string detailRowString(Tile tile, const std::vector<std::string>& arguments) {
  std::string_view format;
  // Each template has ten fields, the number tileFields requires. Wind takes six arguments, the
  // first completing a name ("NW" gives "windNW"); Hourly takes four, the first two joined in one
  // field; the others take three.
  switch (tile) {
    case Tile::Humidity:
      format = "-1|humidity|%@|Humidity|rain|%@|Dew Point|sunglass|%@|UV";
      break;
    case Tile::Chill:
      format = "-1|cloudy|%@|Wind Chill|rain|%@|Heat Index|visibility|%@|Visibility";
      break;
    case Tile::Wind:
      format = "-1|wind%@|%@|%@ mph|rain|%@|Precip - %@|umbrella|%@|Precip - mm";
      break;
    case Tile::Sun:
      format = "-1|sunrise|%@|Sunrise|sun|%@|Updates|sunset|%@|Sunset";
      break;
    case Tile::Hourly:
      format = "-1|humidity|%@%@|Humidity|thermometer|%@|Feels Like|sunglass|%@|UV";
      break;
  }
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Only the template is scanned, so a "%@" inside an argument stays as text, while a "|" in one
    // would shift the later fields. A missing argument leaves its place empty and surplus ones are
    // ignored.
    if (format.compare(i, 2, "%@") == 0) {
      if (next < arguments.size()) out += arguments[next];
      ++next;
      ++i;
    } else {
      out.push_back(format[i]);
    }
  }
  return out;
}

Dictionary tileRow(std::string tileText) {
  return detailRow("", "", "", std::move(tileText));
}

Dictionary detailRow(std::string title, std::string info, std::string note, std::string icon) {
  return {{"title", Value(std::move(title))},
          {"info", Value(std::move(info))},
          {"note", Value(std::move(note))},
          {"icon", Value(std::move(icon))}};
}

bool isTileText(std::string_view rowText) {
  // substr shortens to what is there, so an empty text or "-1" alone is simply not a tile.
  return rowText.substr(0, 3) == "-1|";
}

std::optional<std::array<std::string, 10>> tileFields(std::string_view tileText) {
  std::array<std::string, 10> fields;
  std::size_t count = 0, start = 0;
  while (count < 10) {
    std::size_t bar = tileText.find('|', start);
    // Without a further bar the length is npos minus start, still beyond the end, so the rest of
    // the text is taken. "a|b" gives "a" from 0 and "b" from 2; a closing bar gives an empty last
    // field.
    fields[count++] = std::string(tileText.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // Empty fields count, so nine bars are enough. The tenth field ends at the next bar, and
  // whatever follows that is dropped.
  if (count < 10) return std::nullopt;
  return fields;
}

}  // namespace wk
