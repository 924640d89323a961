/*
 * Computes with sizes, points, vectors and rectangles, with y growing upwards, so that the top is
 * the origin plus the height. Edges, centres and corners are derived from the origin and size on
 * each call; their setters move the origin and leave the size alone. The "with", offset and inset
 * functions return new rectangles, while the in-place ones assign that result back. A null
 * rectangle is marked by an infinite origin.
 */
#include "foundation/geometry/geometry_members.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wk {

// A height of zero gives 0 instead of a division by zero.
double aspectRatio(Size s) {
  return s.height == 0 ? 0 : s.width / s.height;
}

double maxDimension(Size s) {
  return s.width <= s.height ? s.height : s.width;
}

double minDimension(Size s) {
  return s.height < s.width ? s.height : s.width;
}

// The smaller ratio wins, so that both sides fit: 400 x 200 in 100 x 100 has the ratios 0.25 and
// 0.5 and becomes 100 x 50. At least one side of s must be non-zero, or the result is not a
// number.
Size aspectFit(Size s, Size bounds) {
  double k = std::min(bounds.width / s.width, bounds.height / s.height);
  return {s.width * k, s.height * k};
}

// Scales by the larger ratio, then cuts each side to the bounds: 400 x 200 in 100 x 100 scales by
// 0.5 to 200 x 100 and is returned as 100 x 100.
Size aspectFill(Size s, Size bounds) {
  double kw = bounds.width / s.width, kh = bounds.height / s.height;
  double k = kw > kh ? kw : kh;
  return {std::min(bounds.width, s.width * k), std::min(bounds.height, s.height * k)};
}

double distance(Point a, Point b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

// In radians from -pi to pi, measured from the positive x axis; the zero vector gives 0.
double angle(Vector v) {
  return std::atan2(v.dy, v.dx);
}

double magnitude(Vector v) {
  return std::sqrt(v.dx * v.dx + v.dy * v.dy);
}

// The reverse of angle() and magnitude(), up to rounding: pi/2 and 2 give about (0, 2).
Vector vectorWithAngle(double angle, double magnitude) {
  return {std::cos(angle) * magnitude, std::sin(angle) * magnitude};
}

Rect nullRect() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  return Rect(inf, inf, 0, 0);
}

// One infinite coordinate of either sign is enough; the size is not looked at.
bool isNull(const Rect& r) {
  return std::isinf(r.origin.x) || std::isinf(r.origin.y);
}

// Sizes may be negative, so the width and height used here are absolute values.
double width(const Rect& r) {
  return std::abs(r.size.width);
}
double height(const Rect& r) {
  return std::abs(r.size.height);
}

double right(const Rect& r) {
  return r.origin.x + width(r);
}
double top(const Rect& r) {
  return r.origin.y + height(r);
}
double centerX(const Rect& r) {
  return r.origin.x + width(r) * 0.5;
}
double centerY(const Rect& r) {
  return r.origin.y + height(r) * 0.5;
}
void setX(Rect& r, double v) {
  r.origin.x = v;
}
void setLeft(Rect& r, double v) {
  r.origin.x = v;
}
void setY(Rect& r, double v) {
  r.origin.y = v;
}
void setBottom(Rect& r, double v) {
  r.origin.y = v;
}
// Keeps the width and moves the rectangle: with a width of 20, a right edge at 50 puts the origin
// at 30.
void setRight(Rect& r, double v) {
  r.origin.x = v - width(r);
}
void setTop(Rect& r, double v) {
  r.origin.y = v - height(r);
}
// With a width of 20, a centre at 50 puts the origin at 40.
void setCenterX(Rect& r, double v) {
  r.origin.x = v - width(r) * 0.5;
}
void setCenterY(Rect& r, double v) {
  r.origin.y = v - height(r) * 0.5;
}

Point topLeft(const Rect& r) {
  return {left(r), top(r)};
}
Point topCenter(const Rect& r) {
  return {centerX(r), top(r)};
}
Point topRight(const Rect& r) {
  return {right(r), top(r)};
}
Point centerLeft(const Rect& r) {
  return {left(r), centerY(r)};
}
Point center(const Rect& r) {
  return {centerX(r), centerY(r)};
}
Point centerRight(const Rect& r) {
  return {right(r), centerY(r)};
}
Point bottomLeft(const Rect& r) {
  return {left(r), bottom(r)};
}
Point bottomCenter(const Rect& r) {
  return {centerX(r), bottom(r)};
}
Point bottomRight(const Rect& r) {
  return {right(r), bottom(r)};
}
// In this and the other corner setters one call changes x and the other y, so their order does not
// matter.
void setTopLeft(Rect& r, Point p) {
  setLeft(r, p.x);
  setTop(r, p.y);
}
void setTopCenter(Rect& r, Point p) {
  setCenterX(r, p.x);
  setTop(r, p.y);
}
void setTopRight(Rect& r, Point p) {
  setRight(r, p.x);
  setTop(r, p.y);
}
void setCenterLeft(Rect& r, Point p) {
  setLeft(r, p.x);
  setCenterY(r, p.y);
}
void setCenter(Rect& r, Point p) {
  setCenterX(r, p.x);
  setCenterY(r, p.y);
}
void setCenterRight(Rect& r, Point p) {
  setRight(r, p.x);
  setCenterY(r, p.y);
}
void setBottomLeft(Rect& r, Point p) {
  setLeft(r, p.x);
  setBottom(r, p.y);
}
void setBottomCenter(Rect& r, Point p) {
  setCenterX(r, p.x);
  setBottom(r, p.y);
}
void setBottomRight(Rect& r, Point p) {
  setRight(r, p.x);
  setBottom(r, p.y);
}

