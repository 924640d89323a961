// WeatherIcon2: the style-2 glyphs, the style in use unless the user picks another. Line
// drawings of open strokes and closed contours; every glyph ends with a close of the subpath
// drawn last. No glyph for partlySunnyIcon and partlyCloudyNightIcon (style 1 draws those).
#pragma once

#include "icons/glyph_outline.h"
#include "icons/icon_group.h"

namespace wk {

class WeatherIcon2 {
 public:
  WeatherIcon2() = delete;

#define WK_DECLARE_STYLE2_GLYPH(name) static GlyphOutline name();
  WK_LINE_STYLE_GROUPS(WK_DECLARE_STYLE2_GLYPH)
#undef WK_DECLARE_STYLE2_GLYPH
};

}  // namespace wk
