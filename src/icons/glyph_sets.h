// The glyph sets behind the style tables: for a group and a drawn style (1, 2 or 3), the glyph
// function that makes that style's glyph.
#pragma once

#include "icons/glyph_outline.h"
#include "icons/icon_group.h"

namespace wk::glyph_sets {

using GlyphFunction = GlyphOutline (*)();

GlyphFunction style1(IconGroup group);
GlyphFunction style2(IconGroup group);  // the style-1 glyph where style 2 has none
GlyphFunction style3(IconGroup group);  // the style-1 glyph where style 3 has none

}  // namespace wk::glyph_sets
