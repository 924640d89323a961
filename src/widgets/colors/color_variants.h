// Colours derived from a colour: lighter, darker and more transparent variants, black or white
// for contrast, the complementary hue and four-colour schemes. Hue turns are in degrees and
// wrap once (420° becomes 60°; exactly 360° stays, the same hue as 0°); nothing is clamped
// unless a function says so.
#pragma once

#include <array>

#include "platform/graphics/color.h"
#include "widgets/colors/color_enums.h"

namespace wk::colors {

// Brightness × (1 + percentage) or × (1 − percentage); hue and saturation kept. The forms
// with an alpha multiply the colour's alpha by it.
Color lightenedColor(const Color& c, double percentage);
Color lightenedColor(const Color& c, double percentage, double alpha);
Color darkenedColor(const Color& c, double percentage);
Color darkenedColor(const Color& c, double percentage, double alpha);
// The colour's alpha multiplied by alpha.
Color colorAlpha(const Color& c, double alpha);

// Each of red, green and blue raised (capped at 1) or lowered (floored at 0) by the amount;
// the result is opaque whatever the colour's alpha.
Color light(const Color& c, double by);
Color dark(const Color& c, double by);

// Black for a colour of darkness (1 − weighted luminance) strictly below 0.4, else white;
// the contrasting form moves the threshold to 0.5.
Color blackOrWhiteAlpha(const Color& c, double alpha);
Color blackOrWhiteColor(const Color& c);
Color blackOrWhiteContrastingColor(const Color& c);
// Weighted brightness (299·r + 587·g + 114·b) / 1000 above 0.5.
bool isLight(const Color& c);

// Hue turned by 180°.
Color complementaryColor(const Color& c);
std::array<Color, 4> colorScheme(const Color& c, ColorScheme type);

}  // namespace wk::colors
