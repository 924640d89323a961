/*
 * Replays a path's elements on a QPainterPath, flipping each point on the way.
 */
#include "platform/graphics/path_qt.h"

namespace wk {

QPainterPath toQPainterPath(const Path& path, double boxHeight) {
  QPainterPath out;
  // Qt fills odd-even by default, which would leave holes where same-direction outlines overlap.
  out.setFillRule(Qt::WindingFill);
  // In a box 100 high, y = 10 becomes 90; control points need the same flip to keep a curve's
  // shape.
  const auto flip = [boxHeight](Point p) { return QPointF(p.x, boxHeight - p.y); };
  for (const PathElement& e : path.elements()) {
    switch (e.kind) {
      case PathElement::Kind::MoveTo:
        out.moveTo(flip(e.points[0]));
        break;
      case PathElement::Kind::LineTo:
        out.lineTo(flip(e.points[0]));
        break;
      case PathElement::Kind::CurveTo:
        out.cubicTo(flip(e.points[0]), flip(e.points[1]), flip(e.points[2]));
        break;
      case PathElement::Kind::Close:
        out.closeSubpath();
        break;
    }
  }
  return out;
}

}  // namespace wk
