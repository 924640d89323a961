/*
 * Turns a weather name or code and a style number into an icon outline. The name is lowered and
 * looked up in one of two key tables to give a group, the group gives a table of glyph functions
 * by style, and the style number picks the one function that is run. The overloads without a style
 * read the stored setting on each call and hand it to the overload that takes one. Tile names may
 * also carry a wind bearing, which is first turned into a word key. An unknown name or style ends
 * in the empty outline.
 */
#include "icons/weather_icons.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "icons/glyph_sets.h"
#include "platform/text/text.h"
#include "shared/globals.h"

namespace wk {
namespace {

using G = IconGroup;
using Key = std::pair<std::string_view, IconGroup>;

// Word keys: lower-case letters only, except the moon phases with their single blanks. The
// empty name is a key too; "unknown" is what the weather records hold for a missing value.
constexpr Key kWordKeys[] = {
    {"partlycloudy", G::partlyCloudyIcon},
    {"hazy", G::hazyIcon},
    {"wind", G::hazyIcon},
    {"cloudy", G::cloudyIcon},
    {"mostlycloudy", G::cloudyIcon},
    {"", G::cloudyIcon},
    {"clear", G::clearIcon},
    {"sun", G::clearIcon},
    {"sunny", G::sunnyIcon},
    {"mostlysunny", G::sunnyIcon},
    {"partlysunny", G::partlySunnyIcon},
    {"sleet", G::rainIcon},
    {"chancesleet", G::rainIcon},
    {"rain", G::rainIcon},
    {"chancerain", G::rainIcon},
    {"heavyrain", G::rainIcon},
    {"unknown", G::rainIcon},
    {"lightrain", G::lightRainIcon},
    {"snow", G::snowIcon},
    {"chancesnow", G::snowIcon},
    {"heavysnow", G::snowIcon},
    {"lightsnow", G::lightSnowIcon},
    {"flurries", G::lightSnowIcon},
    {"chanceflurries", G::lightSnowIcon},
    {"tstorms", G::thunderstormIcon},
    {"chancetstorms", G::thunderstormIcon},
    {"fog", G::fogIcon},
    {"overcast", G::overcastIcon},
    {"mist", G::overcastIcon},
    {"storm", G::stormIcon},
    {"hail", G::stormIcon},
    {"hurricane", G::hurricaneIcon},
    {"sunrise", G::sunriseIcon},
    {"sunset", G::sunsetIcon},
    {"moon", G::moonIcon},
    {"moon first quarter", G::moonFirstQuarterIcon},
    {"moon full", G::moonFullIcon},
    {"moon last quarter", G::moonLastQuarterIcon},
    {"moon new", G::moonNewIcon},
    {"new moon", G::moonNewIcon},
    {"moon new moon", G::moonNewIcon},
    {"moon waning crescent", G::moonWaningCrescentIcon},
    {"moon waning gibbous", G::moonWaningGibbousIcon},
    {"moon waxing crescent", G::moonWaxingCrescentIcon},
    {"moon waxing gibbous", G::moonWaxingGibbousIcon},
    {"humidity", G::humidityIcon},
    {"umbrella", G::umbrellaIcon},
    {"sunglass", G::sunglassIcon},
    {"visibility", G::visibilityIcon},
    {"thermometer", G::thermometerIcon},
    {"windwn", G::windNorthWestIcon},
    {"windwnw", G::windNorthWestIcon},
    {"windnw", G::windNorthWestIcon},
    {"windnnw", G::windNorthWestIcon},
    {"windnwn", G::windNorthWestIcon},
    {"windw", G::windWestIcon},
    {"windwest", G::windWestIcon},
    {"windsw", G::windSouthWestIcon},
    {"windws", G::windSouthWestIcon},
    {"winds", G::windSouthIcon},
    {"windsouth", G::windSouthIcon},
    {"windes", G::windSouthEastIcon},
    {"windse", G::windSouthEastIcon},
    {"windsse", G::windSouthEastIcon},
    {"winde", G::windEastIcon},
    {"windeast", G::windEastIcon},
    {"windne", G::windNorthEastIcon},
    {"winden", G::windNorthEastIcon},
    {"windene", G::windNorthEastIcon},
    {"windn", G::windNorthIcon},
    {"windnorth", G::windNorthIcon},
    {"partlycloudynight", G::partlyCloudyNightIcon},
    {"partlysunnynight", G::partlyCloudyNightIcon},
    {"sunnynight", G::sunnyNightIcon},
    {"mostlysunnynight", G::sunnyNightIcon},
};

// Code keys: the provider's "weatherCode" values and four negative codes.
constexpr Key kCodeKeys[] = {
    {"116", G::partlyCloudyIcon}, {"-4", G::hazyIcon},       {"143", G::hazyIcon},
    {"-3", G::cloudyIcon},        {"-2", G::cloudyIcon},     {"-1", G::cloudyIcon},
    {"119", G::cloudyIcon},       {"122", G::cloudyIcon},    {"335", G::cloudyIcon},
    {"386", G::cloudyIcon},       {"113", G::clearIcon},     {"176", G::rainIcon},
    {"182", G::rainIcon},         {"263", G::rainIcon},      {"266", G::rainIcon},
    {"293", G::rainIcon},         {"296", G::rainIcon},      {"299", G::rainIcon},
    {"302", G::rainIcon},         {"305", G::rainIcon},      {"308", G::rainIcon},
    {"311", G::rainIcon},         {"314", G::rainIcon},      {"317", G::rainIcon},
    {"320", G::rainIcon},         {"350", G::rainIcon},      {"353", G::rainIcon},
    {"356", G::rainIcon},         {"359", G::rainIcon},      {"362", G::rainIcon},
    {"365", G::rainIcon},         {"377", G::rainIcon},      {"179", G::snowIcon},
    {"185", G::snowIcon},         {"227", G::snowIcon},      {"230", G::snowIcon},
    {"284", G::snowIcon},         {"323", G::snowIcon},      {"326", G::snowIcon},
    {"329", G::snowIcon},         {"332", G::snowIcon},      {"338", G::snowIcon},
    {"368", G::snowIcon},         {"371", G::snowIcon},      {"392", G::snowIcon},
    {"395", G::snowIcon},         {"281", G::lightSnowIcon}, {"374", G::lightSnowIcon},
    {"200", G::thunderstormIcon}, {"248", G::fogIcon},       {"260", G::fogIcon},
    {"389", G::stormIcon},
};

// Adding or dropping a key means changing the count here. The check does not notice a key entered
// twice; find would then return the earlier entry.
static_assert(std::size(kWordKeys) == 75);
static_assert(std::size(kCodeKeys) == 52);

// Any character of the Unicode decimal-digit category, in any script.
bool holdsDecimalDigit(std::string_view name) {
  // Whole code points are needed because the digits of some scripts lie beyond U+FFFF and would be
  // split over two QChars.
  const QList<uint> codePoints =
      QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUcs4();
  return std::any_of(codePoints.begin(), codePoints.end(),
                     [](uint c) { return QChar::isDigit(static_cast<char32_t>(c)); });
}

template <std::size_t N>
std::optional<IconGroup> find(const Key (&table)[N], std::string_view key) {
  for (const Key& entry : table)
    if (entry.first == key) return entry.second;
  return std::nullopt;
}

}  // namespace

// One digit anywhere sends the name to the code table alone: "113" gives clearIcon, but "rain2"
// gives nothing, as the word table is not tried afterwards. Lowering lets "Rain" match the
// lower-case word keys.
std::optional<IconGroup> WeatherIcons::iconGroupForName(std::string_view name) {
  const std::string key = text::lower(name);
  return holdsDecimalDigit(name) ? find(kCodeKeys, key) : find(kWordKeys, key);
}

GlyphOutline WeatherIcons::iconPath(std::string_view name) {
  return iconPath(name, selectedStyle(userDefaults()));
}

GlyphOutline WeatherIcons::iconPath(std::string_view name, std::int64_t style) {
  const std::optional<IconGroup> group = iconGroupForName(name);
  return group ? iconForGroup(*group, style) : GlyphOutline{};
}

GlyphOutline WeatherIcons::tileIconPath(std::string_view name) {
  return tileIconPath(name, selectedStyle(userDefaults()));
}

// Accepts "wind" followed by degrees, such as "wind270", and draws the nearest of sixteen compass
// points; the prefix must be lower case. Plain iconPath would find nothing for such a name,
// because its digits lead to the code table.
GlyphOutline WeatherIcons::tileIconPath(std::string_view name, std::int64_t style) {
  constexpr std::string_view kWind = "wind";
  // The cut is limited to the name's length because substr throws when asked to start past the
  // end, and this runs for names shorter than the prefix too.
  const std::string_view rest = name.substr(std::min(name.size(), kWind.size()));
  const auto degrees = name.starts_with(kWind) ? text::scanDouble(rest) : std::nullopt;
  // Names without a bearing, such as "rain", take the ordinary lookup. Infinity and NaN go there
  // too, since the arithmetic below could give no usable index for them.
  if (!degrees || !std::isfinite(*degrees)) return iconPath(name, style);
  // N, NNE, NE, ... NNW; the glyphs are eight, so a three-letter point draws the two-letter
  // direction it names, as the word keys do.
  static constexpr std::string_view kPoints[16] = {
      "windn", "windne", "windne", "windene", "winde", "windse",  "windse", "windsse",
      "winds", "windsw", "windsw", "windsw",  "windw", "windwnw", "windnw", "windnnw"};
  // The inner fmod keeps the sign, so a full turn is added and the outer fmod brings the sum back
  // below 360: -90 becomes 270, and 450 becomes 90.
  const double turned = std::fmod(std::fmod(*degrees, 360.0) + 360.0, 360.0);
  // Each point covers 22.5 degrees about its centre: 270 gives 12, "windw". From 348.75 upwards
  // the rounding gives 16, one past the table, and the remainder takes it back to 0, "windn".
  return iconPath(kPoints[int(std::lround(turned / 22.5)) % 16], style);
}

GlyphOutline WeatherIcons::iconForGroup(IconGroup group) {
  return iconForGroup(group, selectedStyle(userDefaults()));
}

// The style table is built anew for each call, but it holds functions, not outlines, so only the
// chosen glyph is made.
GlyphOutline WeatherIcons::iconForGroup(IconGroup group, std::int64_t style) {
  return pathForSelectedIconStyle(iconStyleTable(group), style);
}

std::int64_t WeatherIcons::selectedStyle(const DefaultsStore& settings) {
  return settings.integerForKey("UDSelectedIcon");
}

// Defines one member function per group, each drawing its group in the stored style; a name added
// to WK_ICON_GROUPS gets its definition here without further edits.
#define WK_DEFINE_GROUP(name)             \
  GlyphOutline WeatherIcons::name() {     \
    return iconForGroup(IconGroup::name); \
  }
WK_ICON_GROUPS(WK_DEFINE_GROUP)
#undef WK_DEFINE_GROUP

WeatherIcons::IconStyleTable WeatherIcons::iconStyleTable(IconGroup group) {
  // Styles 4 to 7 draw what entry "1" draws.
  const StyleEntry first = glyph_sets::style1(group);
  // For partlySunnyIcon and partlyCloudyNightIcon, entries "2" and "3" also hold the style-1
  // function, so those two groups look the same in all seven styles.
  return {{{"1", first},
           {"2", glyph_sets::style2(group)},
           {"3", glyph_sets::style3(group)},
           {"4", first},
           {"5", first},
           {"6", first},
           {"7", first}}};
}

GlyphOutline WeatherIcons::pathForSelectedIconStyle(const IconStyleTable& table) {
  return pathForSelectedIconStyle(table, selectedStyle(userDefaults()));
}

GlyphOutline WeatherIcons::pathForSelectedIconStyle(const IconStyleTable& table,
                                                    std::int64_t style) {
  // Entries are keyed by decimal text, so the number is written out before comparing. In the
  // tables built above, 5 finds "5", while 0, 8 or a negative number finds no entry and gives the
  // empty outline.
  const std::string key = std::to_string(style);
  for (const StyleTableEntry& entry : table)
    if (entry.key == key) return entry.make();
  return {};
}

}  // namespace wk
