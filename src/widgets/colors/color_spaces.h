// Conversions between the colour and CIE XYZ, CIE L*a*b* and CMYK. Nothing is clamped: an L*a*b*
// value outside the RGB gamut gives components below 0 or above 1.
#pragma once

#include "platform/graphics/color.h"
#include "widgets/colors/color_enums.h"

namespace wk::colors {

struct Xyz {
  double x = 0, y = 0, z = 0, alpha = 0;  // D65 white is (0.95047, 1.0, 1.08883)
};
struct Lab {
  double l = 0, a = 0, b = 0, alpha = 0;
};
struct Cmyk {
  double c = 0, m = 0, y = 0, k = 0;
  friend bool operator==(const Cmyk&, const Cmyk&) = default;
};

Color fromCIE_LAB(const Lab& lab);
// red = 1 − (c·(1 − k) + k), green and blue likewise; opaque.
Color fromCmyk(const Cmyk& cmyk);

// sRGB companding undone, then the D65 matrix: the inverse of fromCIE_LAB, so a colour made
// there reads back its L*, a* and b* within a few hundredths.
Xyz xyz(const Color& c);
Lab CIE_LAB(const Color& c);
inline double CIE_Lightness(const Color& c) {
  return CIE_LAB(c).l;
}
inline double CIE_a(const Color& c) {
  return CIE_LAB(c).a;
}
inline double CIE_b(const Color& c) {
  return CIE_LAB(c).b;
}

// Black is (0, 0, 0, 1): cyan, magenta and yellow are 0 when there is nothing but key.
Cmyk cmyk(const Color& c);
inline double cyan(const Color& c) {
  return cmyk(c).c;
}
inline double magenta(const Color& c) {
  return cmyk(c).m;
}
inline double yellow(const Color& c) {
  return cmyk(c).y;
}
inline double keyBlack(const Color& c) {
  return cmyk(c).k;
}

}  // namespace wk::colors
