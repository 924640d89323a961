/*
 * Checks the second style's glyph outlines. A table drives the broad test, which compares counts
 * and bounds and also looks at the common box, the decimals and repeat calls; another test feeds
 * altered outlines to the same signature check to show that it can fail. Three glyphs are compared
 * with full element lists, and the remaining tests look at shared parts, arrow and dart
 * directions, final closes and ownership. Several use fixed element indexes, so reordering a
 * glyph's drawing calls breaks them even if the picture stays the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "glyph_signature.h"
#include "icons/weather_icon2.h"

namespace wk {
namespace {

using testing::GlyphRow;
using testing::GlyphSignature;
using testing::matchesSignature;

// Makes one row from a method name: the name gives both the function pointer and, through #name,
// the label, so the two cannot drift apart. The ten numbers pass through __VA_ARGS__.
#define WK_GLYPH(name, ...) \
  {                         \
    &WeatherIcon2::name, {  \
#name, __VA_ARGS__    \
    }                       \
  }

// closed, open subpaths; moves, lines, curves, closes; x from, to; y from, to.
const GlyphRow kStyle2[] = {
    WK_GLYPH(partlyCloudyIcon, 1, 0, 1, 1, 33, 1, 21.16, 78.92, 34.27, 65.71),
    WK_GLYPH(hazyIcon, 1, 6, 7, 7, 35, 1, 21.55, 78.50, 29.50, 70.50),
    WK_GLYPH(cloudyIcon, 1, 0, 1, 2, 53, 1, 21.13, 78.91, 35.02, 64.98),
    WK_GLYPH(clearIcon, 9, 0, 9, 16, 72, 9, 21.12, 78.90, 21.05, 78.88),
    WK_GLYPH(sunnyIcon, 6, 1, 7, 11, 82, 6, 21.00, 79.10, 26.95, 73.11),
    WK_GLYPH(rainIcon, 2, 4, 6, 6, 37, 2, 21.15, 78.85, 27.85, 72.10),
    WK_GLYPH(lightRainIcon, 2, 6, 8, 8, 37, 2, 21.15, 78.85, 25.80, 74.15),
    WK_GLYPH(snowIcon, 2, 44, 46, 88, 26, 2, 27.36, 72.72, 21.02, 78.98),
    WK_GLYPH(lightSnowIcon, 2, 19, 21, 42, 26, 2, 22.25, 77.81, 21.03, 78.96),
    WK_GLYPH(thunderstormIcon, 2, 0, 2, 4, 31, 2, 21.14, 78.90, 25.37, 74.58),
    WK_GLYPH(fogIcon, 2, 3, 5, 5, 33, 2, 23.00, 77.05, 21.10, 78.90),
    WK_GLYPH(overcastIcon, 2, 1, 3, 0, 41, 2, 21.13, 78.98, 33.41, 66.50),
    WK_GLYPH(stormIcon, 8, 3, 11, 29, 55, 8, 20.88, 79.14, 23.03, 76.95),
    WK_GLYPH(hurricaneIcon, 1, 7, 8, 11, 64, 1, 25.26, 74.81, 21.20, 78.79),
    WK_GLYPH(sunriseIcon, 5, 3, 8, 12, 47, 5, 21.10, 78.90, 35.57, 64.37),
    WK_GLYPH(sunsetIcon, 5, 3, 8, 12, 47, 5, 21.10, 78.90, 35.57, 64.37),
    WK_GLYPH(moonIcon, 1, 1, 2, 0, 20, 1, 21.12, 79.19, 21.89, 77.95),
    WK_GLYPH(moonFirstQuarterIcon, 1, 0, 1, 1, 6, 1, 35.20, 64.80, 21.20, 78.80),
    WK_GLYPH(moonFullIcon, 1, 0, 1, 0, 8, 1, 21.04, 78.98, 21.02, 78.97),
    WK_GLYPH(moonLastQuarterIcon, 1, 0, 1, 1, 6, 1, 35.57, 64.46, 20.93, 79.00),
    WK_GLYPH(moonNewIcon, 2, 5, 7, 1, 13, 2, 19.85, 80.15, 19.85, 80.15),
    WK_GLYPH(moonWaningCrescentIcon, 1, 0, 1, 0, 9, 1, 21.04, 80.08, 25.35, 73.64),
    WK_GLYPH(moonWaningGibbousIcon, 1, 0, 1, 0, 10, 1, 24.23, 75.80, 21.14, 78.80),
    WK_GLYPH(moonWaxingCrescentIcon, 1, 0, 1, 0, 12, 1, 22.94, 78.11, 21.79, 80.20),
    WK_GLYPH(moonWaxingGibbousIcon, 1, 0, 1, 0, 10, 1, 24.23, 75.80, 21.14, 78.80),
    WK_GLYPH(humidityIcon, 2, 0, 2, 1, 21, 2, 32.54, 67.53, 19.74, 79.23),
    WK_GLYPH(umbrellaIcon, 2, 1, 3, 3, 14, 2, 22.58, 77.45, 20.42, 78.85),
    WK_GLYPH(sunglassIcon, 1, 5, 6, 2, 28, 1, 21.09, 78.89, 40.43, 59.55),
    WK_GLYPH(visibilityIcon, 2, 2, 4, 0, 16, 2, 21.50, 78.50, 27.63, 72.33),
    WK_GLYPH(thermometerIcon, 2, 6, 8, 9, 12, 2, 38.16, 61.87, 20.63, 79.29),
    WK_GLYPH(windNorthWestIcon, 2, 7, 9, 14, 16, 2, 20.92, 79.10, 20.88, 78.95),
    WK_GLYPH(windWestIcon, 2, 7, 9, 14, 16, 2, 21.29, 78.75, 21.26, 78.75),
    WK_GLYPH(windSouthWestIcon, 2, 7, 9, 14, 16, 2, 21.24, 78.76, 21.24, 78.76),
    WK_GLYPH(windSouthIcon, 2, 7, 9, 14, 16, 2, 21.25, 78.74, 21.24, 78.70),
    WK_GLYPH(windSouthEastIcon, 2, 7, 9, 14, 16, 2, 21.24, 78.76, 21.24, 78.76),
    WK_GLYPH(windEastIcon, 2, 7, 9, 14, 16, 2, 21.30, 78.76, 21.20, 78.69),
    WK_GLYPH(windNorthEastIcon, 2, 7, 9, 14, 16, 2, 21.02, 78.81, 21.06, 78.96),
    WK_GLYPH(windNorthIcon, 2, 7, 9, 14, 16, 2, 21.28, 78.74, 21.26, 78.71),
    WK_GLYPH(sunnyNightIcon, 1, 1, 2, 1, 46, 1, 21.20, 78.84, 29.21, 70.79),
};

#undef WK_GLYPH

// Compares with the nearest whole number within a tolerance, since 21.16 * 100 may come out a hair
// off 2116. A third decimal, as in 21.165, is 0.5 away and fails.
bool hasAtMostTwoDecimals(double v) {
  const double scaled = v * 100;
  return std::abs(scaled - std::round(scaled)) < 1e-6;
}

// In each row the moves equal the closed plus the open subpaths, and the closes equal the closed
// ones: hazyIcon has 1 + 6 = 7 moves and 1 close. An edited row has to keep both sums.
TEST(GlyphRows, EveryGlyphMatchesItsSignature) {
  ASSERT_EQ(std::size(kStyle2), 39u);
  for (const GlyphRow& g : kStyle2) {
    const GlyphOutline path = g.glyph();
    EXPECT_TRUE(matchesSignature(path, g.signature));
    SCOPED_TRACE(g.signature.name);
    // Comes before back(), which needs a non-empty list. A failure here ends the whole test, so
    // later rows are then not looked at.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(path.elements().back().kind, PathElement::Kind::Close);
    // Inside the style's box, written with two decimals, and a new path on every call.
    const Rect b = path.controlPointBounds();
    // The limits are the table's own extremes: 19.85 and 80.15 from moonNewIcon, 19.74 from
    // humidityIcon and 80.20 from moonWaxingCrescentIcon. Curve controls count towards the box, so
    // it can be larger than the visible shape.
    EXPECT_GE(b.minX(), 19.85);
    EXPECT_LE(b.maxX(), 80.15);
    EXPECT_GE(b.minY(), 19.74);
    EXPECT_LE(b.maxY(), 80.2);
    for (const PathElement& e : path.elements())
      for (const Point& p : e.points)
        EXPECT_TRUE(hasAtMostTwoDecimals(p.x) && hasAtMostTwoDecimals(p.y));
    EXPECT_EQ(g.glyph(), path);
  }
}

TEST(GlyphRows, SignatureHarnessSeesFaults) {
  GlyphOutline path = WeatherIcon2::fogIcon();
  const GlyphSignature fog = kStyle2[10].signature;
  // Guards the index 10 above: if rows are added or moved ahead of fogIcon, the test stops here
  // and does not go on with another glyph.
  ASSERT_STREQ(fog.name, "fogIcon");
  EXPECT_TRUE(matchesSignature(path, fog));
  // (50, 50) lies inside fog's bounds, so the box stays as it was and the counts have to show the
  // change: 6 lines against 5.
  path.lineTo({50, 50});
  EXPECT_FALSE(matchesSignature(path, fog));
  GlyphOutline moved;
  // A subpath with nothing in it: it makes 6 moves against 5 and puts a point at x = 10, left of
  // fog's 23.00.
  moved.moveTo({10, 50});
  moved.append(WeatherIcon2::fogIcon());
  EXPECT_FALSE(matchesSignature(moved, fog));
}

// Glyphs written out in full, element by element.
using K = PathElement::Kind;
// One expected element, with the end before the controls as in a curveTo call; a path element
// stores the end last. Moves and lines fill to alone, and a close leaves all three points at zero.
struct E {
  K kind;
  Point to, c1, c2;
};
// A move, a line, 33 curves and a close, 36 in all. The last curve returns to the start (66.21,
// 62.17), so the close has no gap to bridge.
const E kPartlyCloudy[] = {
    {K::MoveTo, {66.21, 62.17}, {}, {}},
    {K::CurveTo, {67.46, 61.12}, {66.63, 61.85}, {67.04, 61.5}},
    {K::CurveTo, {69.67, 58.58}, {68.3, 60.3}, {69.03, 59.46}},
    {K::CurveTo, {70, 58.04}, {69.77, 58.41}, {69.88, 58.23}},
    {K::CurveTo, {75.22, 55.02}, {71.93, 57.49}, {73.67, 56.48}},
    {K::CurveTo, {76.05, 54.13}, {75.5, 54.75}, {75.77, 54.46}},
    {K::CurveTo, {78.92, 46.44}, {77.96, 51.97}, {78.92, 49.4}},
    {K::CurveTo, {76.5, 39.25}, {78.92, 43.74}, {78.11, 41.35}},
    {K::CurveTo, {75.22, 37.86}, {76.1, 38.78}, {75.67, 38.31}},
    {K::CurveTo, {74.26, 37.03}, {74.92, 37.57}, {74.6, 37.3}},
    {K::CurveTo, {73.52, 36.49}, {74.04, 36.84}, {73.8, 36.66}},
    {K::CurveTo, {66.3, 34.32}, {71.43, 35.05}, {69.02, 34.32}},
    {K::LineTo, {66.27, 34.32}, {}, {}},
    {K::CurveTo, {63.02, 34.69}, {65.15, 34.32}, {64.07, 34.45}},
    {K::CurveTo, {61.46, 35.18}, {62.48, 34.83}, {61.96, 34.99}},
    {K::CurveTo, {55.86, 34.27}, {59.73, 34.57}, {57.86, 34.27}},
    {K::CurveTo, {55.47, 34.27}, {55.74, 34.27}, {55.61, 34.27}},
    {K::CurveTo, {46.37, 36.32}, {52.13, 34.34}, {49.09, 35.03}},
    {K::CurveTo, {37.33, 34.27}, {43.17, 34.95}, {40.15, 34.27}},
    {K::CurveTo, {31.57, 35.55}, {35.24, 34.27}, {33.32, 34.69}},
    {K::CurveTo, {28.2, 34.75}, {30.58, 35.02}, {29.45, 34.75}},
    {K::CurveTo, {23.25, 36.75}, {26.25, 34.75}, {24.6, 35.42}},
    {K::CurveTo, {21.16, 41.51}, {21.86, 38.06}, {21.16, 39.65}},
    {K::CurveTo, {23.25, 46.27}, {21.16, 43.35}, {21.86, 44.94}},
    {K::CurveTo, {24.86, 47.46}, {23.75, 46.76}, {24.28, 47.16}},
    {K::CurveTo, {25.31, 49.63}, {24.94, 48.21}, {25.09, 48.93}},
    {K::CurveTo, {28.47, 54.73}, {25.87, 51.51}, {26.92, 53.21}},
    {K::CurveTo, {37.33, 58.21}, {30.92, 57.05}, {33.87, 58.21}},
    {K::CurveTo, {41.39, 57.58}, {38.78, 58.21}, {40.14, 58}},
    {K::CurveTo, {44.19, 61.12}, {42.12, 58.84}, {43.06, 60.02}},
    {K::CurveTo, {45.45, 62.17}, {44.61, 61.52}, {45.03, 61.87}},
    {K::CurveTo, {55.86, 65.71}, {48.39, 64.53}, {51.86, 65.71}},
    {K::CurveTo, {57.44, 65.62}, {56.39, 65.71}, {56.92, 65.68}},
    {K::CurveTo, {66.15, 62.23}, {60.7, 65.37}, {63.6, 64.24}},
    {K::CurveTo, {66.21, 62.17}, {66.19, 62.23}, {66.21, 62.21}},
    {K::Close, {}, {}, {}},
};
// The first three curves cut across the disc as the inner edge; the other seven follow the rim
// back to (54.64, 78.71).
const E kWaningGibbous[] = {
    {K::MoveTo, {54.64, 78.71}, {}, {}},
    {K::CurveTo, {50.41, 63.3}, {51.82, 74.17}, {50.41, 69.04}},
    {K::CurveTo, {58.57, 42.94}, {50.41, 55.35}, {53.13, 48.56}},
    {K::CurveTo, {75.8, 34.58}, {63.43, 37.92}, {69.17, 35.14}},
    {K::CurveTo, {71.87, 29.61}, {74.71, 32.83}, {73.4, 31.17}},
    {K::CurveTo, {52.15, 21.14}, {66.43, 23.96}, {59.86, 21.14}},
    {K::CurveTo, {32.39, 29.61}, {44.45, 21.14}, {37.86, 23.96}},
    {K::CurveTo, {24.23, 49.97}, {26.95, 35.22}, {24.23, 42.01}},
    {K::CurveTo, {32.39, 70.38}, {24.23, 57.93}, {26.95, 64.73}},
    {K::CurveTo, {52.15, 78.8}, {37.86, 76}, {44.45, 78.8}},
    {K::CurveTo, {54.64, 78.71}, {53, 78.8}, {53.83, 78.77}},
    {K::Close, {}, {}, {}},
};
// The circle is drawn in two parts. The first subpath covers the arc from (78.73, 49.18) to
// (70.92, 69.7) with a short tick at each end, and the long subpath after the dart draws the rest
// between the same two points. That one stays open, as a close would add a straight line across
// the gap.
const E kWindNorth[] = {
    {K::MoveTo, {75.89, 49.17}, {}, {}},
    {K::LineTo, {78.73, 49.18}, {}, {}},
    {K::CurveTo, {78.72, 49.93}, {78.72, 49.42}, {78.72, 49.67}},
    {K::CurveTo, {70.92, 69.7}, {78.74, 57.62}, {76.14, 64.21}},
    {K::LineTo, {68.88, 67.68}, {}, {}},
    {K::MoveTo, {45.57, 49.87}, {}, {}},
    {K::LineTo, {43.85, 36.16}, {}, {}},
    {K::LineTo, {51.3, 45.8}, {}, {}},
    {K::LineTo, {58.74, 36.46}, {}, {}},
    {K::LineTo, {57.03, 49.68}, {}, {}},
    {K::LineTo, {50.56, 62.65}, {}, {}},
    {K::LineTo, {45.57, 49.87}, {}, {}},
    {K::Close, {}, {}, {}},
    {K::MoveTo, {78.73, 49.18}, {}, {}},
    {K::CurveTo, {70.26, 29.65}, {78.52, 41.57}, {75.7, 35.06}},
    {K::CurveTo, {70.14, 29.5}, {70.21, 29.6}, {70.17, 29.55}},
    {K::CurveTo, {50.41, 21.26}, {64.68, 24.09}, {58.1, 21.35}},
    {K::CurveTo, {49.98, 21.26}, {50.26, 21.26}, {50.11, 21.26}},
    {K::CurveTo, {30.22, 29.13}, {42.29, 21.26}, {35.7, 23.88}},
    {K::CurveTo, {29.63, 29.72}, {30.01, 29.32}, {29.81, 29.51}},
    {K::CurveTo, {21.28, 49.26}, {24.2, 35.13}, {21.42, 41.64}},
    {K::CurveTo, {21.28, 50}, {21.28, 49.49}, {21.28, 49.74}},
    {K::CurveTo, {29.58, 70.2}, {21.3, 57.9}, {24.06, 64.64}},
    {K::CurveTo, {29.7, 70.36}, {29.6, 70.25}, {29.64, 70.3}},
    {K::CurveTo, {50.06, 78.71}, {35.32, 75.92}, {42.1, 78.7}},
    {K::CurveTo, {50.49, 78.71}, {50.19, 78.71}, {50.33, 78.71}},
    {K::CurveTo, {70.33, 70.29}, {58.23, 78.58}, {64.85, 75.78}},
    {K::CurveTo, {70.92, 69.7}, {70.52, 70.08}, {70.71, 69.88}},
    {K::MoveTo, {50.49, 78.71}, {}, {}},
    {K::LineTo, {50.5, 75.83}, {}, {}},
    {K::MoveTo, {31.59, 68.08}, {}, {}},
    {K::LineTo, {29.58, 70.2}, {}, {}},
    {K::MoveTo, {30.22, 29.13}, {}, {}},
    {K::LineTo, {32.3, 31.23}, {}, {}},
    {K::MoveTo, {21.28, 49.26}, {}, {}},
    {K::LineTo, {24.31, 49.23}, {}, {}},
    {K::MoveTo, {50.4, 24.18}, {}, {}},
    {K::LineTo, {50.41, 21.26}, {}, {}},
    {K::MoveTo, {70.14, 29.5}, {}, {}},
    {K::LineTo, {68.09, 31.53}, {}, {}},
    {K::Close, {}, {}, {}},
};

// N is deduced from the array, so the count is checked without being written down. The return type
// is void because ASSERT macros leave by a plain return; that ends this call alone, and the
// calling test still compares its next glyph.
template <std::size_t N>
void expectElements(const GlyphOutline& path, const E (&expected)[N]) {
  ASSERT_EQ(path.elementCount(), N);
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE("element " + std::to_string(i));
    const PathElement& e = path.element(i);
    ASSERT_EQ(e.kind, expected[i].kind);
    if (e.kind == K::Close) continue;
    const std::size_t end = e.kind == K::CurveTo ? 2 : 0;
    EXPECT_EQ(e.points[end], expected[i].to);
    if (e.kind == K::CurveTo) {
      EXPECT_EQ(e.points[0], expected[i].c1);
      EXPECT_EQ(e.points[1], expected[i].c2);
    }
  }
}

TEST(GlyphRows, GlyphsGivenInFullMatchElementByElement) {
  expectElements(WeatherIcon2::partlyCloudyIcon(), kPartlyCloudy);
  expectElements(WeatherIcon2::moonWaningGibbousIcon(), kWaningGibbous);
  expectElements(WeatherIcon2::windNorthIcon(), kWindNorth);
  // One gibbous outline serves both gibbous phases.
  EXPECT_EQ(WeatherIcon2::moonWaxingGibbousIcon(), WeatherIcon2::moonWaningGibbousIcon());
}

Point endPoint(const PathElement& e) {
  return e.points[e.kind == K::CurveTo ? 2 : 0];
}

TEST(GlyphRows, SunriseAndSunsetDifferOnlyInTheArrow) {
  const GlyphOutline rise = WeatherIcon2::sunriseIcon();
  const GlyphOutline set = WeatherIcon2::sunsetIcon();
  // 8 moves, 12 lines, 47 curves and 5 closes make 72. Both sizes are asserted first because the
  // loop reads up to index 71 in each.
  ASSERT_EQ(rise.elementCount(), 72u);
  ASSERT_EQ(set.elementCount(), 72u);
  int differing = 0;
  for (std::size_t i = 0; i < 72; ++i) differing += rise.element(i) == set.element(i) ? 0 : 1;
  EXPECT_EQ(differing, 6);
  // The arrow points up at sunrise and down at sunset: the chevron's middle point.
  EXPECT_EQ(endPoint(rise.element(66)), (Point{48.01, 47.85}));
  EXPECT_EQ(endPoint(set.element(66)), (Point{48.15, 44.16}));
}

TEST(GlyphRows, LightRainCloudIsTheRainCloudRaised) {
  const GlyphOutline rain = WeatherIcon2::rainIcon();
  const GlyphOutline light = WeatherIcon2::lightRainIcon();
  // The cloud is the first subpath of both: a move, 1 line, 37 curves and a close.
  for (std::size_t i = 0; i < 40; ++i) {
    const PathElement& a = rain.element(i);
    const PathElement& b = light.element(i);
    ASSERT_EQ(a.kind, b.kind) << i;
    // The number of points the kind uses: 3 for a curve, none for a close, 1 for a move or line.
    // Other slots are not compared.
    const int named = a.kind == K::CurveTo ? 3 : a.kind == K::Close ? 0 : 1;
    for (int k = 0; k < named; ++k) {
      const auto j = static_cast<std::size_t>(k);
      // 0.005 is half a unit of the last written decimal. x must stay put, while y may rise by a
      // varying 2.05 to 2.21; the top edges in the table, 72.10 for rain and 74.15 for light rain,
      // are 2.05 apart.
      EXPECT_NEAR(b.points[j].x, a.points[j].x, 0.005) << i;
      EXPECT_GE(b.points[j].y - a.points[j].y, 2.05 - 0.005) << i;
      EXPECT_LE(b.points[j].y - a.points[j].y, 2.21 + 0.005) << i;
    }
  }
  // Confirms that the 40 elements end with the cloud's close. The kinds were asserted equal in the
  // loop, so this holds for light rain too.
  EXPECT_EQ(rain.element(39).kind, K::Close);
}

TEST(GlyphRows, CompassDartsPointTheirWay) {
  struct Compass {
    GlyphOutline (*make)();
    // The expected end of the dart, which lies on the named side of (50, 50): north has the
    // greatest y, 62.65, and west the smallest x, 37.37.
    Point tip;
  };
  const Compass compasses[] = {
      {&WeatherIcon2::windNorthWestIcon, {40.99, 58.89}},
      {&WeatherIcon2::windWestIcon, {37.37, 50.58}},
      {&WeatherIcon2::windSouthWestIcon, {40.63, 41.47}},
      {&WeatherIcon2::windSouthIcon, {49.42, 37.32}},
      {&WeatherIcon2::windSouthEastIcon, {58.53, 40.63}},
      {&WeatherIcon2::windEastIcon, {62.68, 49.37}},
      {&WeatherIcon2::windNorthEastIcon, {59.08, 58.85}},
      {&WeatherIcon2::windNorthIcon, {50.56, 62.65}},
  };
  for (const Compass& c : compasses) {
    const GlyphOutline path = c.make();
    // 9 moves, 14 lines, 16 curves and 2 closes make 41. In windNorthIcon the first subpath fills
    // elements 0 to 4 and the dart's move is 5, so its fifth line is element 10; the other
    // compasses are read at the same index.
    ASSERT_EQ(path.elementCount(), 41u);
    // The dart is the second subpath; its fifth line reaches the tip.
    const Point tip = endPoint(path.element(10));
    SCOPED_TRACE(std::to_string(c.tip.x) + ", " + std::to_string(c.tip.y));
    EXPECT_NEAR(tip.x, c.tip.x, 0.6);
    EXPECT_NEAR(tip.y, c.tip.y, 0.6);
    // For north this is hypot(0.56, 12.65), about 12.66. A tip within both limits above can still
    // be about 0.85 from its place, so the length gets its own, narrower limit.
    EXPECT_NEAR(std::hypot(tip.x - 50, tip.y - 50), 12.7, 0.5);
  }
}

TEST(GlyphRows, LastSubpathsTakeTheFinalClose) {
  const GlyphOutline fog = WeatherIcon2::fogIcon();
  const std::size_t n = fog.elementCount();
  // Fog has 45 elements, so these are 42 to 44: a level line at y = 28.05 and the close that
  // follows it. Its row counts three other subpaths as open.
  EXPECT_EQ(fog.element(n - 3).kind, K::MoveTo);
  EXPECT_EQ(endPoint(fog.element(n - 3)), (Point{30.12, 28.05}));
  EXPECT_EQ(endPoint(fog.element(n - 2)), (Point{70.33, 28.05}));
  EXPECT_EQ(fog.element(n - 1).kind, K::Close);

  const GlyphOutline bolt = WeatherIcon2::thunderstormIcon();
  const std::size_t b = bolt.elementCount();
  // Counting from the end keeps these indexes valid if the part ahead of the bolt changes. With 39
  // elements they are 34 and 37, and the close is 38.
  EXPECT_EQ(endPoint(bolt.element(b - 5)), (Point{51.72, 38.96}));
  EXPECT_EQ(endPoint(bolt.element(b - 2)), (Point{42.47, 25.37}));
}

TEST(GlyphRows, CallersOwnTheirOutlines) {
  GlyphOutline first = WeatherIcon2::clearIcon();
  // The line changes the caller's outline alone, which now has 107 elements; a new call still
  // gives 9 + 16 + 72 + 9 = 106.
  first.lineTo({1, 1});
  EXPECT_NE(first, WeatherIcon2::clearIcon());
  EXPECT_EQ(WeatherIcon2::clearIcon().elementCount(), 106u);
}

}  // namespace
}  // namespace wk
