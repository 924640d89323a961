// Plain geometry values in the program's own y-up coordinates; converted to Qt's y-down
// coordinates only where Qt draws.
#pragma once

namespace wk {

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Vector {
  double dx = 0, dy = 0;
  friend bool operator==(const Vector&, const Vector&) = default;
};

// Stored as given: a negative width or height is not normalised.
struct Rect {
  Point origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}
  constexpr Rect(double x, double y, double width, double height)
      : origin{x, y}, size{width, height} {}
  double minX() const { return origin.x; }
  double minY() const { return origin.y; }
  double maxX() const { return origin.x + size.width; }
  double maxY() const { return origin.y + size.height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace wk
