/*
 * Checks the arithmetic helpers for sizes, points, vectors and rectangles. The y axis points up,
 * so a rectangle's top is its origin plus its height. Much of the rectangle part uses negative
 * widths or heights, because helpers differ there: some keep the stored sign, others work with the
 * magnitude. Free functions return changed copies, while setters and in-place offsets alter their
 * argument.
 */
#include "foundation/geometry/geometry_members.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace wk {
namespace {

TEST(SizeGeometry, AspectFitFillAndDimensions) {
  // A zero height gives 0 instead of a division by zero.
  EXPECT_EQ(aspectRatio({4, 0}), 0);
  EXPECT_EQ(aspectRatio({4, 2}), 2);
  // Fit takes the smaller scale, fill the larger, and fill is then cut to the bounds. For 400 by
  // 200 in 100 by 100 the scales are 0.25 and 0.5: fit is 100 by 50, and fill is 200 by 100 cut to
  // 100 by 100.
  const std::tuple<Size, Size, Size, Size> cases[] = {
      // size, bounds, fit, fill
      {{400, 200}, {100, 100}, {100, 50}, {100, 100}},  // fill scale 0.5 cut back to 100
      {{200, 400}, {100, 100}, {50, 100}, {100, 100}},
      {{50, 100}, {100, 100}, {50, 100}, {100, 100}},
      {{10, 10}, {100, 50}, {50, 50}, {100, 50}},
  };
  for (const auto& [s, bounds, fit, fill] : cases) {
    SCOPED_TRACE(s.width);
    EXPECT_EQ(aspectFit(s, bounds), fit);
    EXPECT_EQ(aspectFill(s, bounds), fill);
  }
  EXPECT_EQ(maxDimension({3, 3}), 3);
  EXPECT_EQ(minDimension({3, 3}), 3);
  // Dimensions are compared with their sign, so -5 is the smaller one, not the larger by
  // magnitude.
  EXPECT_EQ(maxDimension({-5, 2}), 2);
  EXPECT_EQ(minDimension({2, -5}), -5);
  EXPECT_EQ(withWidth(Size{1, 2}, 9), (Size{9, 2}));
  EXPECT_EQ(withHeight(Size{1, 2}, 9), (Size{1, 9}));
}

TEST(SizeGeometry, ComponentWiseOperators) {
  Size a{2, 3}, b{4, 5};
  EXPECT_EQ(a + b, (Size{6, 8}));
  EXPECT_EQ(a - b, (Size{-2, -2}));
  EXPECT_EQ(a * b, (Size{8, 15}));
  EXPECT_EQ(a * 2.0, (Size{4, 6}));
  EXPECT_EQ(2.0 * a, (Size{4, 6}));
  // The steps build on each other: (6, 8), (5, 7), (10, 7), then (5, 3.5).
  a += b;
  a -= Size{1, 1};
  a *= Size{2, 1};
  a *= 0.5;
  EXPECT_EQ(a, (Size{5, 3.5}));
}

TEST(PointGeometry, DistancesAndOperators) {
  EXPECT_EQ(distance(Point{0, 0}, (Point{3, 4})), 5);
  EXPECT_EQ(distance(Point{3, 4}, (Point{0, 0})), 5);
  Point p{1, 2};
  EXPECT_EQ(p + (Point{3, 4}), (Point{4, 6}));
  EXPECT_EQ(p - (Point{3, 4}), (Point{-2, -2}));
  EXPECT_EQ(p * 3.0, (Point{3, 6}));
  EXPECT_EQ(3.0 * p, (Point{3, 6}));
  p += Point{1, 1};
  p -= Point{0, 2};
  p *= 2;
  EXPECT_EQ(p, (Point{4, 2}));
  EXPECT_EQ(withX(p, 0), (Point{0, 2}));
  EXPECT_EQ(withY(p, 0), (Point{4, 0}));
}

TEST(VectorGeometry, PolarConstructionAndOperators) {
  Vector v = vectorWithAngle(std::numbers::pi / 2, 2);
  // The cosine of the nearest double to pi / 2 is tiny but not zero, so an exact comparison would
  // fail.
  EXPECT_NEAR(v.dx, 0, 1e-15);
  EXPECT_EQ(v.dy, 2);
  EXPECT_DOUBLE_EQ(angle(v), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(magnitude(v), 2);
  // A vector along negative x must give pi; the quotient dy / dx alone could not tell it from 0.
  EXPECT_DOUBLE_EQ(angle({-1, 0}), std::numbers::pi);
  EXPECT_EQ(magnitude({3, -4}), 5);
  EXPECT_EQ((-Vector{1, -2}), (Vector{-1, 2}));
  EXPECT_EQ((Vector{1, -2} * 2.0), (Vector{2, -4}));
  Vector w = 2.0 * Vector{1, 1};
  w *= 3;
  EXPECT_EQ(w, (Vector{6, 6}));
}

TEST(RectGeometry, EdgesAndCornersAreYUp) {
  const Rect r(10, 20, 100, 50);
  EXPECT_EQ(top(r), 70);
  EXPECT_EQ(bottom(r), 20);
  EXPECT_EQ(right(r), 110);
  EXPECT_EQ(left(r), 10);
  EXPECT_EQ(x(r), 10);
  EXPECT_EQ(y(r), 20);
  EXPECT_EQ(centerX(r), 60);
  EXPECT_EQ(centerY(r), 45);
  // Plain function pointers let one loop check the nine readers. The centre is (10 + 100 / 2, 20 +
  // 50 / 2), that is (60, 45).
  const std::pair<Point (*)(const Rect&), Point> corners[] = {
      {topLeft, {10, 70}},    {topCenter, {60, 70}},    {topRight, {110, 70}},
      {centerLeft, {10, 45}}, {center, {60, 45}},       {centerRight, {110, 45}},
      {bottomLeft, {10, 20}}, {bottomCenter, {60, 20}}, {bottomRight, {110, 20}},
  };
  for (auto [read, expected] : corners) EXPECT_EQ(read(r), expected);

  // A negative stored width is not normalised: W is its magnitude, x stays the origin.
  const Rect flipped(10, 20, -100, 50);
  EXPECT_EQ(right(flipped), 110);
  EXPECT_EQ(center(flipped), (Point{60, 45}));
  // Replacing the height also turns the stored width of -100 into 100, although the origin stays
  // put.
  EXPECT_EQ(withHeight(flipped, 5), Rect(10, 20, 100, 5));
  EXPECT_EQ(withWidth(Rect(0, 0, 1, -4), 7), Rect(0, 0, 7, 4));
}

TEST(RectGeometry, SettersMoveTheOriginOnly) {
  const Rect r(10, 20, 100, 50);
  // The size is kept and the origin moves until the named point lies on the target: putting the
  // top right corner at (0, 0) gives the origin (-100, -50).
  const std::tuple<void (*)(Rect&, Point), Point, Rect> points[] = {
      {setCenter, {0, 0}, {-50, -25, 100, 50}},     {setTopLeft, {0, 0}, {0, -50, 100, 50}},
      {setTopCenter, {0, 0}, {-50, -50, 100, 50}},  {setTopRight, {0, 0}, {-100, -50, 100, 50}},
      {setCenterLeft, {0, 0}, {0, -25, 100, 50}},   {setCenterRight, {0, 0}, {-100, -25, 100, 50}},
      {setBottomLeft, {1, 2}, {1, 2, 100, 50}},     {setBottomCenter, {0, 0}, {-50, 0, 100, 50}},
      {setBottomRight, {0, 0}, {-100, 0, 100, 50}},
  };
  for (const auto& [write, p, expected] : points) {
    Rect moved = r;
    write(moved, p);
    EXPECT_EQ(moved, expected) << expected.origin.x << "," << expected.origin.y;
  }
  // The same for single edges: a top of 100 less the height of 50 puts y at 50, and x is
  // untouched.
  const std::tuple<void (*)(Rect&, double), double, Point> edges[] = {
      {setTop, 100, {10, 50}},    {setBottom, 1, {10, 1}},    {setY, 1, {10, 1}},
      {setRight, 100, {0, 20}},   {setLeft, 1, {1, 20}},      {setX, 1, {1, 20}},
      {setCenterX, 0, {-50, 20}}, {setCenterY, 0, {10, -25}},
  };
  for (const auto& [write, v, origin] : edges) {
    Rect moved = r;
    write(moved, v);
    EXPECT_EQ(moved, Rect(origin, r.size)) << v;
  }
  Rect flipped(10, 20, 100, -50);
  // The magnitude 50 is subtracted, giving y = -50, but the stored height keeps its minus sign.
  setTop(flipped, 0);
  EXPECT_EQ(flipped, Rect(10, -50, 100, -50));
}

TEST(RectGeometry, CopiesWithOnePartReplaced) {
  // Negative parts show who normalises: moving the origin keeps -3 and -4, while replacing one
  // dimension makes the other positive.
  const Rect r(1, 2, -3, -4);
  EXPECT_EQ(withOrigin(r, {5, 6}), Rect(5, 6, -3, -4));
  EXPECT_EQ(withXY(r, 5, 6), Rect(5, 6, -3, -4));
  EXPECT_EQ(withX(r, 5), Rect(5, 2, -3, -4));
  EXPECT_EQ(withY(r, 5), Rect(1, 5, -3, -4));
  EXPECT_EQ(withSize(r, {7, 8}), Rect(1, 2, 7, 8));
  EXPECT_EQ(withWidthHeight(r, 7, 8), Rect(1, 2, 7, 8));
  EXPECT_EQ(withWidth(r, 7), Rect(1, 2, 7, 4));
  EXPECT_EQ(withHeight(r, 8), Rect(1, 2, 3, 8));
  EXPECT_EQ(withXWidth(r, 5, 7), Rect(5, 2, 7, 4));
  EXPECT_EQ(withYHeight(r, 5, 8), Rect(1, 5, 3, 8));
}

TEST(RectGeometry, OffsetsMoveCopiesOrTheReceiver) {
  const Rect r(0, 0, 1, 1);
  EXPECT_EQ(offsetBy(r, 2, 3), Rect(2, 3, 1, 1));
  EXPECT_EQ(offsetByDx(r, 2), Rect(2, 0, 1, 1));
  EXPECT_EQ(offsetByDy(r, 3), Rect(0, 3, 1, 1));
  EXPECT_EQ(offsetBy(r, Size{2, 3}), Rect(2, 3, 1, 1));
  Rect m = r;
  offsetInPlaceDx(m, 5);
  EXPECT_EQ(m, Rect(5, 0, 1, 1));
  offsetInPlaceDy(m, 7);
  EXPECT_EQ(m, Rect(5, 7, 1, 1));
  // The moved rectangle is also returned. Moves add up on m: (5, 7) becomes (6, 8), then returns
  // to the origin.
  EXPECT_EQ(offsetInPlace(m, 1, 1), Rect(6, 8, 1, 1));
  EXPECT_EQ(offsetInPlace(m, Size{-6, -8}), r);
}

TEST(RectGeometry, InsetsAreArithmeticExceptThePlatformOne) {
  const Rect r(0, 0, 100, 50);
  // With y up, the bottom inset raises the origin: y is 3, the width 100 - 2 - 4 = 94 and the
  // height 50 - 1 - 3 = 46.
  EXPECT_EQ(insetBy(r, EdgeInsets{.top = 1, .left = 2, .bottom = 3, .right = 4}),
            Rect(2, 3, 94, 46));
  EXPECT_EQ(insetBy(r, BoundsInsets{.minX = 1, .minY = 2, .maxX = 3, .maxY = 4}),
            Rect(1, 2, 96, 44));
  // No clamping here: 100 - 2 * 60 leaves a width of -20.
  EXPECT_EQ(insetByDx(r, 60), Rect(60, 0, -20, 50));
  EXPECT_EQ(insetByDy(r, 5), Rect(0, 5, 100, 40));
  EXPECT_EQ(insetBy(r, 10), Rect(10, 10, 80, 30));
  EXPECT_EQ(insetBy(r, -1), Rect(-1, -1, 102, 52));
  EXPECT_TRUE(isNull(insetBy(r, 60)));
  // The uniform inset does check: 50 - 2 * 25.5 is -1, and a negative side gives the null
  // rectangle.
  EXPECT_TRUE(isNull(insetBy(r, 25.5)));
  EXPECT_FALSE(isNull(insetBy(r, 25)));  // a zero height is still a rectangle
  // A null rectangle stays null even when the inset would enlarge it.
  EXPECT_TRUE(isNull(insetBy(nullRect(), -5)));
  // The platform inset normalises a negative size first.
  EXPECT_EQ(insetBy(Rect(100, 50, -100, -50), 10), Rect(10, 10, 80, 30));
  // The size is centred on (50, 25), so the origin is (50 - 15, 25 - 5). The negative width below
  // counts by magnitude and gives the same result.
  EXPECT_EQ(center(r, {30, 10}), Rect(35, 20, 30, 10));
  EXPECT_EQ(center(Rect(0, 0, -100, 50), {30, 10}), Rect(35, 20, 30, 10));
}

}  // namespace
}  // namespace wk
