#include "icons/glyph_sets.h"

#include "icons/weather_icon2.h"

// Styles 1 and 3 are bound here, and only here. CMake defines WK_ICONS_HAVE_STYLE1 and
// WK_ICONS_HAVE_STYLE3 when their glyph sets are part of the build; until then their entries
// give the empty outline.
#if WK_ICONS_HAVE_STYLE1
#include "icons/weather_icon1.h"
#endif
#if WK_ICONS_HAVE_STYLE3
#include "icons/weather_icon3.h"
#endif

namespace wk::glyph_sets {
namespace {

[[maybe_unused]] GlyphOutline emptyGlyph() {
  return {};
}

}  // namespace

GlyphFunction style1(IconGroup group) {
#if WK_ICONS_HAVE_STYLE1
  switch (group) {
#define WK_STYLE1_CASE(name) \
  case IconGroup::name:      \
    return &WeatherIcon1::name;
    WK_ICON_GROUPS(WK_STYLE1_CASE)
#undef WK_STYLE1_CASE
  }
#else
  (void)group;
#endif
  return &emptyGlyph;
}

GlyphFunction style2(IconGroup group) {
  switch (group) {
#define WK_STYLE2_CASE(name) \
  case IconGroup::name:      \
    return &WeatherIcon2::name;
    WK_LINE_STYLE_GROUPS(WK_STYLE2_CASE)
#undef WK_STYLE2_CASE
    case IconGroup::partlySunnyIcon:
    case IconGroup::partlyCloudyNightIcon:
      break;
  }
  return style1(group);
}

GlyphFunction style3(IconGroup group) {
#if WK_ICONS_HAVE_STYLE3
  switch (group) {
#define WK_STYLE3_CASE(name) \
  case IconGroup::name:      \
    return &WeatherIcon3::name;
    WK_LINE_STYLE_GROUPS(WK_STYLE3_CASE)
#undef WK_STYLE3_CASE
    case IconGroup::partlySunnyIcon:
    case IconGroup::partlyCloudyNightIcon:
      break;
  }
  return style1(group);
#else
  switch (group) {
    case IconGroup::partlySunnyIcon:
    case IconGroup::partlyCloudyNightIcon:
      return style1(group);
    default:
      return &emptyGlyph;
  }
#endif
}

}  // namespace wk::glyph_sets
