// The scene graph uses the project's one colour type.
#pragma once

#include "platform/graphics/color.h"

namespace wk::scene {

using Color = wk::Color;

}  // namespace wk::scene
