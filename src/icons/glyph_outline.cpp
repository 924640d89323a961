/*
 * Replays a glyph's element array as path calls, in array order; a count of 0 leaves the path
 * empty.
 */
#include "icons/glyph_outline.h"

namespace wk {

GlyphOutline buildGlyph(const GlyphElement* elements, std::size_t count) {
  GlyphOutline path;
  for (std::size_t i = 0; i < count; ++i) {
    const GlyphElement& e = elements[i];
    switch (e.kind) {
      case GlyphElement::M:
        path.moveTo({e.x, e.y});
        break;
      case GlyphElement::L:
        path.lineTo({e.x, e.y});
        break;
      case GlyphElement::C:
        // The end point goes first, ahead of both control points.
        path.curveTo({e.x, e.y}, {e.x1, e.y1}, {e.x2, e.y2});
        break;
      case GlyphElement::Z:
        path.closePath();
        break;
    }
  }
  return path;
}

}  // namespace wk
