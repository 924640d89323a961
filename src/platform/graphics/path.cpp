/*
 * Derives a scaled copy and a bounding box from a path's stored points.
 */
#include "platform/graphics/path.h"

#include <algorithm>

namespace wk {

// The line width comes over with the copy and is not scaled.
Path Path::scaled(double factor) const {
  Path out = *this;
  // Points an element does not name stay at the origin, as the builders leave them.
  for (PathElement& e : out.elements_)
    for (Point& p : e.points) p = {p.x * factor, p.y * factor};
  return out;
}

Rect Path::controlPointBounds() const {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const PathElement& e : elements_) {
    // Unused slots hold the origin and must not count: a line from (5, 5) to (9, 8) gives a 4 x 3
    // box at (5, 5), not one stretched to (0, 0).
    const int named = e.kind == PathElement::Kind::CurveTo ? 3
                      : e.kind == PathElement::Kind::Close ? 0
                                                           : 1;
    for (int i = 0; i < named; ++i) {
      const Point p = e.points[static_cast<std::size_t>(i)];
      if (!any) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        any = true;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace wk