Rect withOrigin(const Rect& r, Point origin) {
  return {origin, r.size};
}
Rect withXY(const Rect& r, double x, double y) {
  return {{x, y}, r.size};
}
Rect withX(const Rect& r, double x) {
  return {{x, r.origin.y}, r.size};
}
Rect withY(const Rect& r, double y) {
  return {{r.origin.x, y}, r.size};
}
Rect withSize(const Rect& r, Size size) {
  return {r.origin, size};
}
// The parameters hide the functions of the same names, and their values are stored as given, sign
// included.
Rect withWidthHeight(const Rect& r, double width, double height) {
  return {r.origin, {width, height}};
}
// The side that is not replaced passes through height(), so a negative one comes back positive.
Rect withWidth(const Rect& r, double w) {
  return {r.origin, {w, height(r)}};
}
Rect withHeight(const Rect& r, double h) {
  return {r.origin, {width(r), h}};
}
Rect withXWidth(const Rect& r, double x, double w) {
  return {{x, r.origin.y}, {w, height(r)}};
}
Rect withYHeight(const Rect& r, double y, double h) {
  return {{r.origin.x, y}, {width(r), h}};
}

Rect offsetBy(const Rect& r, double dx, double dy) {
  return {{r.origin.x + dx, r.origin.y + dy}, r.size};
}
Rect offsetByDx(const Rect& r, double dx) {
  return offsetBy(r, dx, 0);
}
Rect offsetByDy(const Rect& r, double dy) {
  return offsetBy(r, 0, dy);
}
Rect offsetBy(const Rect& r, Size by) {
  return offsetBy(r, by.width, by.height);
}
// Returns the same rectangle, so that calls can be chained.
Rect& offsetInPlace(Rect& r, double dx, double dy) {
  return r = offsetBy(r, dx, dy);
}
Rect& offsetInPlaceDx(Rect& r, double dx) {
  return r = offsetBy(r, dx, 0);
}
Rect& offsetInPlaceDy(Rect& r, double dy) {
  return r = offsetBy(r, 0, dy);
}
Rect& offsetInPlace(Rect& r, Size by) {
  return r = offsetBy(r, by);
}

// Moves all four edges inwards by d, or outwards when d is negative. A 10 x 4 rectangle with d of
// 2 becomes 6 x 0, which is still valid; with d of 3 the height would be -2 and the result is the
// null rectangle.
Rect insetBy(const Rect& r, double d) {
  // A null rectangle stays as it is; the subtraction below could otherwise give it a size.
  if (isNull(r)) return r;
  // Normalised first, as the platform inset does.
  double x = r.size.width < 0 ? r.origin.x + r.size.width : r.origin.x;
  // An origin of 10 with a height of -4 becomes an origin of 6 with a height of 4.
  double y = r.size.height < 0 ? r.origin.y + r.size.height : r.origin.y;
  double w = width(r) - 2 * d, h = height(r) - 2 * d;
  if (w < 0 || h < 0) return nullRect();
  return {x + d, y + d, w, h};
}
// Unlike insetBy with one distance, this does not turn into the null rectangle: a width of 4 with
// dx of 3 gives -2.
Rect insetByDx(const Rect& r, double dx) {
  return {r.origin.x + dx, r.origin.y, width(r) - 2 * dx, height(r)};
}
Rect insetByDy(const Rect& r, double dy) {
  return {r.origin.x, r.origin.y + dy, width(r), height(r) - 2 * dy};
}
Rect insetBy(const Rect& r, const BoundsInsets& i) {
  return {r.origin.x + i.minX, r.origin.y + i.minY, width(r) - i.minX - i.maxX,
          height(r) - i.minY - i.maxY};
}
// The bottom inset raises the origin because y grows upwards; the top inset only shortens the
// height.
Rect insetBy(const Rect& r, const EdgeInsets& i) {
  return {r.origin.x + i.left, r.origin.y + i.bottom, width(r) - i.left - i.right,
          height(r) - i.top - i.bottom};
}
// Places a size s around the middle of r. A larger s overhangs evenly: a width of 20 over a width
// of 10 starts 5 before the origin.
Rect center(const Rect& r, Size s) {
  return {r.origin.x + (width(r) - s.width) * 0.5, r.origin.y + (height(r) - s.height) * 0.5,
          s.width, s.height};
}

}  // namespace wk
