/*
 * Eases progress by solving the curve's x equation for its parameter t, then evaluating y at that
 * t.
 */
#include "platform/core/timing.h"

#include <algorithm>
#include <cmath>

namespace wk {

namespace {

struct Bezier {
  double x1, y1, x2, y2;
};

// One coordinate of a cubic Bezier whose end points are 0 and 1, so the first term vanishes and
// the last has no factor.
double bezierCoord(double a1, double a2, double t) {
  double u = 1 - t;
  return 3 * u * u * t * a1 + 3 * u * t * t * a2 + t * t * t;
}

double solveBezier(const Bezier& b, double x) {
  // Bisection on x(t): monotonic for control points inside 0..1.
  double lo = 0, hi = 1, t = x;
  // Each pass halves the interval, so 60 exhaust a double's precision. For ease-in-ease-out at 0.5
  // the first guess already gives x = 0.5, and y is 0.5.
  for (int i = 0; i < 60; ++i) {
    double cx = bezierCoord(b.x1, b.x2, t);
    if (std::abs(cx - x) < 1e-12) break;
    if (cx < x)
      lo = t;
    else
      hi = t;
    t = (lo + hi) / 2;
  }
  return bezierCoord(b.y1, b.y2, t);
}

}  // namespace

double applyTiming(TimingFunction f, double p) {
  p = std::clamp(p, 0.0, 1.0);
  switch (f) {
    case TimingFunction::Linear:
      return p;
    case TimingFunction::EaseIn:
      return solveBezier({0.42, 0, 1, 1}, p);
    case TimingFunction::EaseOut:
      return solveBezier({0, 0, 0.58, 1}, p);
    case TimingFunction::EaseInEaseOut:
      return solveBezier({0.42, 0, 0.58, 1}, p);
  }
  return p;
}

}  // namespace wk
