/*
 * Converts between the model's doubles and QColor; only the way to Qt clamps, so components
 * outside 0...1 do not survive a round trip.
 */
#include "platform/graphics/color_qt.h"

#include <algorithm>

namespace wk {

QColor toQColor(const Color& c) {
  const auto unit = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
  return QColor::fromRgbF(unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha));
}

Color fromQColor(const QColor& c) {
  return {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
}

}  // namespace wk
