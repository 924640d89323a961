// The painting boundary of Color: Qt's colour with the components clamped to 0...1.
#pragma once

#include <QColor>

#include "platform/graphics/color.h"

namespace wk {

QColor toQColor(const Color& color);
Color fromQColor(const QColor& color);

}  // namespace wk
