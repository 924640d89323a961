// The 41 icon groups. Every key of the catalogue leads to exactly one group; the group yields its
// icon in the style that "UDSelectedIcon" selects. The lists below keep the groups in one order
// for every table that is built from them.
#pragma once

// X(group): all 41 groups.
#define WK_ICON_GROUPS(X)   \
  X(partlyCloudyIcon)       \
  X(hazyIcon)               \
  X(cloudyIcon)             \
  X(clearIcon)              \
  X(sunnyIcon)              \
  X(partlySunnyIcon)        \
  X(rainIcon)               \
  X(lightRainIcon)          \
  X(snowIcon)               \
  X(lightSnowIcon)          \
  X(thunderstormIcon)       \
  X(fogIcon)                \
  X(overcastIcon)           \
  X(stormIcon)              \
  X(hurricaneIcon)          \
  X(sunriseIcon)            \
  X(sunsetIcon)             \
  X(moonIcon)               \
  X(moonFirstQuarterIcon)   \
  X(moonFullIcon)           \
  X(moonLastQuarterIcon)    \
  X(moonNewIcon)            \
  X(moonWaningCrescentIcon) \
  X(moonWaningGibbousIcon)  \
  X(moonWaxingCrescentIcon) \
  X(moonWaxingGibbousIcon)  \
  X(humidityIcon)           \
  X(umbrellaIcon)           \
  X(sunglassIcon)           \
  X(visibilityIcon)         \
  X(thermometerIcon)        \
  X(windNorthWestIcon)      \
  X(windWestIcon)           \
  X(windSouthWestIcon)      \
  X(windSouthIcon)          \
  X(windSouthEastIcon)      \
  X(windEastIcon)           \
  X(windNorthEastIcon)      \
  X(windNorthIcon)          \
  X(partlyCloudyNightIcon)  \
  X(sunnyNightIcon)

// X(group): the 39 groups that the line-drawing styles (2 and 3) draw themselves; for
// partlySunnyIcon and partlyCloudyNightIcon those styles draw the style-1 glyph.
#define WK_LINE_STYLE_GROUPS(X) \
  X(partlyCloudyIcon)           \
  X(hazyIcon)                   \
  X(cloudyIcon)                 \
  X(clearIcon)                  \
  X(sunnyIcon)                  \
  X(rainIcon)                   \
  X(lightRainIcon)              \
  X(snowIcon)                   \
  X(lightSnowIcon)              \
  X(thunderstormIcon)           \
  X(fogIcon)                    \
  X(overcastIcon)               \
  X(stormIcon)                  \
  X(hurricaneIcon)              \
  X(sunriseIcon)                \
  X(sunsetIcon)                 \
  X(moonIcon)                   \
  X(moonFirstQuarterIcon)       \
  X(moonFullIcon)               \
  X(moonLastQuarterIcon)        \
  X(moonNewIcon)                \
  X(moonWaningCrescentIcon)     \
  X(moonWaningGibbousIcon)      \
  X(moonWaxingCrescentIcon)     \
  X(moonWaxingGibbousIcon)      \
  X(humidityIcon)               \
  X(umbrellaIcon)               \
  X(sunglassIcon)               \
  X(visibilityIcon)             \
  X(thermometerIcon)            \
  X(windNorthWestIcon)          \
  X(windWestIcon)               \
  X(windSouthWestIcon)          \
  X(windSouthIcon)              \
  X(windSouthEastIcon)          \
  X(windEastIcon)               \
  X(windNorthEastIcon)          \
  X(windNorthIcon)              \
  X(sunnyNightIcon)

namespace wk {

enum class IconGroup {
#define WK_ICON_GROUP_ENUM(name) name,
  WK_ICON_GROUPS(WK_ICON_GROUP_ENUM)
#undef WK_ICON_GROUP_ENUM
};

inline constexpr int kIconGroupCount = 41;

}  // namespace wk
