/*
 * Converts colours to and from CIE spaces and CMYK. L*a*b* goes through linear light and XYZ in
 * both directions, with each curve paired with its inverse, so constants and thresholds must
 * change together. CMYK works directly on the companded components.
 */
#include "widgets/colors/color_spaces.h"

#include <algorithm>
#include <cmath>

namespace wk::colors {

namespace {

constexpr double kWhiteX = 0.95047, kWhiteZ = 1.08883;
// The two branches meet at kEpsilon: the cube root of 0.008856 and 7.787 × 0.008856 + 0.13793 are
// both about 0.2069.
constexpr double kEpsilon = 0.008856, kKappa = 7.787, kOffset = 0.13793103448276;

double compand(double v) {
  return v > 0.0031308 ? 1.055 * std::pow(v, 0.41666666666667) - 0.055 : 12.92 * v;
}

double linearize(double v) {
  return v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
}

double labToLinear(double f) {
  double cube = f * f * f;
  // Testing the cube, not f, switches branches at the same point as linearToLab.
  return cube > kEpsilon ? cube : (f - kOffset) / kKappa;
}

double linearToLab(double t) {
  return t > kEpsilon ? std::cbrt(t) : kKappa * t + kOffset;
}

}  // namespace

Color fromCIE_LAB(const Lab& lab) {
  double fy = (lab.l + 16) / 116;
  double fx = fy + lab.a / 500;
  double fz = fy - lab.b / 200;
  double x = kWhiteX * labToLinear(fx), y = labToLinear(fy), z = kWhiteZ * labToLinear(fz);
  double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
  double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
  double b = 0.0557 * x - 0.2040 * y + 1.0570 * z;
  return {compand(r), compand(g), compand(b), lab.alpha};
}

Color fromCmyk(const Cmyk& v) {
  return {1 - (v.c * (1 - v.k) + v.k), 1 - (v.m * (1 - v.k) + v.k), 1 - (v.y * (1 - v.k) + v.k),
          1.0};
}

Xyz xyz(const Color& c) {
  double r = linearize(c.red), g = linearize(c.green), b = linearize(c.blue);
  return {0.4124 * r + 0.3576 * g + 0.1805 * b, 0.2126 * r + 0.7152 * g + 0.0722 * b,
          0.0193 * r + 0.1192 * g + 0.9505 * b, c.alpha};
}

Lab CIE_LAB(const Color& c) {
  Xyz v = xyz(c);
  double fx = linearToLab(v.x / kWhiteX), fy = linearToLab(v.y), fz = linearToLab(v.z / kWhiteZ);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz), v.alpha};
}

Cmyk cmyk(const Color& c) {
  // The 1.0 caps k when all components are negative.
  double k = std::min({1 - c.red, 1 - c.green, 1 - c.blue, 1.0});
  // Without this return, black would divide by zero below. For (0.5, 0.25, 0), k is 0.5 and the
  // rest are 0, 0.5 and 1.
  if (k == 1.0) return {0, 0, 0, 1};
  return {(1 - c.red - k) / (1 - k), (1 - c.green - k) / (1 - k), (1 - c.blue - k) / (1 - k), k};
}

}  // namespace wk::colors
