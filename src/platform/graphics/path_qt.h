// The drawing boundary of Path: Qt paints in y-down coordinates, the model is y-up.
#pragma once

#include <QPainterPath>

#include "platform/graphics/path.h"

namespace wk {

// A QPainterPath with the same elements in the same order (non-zero winding), each point
// flipped within a box of the given height: y becomes boxHeight - y. An empty path gives an
// empty QPainterPath.
QPainterPath toQPainterPath(const Path& path, double boxHeight);

}  // namespace wk
