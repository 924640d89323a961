// WeatherIcon3: the style-3 glyphs, thin line art of open strokes and closed contours. Every
// glyph ends with a close of the subpath drawn last. No glyph for partlySunnyIcon and
// partlyCloudyNightIcon (style 1 draws those).
#pragma once

#include "icons/glyph_outline.h"
#include "icons/icon_group.h"

namespace wk {

class WeatherIcon3 {
 public:
  WeatherIcon3() = delete;

#define WK_DECLARE_STYLE3_GLYPH(name) static GlyphOutline name();
  WK_LINE_STYLE_GROUPS(WK_DECLARE_STYLE3_GLYPH)
#undef WK_DECLARE_STYLE3_GLYPH
};

}  // namespace wk
