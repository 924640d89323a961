// GlyphOutline: one icon in one style, an outline on the 100 by 100 box with its origin at the
// lower left and y upwards. Every glyph function returns a new one that the caller owns; the
// empty outline (no elements) is the only sign that there is no icon.
#pragma once

#include <cstddef>

#include "platform/graphics/path.h"

namespace wk {

using GlyphOutline = Path;

// One element of a glyph written as data: its kind, its end point and, for a curve, the control
// point that leaves the current point and the one that arrives at the end point.
struct GlyphElement {
  enum Kind : unsigned char { M, L, C, Z };
  Kind kind;
  double x = 0, y = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Builds a new outline from a glyph's elements, in order.
GlyphOutline buildGlyph(const GlyphElement* elements, std::size_t count);

template <std::size_t N>
GlyphOutline buildGlyph(const GlyphElement (&elements)[N]) {
  return buildGlyph(elements, N);
}

}  // namespace wk
