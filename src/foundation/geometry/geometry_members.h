// Members and operators of sizes, points, vectors and rectangles in the y-up coordinates of
// platform/graphics: aspect fitting and filling, distances, polar vectors, and the named edges,
// corners, copies, offsets and insets of a rectangle. `top` is the edge at the larger y.
// W and H are the magnitudes of a rectangle's stored width and height; origins are used as
// stored, so a negative width is never normalised first (except by the one platform inset,
// insetBy(rect, d)). Setters move the origin only.
#pragma once

#include "platform/graphics/geometry.h"

namespace wk {

// Sizes.
double aspectRatio(Size s);  // 0 when the height is 0
double maxDimension(Size s);
double minDimension(Size s);
// Scaled by the smaller of the two ratios to the bounds.
Size aspectFit(Size s, Size bounds);
// Scaled by the larger ratio (width's only when strictly larger), then cut back to the bounds.
Size aspectFill(Size s, Size bounds);
inline Size withWidth(Size s, double width) {
  return {width, s.height};
}
inline Size withHeight(Size s, double height) {
  return {s.width, height};
}
inline Size operator+(Size a, Size b) {
  return {a.width + b.width, a.height + b.height};
}
inline Size operator-(Size a, Size b) {
  return {a.width - b.width, a.height - b.height};
}
inline Size operator*(Size a, Size b) {
  return {a.width * b.width, a.height * b.height};
}
inline Size operator*(Size a, double k) {
  return {a.width * k, a.height * k};
}
inline Size operator*(double k, Size a) {
  return a * k;
}
inline Size& operator+=(Size& a, Size b) {
  return a = a + b;
}
inline Size& operator-=(Size& a, Size b) {
  return a = a - b;
}
inline Size& operator*=(Size& a, Size b) {
  return a = a * b;
}
inline Size& operator*=(Size& a, double k) {
  return a = a * k;
}

// Points.
inline Point withX(Point p, double x) {
  return {x, p.y};
}
inline Point withY(Point p, double y) {
  return {p.x, y};
}
double distance(Point a, Point b);
inline Point operator+(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}
inline Point operator*(Point a, double k) {
  return {a.x * k, a.y * k};
}
inline Point operator*(double k, Point a) {
  return a * k;
}
inline Point& operator+=(Point& a, Point b) {
  return a = a + b;
}
inline Point& operator-=(Point& a, Point b) {
  return a = a - b;
}
inline Point& operator*=(Point& a, double k) {
  return a = a * k;
}

// Vectors.
double angle(Vector v);  // radians, -pi..pi
double magnitude(Vector v);
Vector vectorWithAngle(double angle, double magnitude);
inline Vector operator*(Vector v, double k) {
  return {v.dx * k, v.dy * k};
}
inline Vector operator*(double k, Vector v) {
  return v * k;
}
inline Vector& operator*=(Vector& v, double k) {
  return v = v * k;
}
inline Vector operator-(Vector v) {
  return {-v.dx, -v.dy};
}

// Rectangles: the null rectangle (what an inset that leaves nothing gives).
Rect nullRect();
bool isNull(const Rect& r);

double width(const Rect& r);   // W
double height(const Rect& r);  // H

// Edges.
inline double x(const Rect& r) {
  return r.origin.x;
}
inline double left(const Rect& r) {
  return r.origin.x;
}
inline double y(const Rect& r) {
  return r.origin.y;
}
inline double bottom(const Rect& r) {
  return r.origin.y;
}
double right(const Rect& r);
double top(const Rect& r);
double centerX(const Rect& r);
double centerY(const Rect& r);
void setX(Rect& r, double v);
void setLeft(Rect& r, double v);
void setY(Rect& r, double v);
void setBottom(Rect& r, double v);
void setRight(Rect& r, double v);
void setTop(Rect& r, double v);
void setCenterX(Rect& r, double v);
void setCenterY(Rect& r, double v);

// Corners and centres.
Point topLeft(const Rect& r);
Point topCenter(const Rect& r);
Point topRight(const Rect& r);
Point centerLeft(const Rect& r);
Point center(const Rect& r);
Point centerRight(const Rect& r);
Point bottomLeft(const Rect& r);
Point bottomCenter(const Rect& r);
Point bottomRight(const Rect& r);
void setTopLeft(Rect& r, Point p);
void setTopCenter(Rect& r, Point p);
void setTopRight(Rect& r, Point p);
void setCenterLeft(Rect& r, Point p);
void setCenter(Rect& r, Point p);
void setCenterRight(Rect& r, Point p);
void setBottomLeft(Rect& r, Point p);
void setBottomCenter(Rect& r, Point p);
void setBottomRight(Rect& r, Point p);

// Copies with one part replaced. The forms that replace one dimension take the other as W or
// H; the rest keep the stored values.
Rect withOrigin(const Rect& r, Point origin);
Rect withXY(const Rect& r, double x, double y);
Rect withX(const Rect& r, double x);
Rect withY(const Rect& r, double y);
Rect withSize(const Rect& r, Size size);
Rect withWidthHeight(const Rect& r, double width, double height);
Rect withWidth(const Rect& r, double width);
Rect withHeight(const Rect& r, double height);
Rect withXWidth(const Rect& r, double x, double width);
Rect withYHeight(const Rect& r, double y, double height);

// Offsets: copies, and the in-place forms that move the receiver and return it.
Rect offsetBy(const Rect& r, double dx, double dy);
Rect offsetByDx(const Rect& r, double dx);
Rect offsetByDy(const Rect& r, double dy);
Rect offsetBy(const Rect& r, Size by);
Rect& offsetInPlace(Rect& r, double dx, double dy);
Rect& offsetInPlaceDx(Rect& r, double dx);
Rect& offsetInPlaceDy(Rect& r, double dy);
Rect& offsetInPlace(Rect& r, Size by);

// Insets. insetBy(r, d) is the platform inset: normalised first, the null rectangle when
// nothing is left. The others are plain arithmetic and may give negative sizes.
Rect insetBy(const Rect& r, double d);
Rect insetByDx(const Rect& r, double dx);
Rect insetByDy(const Rect& r, double dy);
struct BoundsInsets {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
Rect insetBy(const Rect& r, const BoundsInsets& insets);
// The bottom inset raises the origin; the top inset only shortens the height.
struct EdgeInsets {
  double top = 0, left = 0, bottom = 0, right = 0;
};
Rect insetBy(const Rect& r, const EdgeInsets& insets);
// A rectangle of that size centred in r.
Rect center(const Rect& r, Size size);

}  // namespace wk
