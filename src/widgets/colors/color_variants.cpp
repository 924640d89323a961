/*
 * Derives variants of a colour, mostly by taking it to hue, saturation and brightness, changing
 * those and converting back. light and dark instead shift red, green and blue, and the
 * black-or-white choices use a weighted luminance. Brightness and saturation go to fromHsba
 * without being clamped here.
 */
#include "widgets/colors/color_variants.h"

#include "widgets/colors/color_components.h"

namespace wk::colors {

namespace {

double luminance(const Color& c) {
  return 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
}

// A hue fraction turned by degrees, wrapped once into range.
double turned(double hue, double degrees) {
  // One wrap is enough for a hue within 0 to 1 and a turn of at most 360°. Hue 0.9 turned by 180°
  // is 504°, then 144°, so 0.4; 18° turned by -30° is -12°, then 348°.
  double d = hue * 360 + degrees;
  if (d > 360)
    d -= 360;
  else if (d < 0)
    d += 360;
  return d / 360;
}

// Factors are relative: brightness 0.8 with factor 1.5 is passed on as 1.2.
Color withBrightness(const Color& c, double factor, double alphaFactor) {
  auto v = c.hsba();
  return Color::fromHsba({v.h, v.s, v.b * factor, v.a * alphaFactor});
}

Color blackOrWhite(const Color& c, double threshold, double alpha) {
  // Threshold 0.4 picks black for luminance above 0.6, threshold 0.5 for luminance above 0.5.
  return Color::white(1 - luminance(c) < threshold ? 0.0 : 1.0, alpha);
}

}  // namespace

Color lightenedColor(const Color& c, double percentage) {
  return withBrightness(c, 1 + percentage, 1);
}
Color lightenedColor(const Color& c, double percentage, double alpha) {
  return withBrightness(c, 1 + percentage, alpha);
}
Color darkenedColor(const Color& c, double percentage) {
  return withBrightness(c, 1 - percentage, 1);
}
Color darkenedColor(const Color& c, double percentage, double alpha) {
  return withBrightness(c, 1 - percentage, alpha);
}
Color colorAlpha(const Color& c, double alpha) {
  return withBrightness(c, 1, alpha);
}

Color light(const Color& c, double by) {
  return lighten(c, by).withAlpha(1.0);
}
Color dark(const Color& c, double by) {
  return darken(c, by).withAlpha(1.0);
}

Color blackOrWhiteAlpha(const Color& c, double alpha) {
  return blackOrWhite(c, 0.4, alpha);
}
Color blackOrWhiteColor(const Color& c) {
  return blackOrWhite(c, 0.4, 1.0);
}
Color blackOrWhiteContrastingColor(const Color& c) {
  return blackOrWhite(c, 0.5, 1.0);
}

bool isLight(const Color& c) {
  return (299 * c.red + 587 * c.green + 114 * c.blue) / 1000 > 0.5;
}

Color complementaryColor(const Color& c) {
  auto v = c.hsba();
  return Color::fromHsba({turned(v.h, 180), v.s, v.b, v.a});
}

std::array<Color, 4> colorScheme(const Color& c, ColorScheme type) {
  const auto hsba = c.hsba();
  const double h = hsba.h, s = hsba.s, b = hsba.b, a = hsba.a;
  auto make = [a](double hue, double sat, double bri) {
    return Color::fromHsba({hue, sat, bri, a});
  };
  switch (type) {
    case ColorScheme::Analagous:
      // For hue 10° the four hues are 40°, 25°, 355° and 340°; the outer two lose more brightness.
      // The given colour is not among them.
      return {make(turned(h, 30), s - 0.05, b - 0.1), make(turned(h, 15), s - 0.05, b - 0.05),
              make(turned(h, -15), s - 0.05, b - 0.05), make(turned(h, -30), s - 0.05, b - 0.1)};
    case ColorScheme::Monochromatic:
      // Brightness 0.9 gives 0.3, 0.45, 0.6 and 0.72, all at the same hue.
      return {make(h, s / 2, b / 3), make(h, s, b / 2), make(h, s / 3, 2 * b / 3),
              make(h, s, 4 * b / 5)};
    case ColorScheme::Triad:
      return {make(turned(h, 120), 2 * s / 3, b - 0.05), make(turned(h, 120), s, b),
              make(turned(h, 240), s, b), make(turned(h, 240), 2 * s / 3, b - 0.05)};
    case ColorScheme::Complementary:
      // Leaves the switch for the return below, which also serves a value outside the enumeration,
      // so every path returns a scheme.
      break;
  }
  // The first pair keeps the hue and the second takes the opposite one; the third colour is the
  // plain complement.
  return {make(h, s, 4 * b / 5), make(h, 5 * s / 7, b), make(turned(h, 180), s, b),
          make(turned(h, 180), 5 * s / 7, b)};
}

}  // namespace wk::colors
