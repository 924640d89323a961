// WeatherIcon1: the style-1 glyphs, drawn for style 1 and styles 4 to 7, and for partly sunny and
// partly cloudy night in every style. Filled bands: every subpath is closed and inner contours run
// against their outer contour, so a non-zero fill leaves the holes empty.
#pragma once

#include "icons/glyph_outline.h"
#include "icons/icon_group.h"

namespace wk {

class WeatherIcon1 {
 public:
  WeatherIcon1() = delete;

#define WK_DECLARE_STYLE1_GLYPH(name) static GlyphOutline name();
  WK_ICON_GROUPS(WK_DECLARE_STYLE1_GLYPH)
#undef WK_DECLARE_STYLE1_GLYPH

  // The moon disc with a phase shape whose left half reaches x = a at mid-height (b: the x of
  // its left control points). 37.92, 43.5: full moon; 44.15, 46.94: waxing gibbous.
  static GlyphOutline moonPhaseGlyph(double a, double b);
  // The compass about (48, 50) with a horizontal needle; the pointer runs (48, 56), (p, q), (r, s).
  static GlyphOutline horizontalWindGlyph(int p, int q, int r, int s);
};

}  // namespace wk
