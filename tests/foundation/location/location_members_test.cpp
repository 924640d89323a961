#include "foundation/location/location_members.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

double dms(double d, double m, double s) {
  return d + m / 60 + s / 3600;
}

TEST(MidLocation, GreatCircleMidpoints) {
  struct Case {
    Location a, b, mid;
    double tolerance;
  } cases[] = {
      {{0, 0}, {0, 90}, {0, 45}, 1e-9},
      {{0, 0}, {60, 0}, {30, 0}, 1e-9},
      // Either side of the antimeridian: the longitude is not wrapped back.
      {{10, 170}, {10, -100}, {14.0, 215.0}, 0.1},
      // Land's End to John o' Groats.
      {{dms(50, 3, 59), -dms(5, 42, 53)},
       {dms(58, 38, 38), -dms(3, 4, 12)},
       {dms(54, 21, 44), -dms(4, 31, 50)},
       1e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mid.latitude);
    Location m = midLocation(c.a, c.b);
    EXPECT_NEAR(m.latitude, c.mid.latitude, c.tolerance);
    EXPECT_NEAR(m.longitude, c.mid.longitude, c.tolerance);
  }
  EXPECT_GT(midLocation({10, 170}, {10, -100}).longitude, 180);
}

TEST(Bearing, ClockwiseFromNorthBelow360) {
  struct Case {
    Location from, to;
    double expected, tolerance;
  } cases[] = {
      {{0, 0}, {0, 10}, 90, 1e-9},
      {{0, 0}, {10, 0}, 0, 1e-9},
      {{0, 0}, {0, -10}, 270, 1e-9},
      {{0, 0}, {-10, 0}, 180, 1e-9},
      {{48.85, 2.35}, {48.85, 2.35}, 0, 0},  // to itself
      // Land's End to John o' Groats, and Valparaiso to Shanghai.
      {{dms(50, 3, 59), -dms(5, 42, 53)}, {dms(58, 38, 38), -dms(3, 4, 12)}, dms(9, 7, 11), 1e-3},
      {{-33, -71.6}, {31.4, 121.8}, 360 - 94.41, 0.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    double b = bearing(c.from, c.to);
    EXPECT_NEAR(b, c.expected, c.tolerance);
    EXPECT_GE(b, 0);
    EXPECT_LT(b, 360);
  }
}

}  // namespace
}  // namespace wk
