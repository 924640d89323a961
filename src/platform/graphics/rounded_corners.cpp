/*
 * Reads the corner properties of a window and clears its corners on a paint device.
 * cutWindowCorners does not consult windowShowsDesktop itself, so that decision rests with the
 * caller.
 */
#include "platform/graphics/rounded_corners.h"

#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>
#include <algorithm>

namespace wk {

double windowCornerRadius(const QObject* window) {
  if (!window) return 0;
  bool ok = false;
  const double r = window->property(kCornerRadiusProperty).toDouble(&ok);
  return ok && r > 0 ? r : 0;
}

bool windowShowsDesktop(const QObject* window) {
  return window && window->property(kShowsDesktopProperty).toBool();
}

void cutWindowCorners(QPaintDevice& device, QSizeF window, double radius, QPointF origin) {
  // Half the shorter side is the limit: radius 30 on a 100 x 20 window cuts 10.
  const double r = std::min({radius, window.width() / 2, window.height() / 2});
  // Written as a negation so that a NaN radius also returns.
  if (!(r > 0)) return;
  const QRectF area(origin, QSizeF(device.width(), device.height()));
  // Each corner: the square of the radius less its quarter circle.
  QPainterPath cut;
  const auto corner = [&](QPointF at, QRectF circle, double startAngle) {
    if (!area.intersects(QRectF(std::min(at.x(), circle.center().x()),
                                std::min(at.y(), circle.center().y()), r, r)))
      return;
    cut.moveTo(at);
    cut.arcTo(circle, startAngle, 90);
    cut.closeSubpath();
  };
  const double w = window.width(), h = window.height(), d = 2 * r;
  // Qt measures angles counterclockwise from three o'clock, so 90 sweeps from the top of the
  // circle to its left.
  corner({0, 0}, {0, 0, d, d}, 90);
  corner({w, 0}, {w - d, 0, d, d}, 0);
  corner({0, h}, {0, h - d, d, d}, 180);
  corner({w, h}, {w - d, h - d, d, d}, 270);
  if (cut.isEmpty()) return;
  QPainter painter(&device);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  // Moves the cut from window to device coordinates. Clear mode ignores the black; only the
  // coverage counts.
  painter.fillPath(cut.translated(-origin), Qt::black);
}

}  // namespace wk
