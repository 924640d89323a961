/*
 * Checks the outlines drawn by WeatherIcon3, first against a table of expected counts and extents,
 * then against single coordinates and the geometric relations between glyphs. pointsOf turns a
 * range of outline elements into a flat list of points, so that two glyphs can be compared index
 * by index once one of them has been mapped or turned. Many element indexes are fixed numbers, so
 * reordering a glyph's elements breaks these tests even if the picture looks the same. The last
 * test installs its own defaults store and checks that WeatherIcons::iconPath returns these
 * outlines for style 3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "glyph_signature.h"
#include "icons/weather_icon3.h"
#include "icons/weather_icons.h"
#include "platform/core/defaults.h"

namespace wk {
namespace {

using testing::GlyphRow;
using testing::matchesSignature;
using K = PathElement::Kind;

// closed, open subpaths; moves, lines, curves, closes; x from, to; y from, to.
const GlyphRow kRows[] = {
    {&WeatherIcon3::partlyCloudyIcon, {"partlyCloudy", 1, 0, 1, 1, 39, 1, 20, 80.01, 28.68, 67.32}},
    {&WeatherIcon3::hazyIcon, {"hazy", 1, 2, 3, 13, 0, 1, 21.92, 78.14, 27.73, 72.26}},
    {&WeatherIcon3::clearIcon, {"clear", 2, 23, 25, 24, 8, 2, 21.18, 79.81, 21.13, 79.83}},
    {&WeatherIcon3::sunnyIcon, {"sunny", 2, 16, 18, 17, 45, 2, 22.21, 77.82, 30.28, 69.68}},
    {&WeatherIcon3::rainIcon, {"rain", 2, 11, 13, 13, 39, 2, 22.03, 77.95, 21.76, 78.23}},
    {&WeatherIcon3::lightRainIcon, {"lightRain", 2, 5, 7, 7, 39, 2, 21.95, 80.04, 24.04, 73.97}},
    {&WeatherIcon3::snowIcon, {"snow", 2, 44, 46, 47, 39, 2, 27.32, 72.76, 21.91, 78.08}},
    {&WeatherIcon3::lightSnowIcon, {"lightSnow", 2, 19, 21, 22, 39, 2, 23.75, 76.27, 22.39, 77.61}},
    {&WeatherIcon3::thunderstormIcon,
     {"thunderstorm", 2, 1, 3, 15, 39, 2, 24.56, 80.5, 20.5, 80.91}},
    {&WeatherIcon3::fogIcon, {"fog", 1, 3, 4, 1, 42, 1, 20.09, 79.9, 29.55, 68.42}},
    {&WeatherIcon3::stormIcon, {"storm", 5, 4, 9, 21, 40, 5, 22.1, 77.95, 24.05, 75.97}},
    {&WeatherIcon3::moonFirstQuarterIcon,
     {"moonFirstQuarter", 1, 0, 1, 1, 7, 1, 20, 81.97, 24.35, 75.65}},
    {&WeatherIcon3::moonFullIcon, {"moonFull", 1, 0, 1, 0, 8, 1, 21.04, 79.98, 21.02, 79.97}},
    {&WeatherIcon3::moonLastQuarterIcon,
     {"moonLastQuarter", 1, 0, 1, 1, 7, 1, 20.02, 82, 24.35, 75.65}},
    {&WeatherIcon3::thermometerIcon, {"thermometer", 2, 1, 3, 8, 5, 2, 36.5, 59.5, 25.5, 86.5}},
    {&WeatherIcon3::windNorthWestIcon,
     {"windNorthWest", 2, 4, 6, 9, 38, 2, 22.98, 79, 22.01, 77.98}},
    {&WeatherIcon3::windWestIcon, {"windWest", 2, 3, 5, 9, 38, 2, 20.99, 79.02, 21.94, 80}},
    {&WeatherIcon3::windSouthWestIcon,
     {"windSouthWest", 2, 4, 6, 9, 38, 2, 20.02, 79.99, 19.98, 80}},
    {&WeatherIcon3::windSouthIcon, {"windSouth", 2, 3, 5, 9, 38, 2, 20, 80.06, 19.99, 80.02}},
    {&WeatherIcon3::windSouthEastIcon,
     {"windSouthEast", 2, 3, 5, 9, 38, 2, 20, 80.02, 20.02, 79.99}},
    {&WeatherIcon3::windEastIcon, {"windEast", 2, 4, 6, 9, 38, 2, 19.98, 80.01, 20, 80.06}},
    {&WeatherIcon3::windNorthEastIcon,
     {"windNorthEast", 2, 4, 6, 9, 38, 2, 20.01, 79.98, 20, 80.02}},
    {&WeatherIcon3::windNorthIcon, {"windNorth", 2, 3, 5, 9, 38, 2, 19.94, 80, 19.98, 80.01}},
    {&WeatherIcon3::cloudyIcon, {"cloudy", 2, 1, 3, 2, 64, 2, 20.04, 79.97, 33.69, 63.24}},
    {&WeatherIcon3::overcastIcon, {"overcast", 2, 2, 4, 2, 68, 2, 19.15, 79.9, 27.93, 71.02}},
    {&WeatherIcon3::humidityIcon, {"humidity", 3, 0, 3, 19, 354, 3, 30.03, 71.98, 20.13, 79.29}},
    {&WeatherIcon3::hurricaneIcon, {"hurricane", 2, 1, 3, 7, 56, 2, 20.25, 77.75, 21.38, 77.78}},
    {&WeatherIcon3::sunnyNightIcon, {"sunnyNight", 2, 1, 3, 1, 54, 2, 19.08, 79.91, 26.1, 73.85}},
    {&WeatherIcon3::sunriseIcon, {"sunrise", 1, 18, 19, 16, 14, 1, 19.1, 79.9, 27.34, 75.65}},
    {&WeatherIcon3::sunsetIcon, {"sunset", 1, 18, 19, 16, 14, 1, 20.1, 79.9, 26.36, 73.65}},
    {&WeatherIcon3::moonIcon, {"moon", 1, 2, 3, 0, 32, 1, 19.12, 78.9, 29.35, 68.61}},
    {&WeatherIcon3::moonNewIcon, {"moonNew", 2, 109, 111, 110, 13, 2, 22.97, 78.99, 22, 78.01}},
    {&WeatherIcon3::moonWaningCrescentIcon,
     {"moonWaningCrescent", 1, 0, 1, 0, 10, 1, 23.1, 78.95, 25.65, 74.3}},
    {&WeatherIcon3::moonWaningGibbousIcon,
     {"moonWaningGibbous", 1, 0, 1, 0, 10, 1, 22.12, 78.9, 23, 76.05}},
    {&WeatherIcon3::moonWaxingCrescentIcon,
     {"moonWaxingCrescent", 1, 0, 1, 0, 10, 1, 22.1, 79.95, 26.65, 77.3}},
    {&WeatherIcon3::moonWaxingGibbousIcon,
     {"moonWaxingGibbous", 1, 0, 1, 0, 10, 1, 19.05, 79.91, 20.93, 78.05}},
    {&WeatherIcon3::umbrellaIcon, {"umbrella", 2, 3, 5, 2, 19, 2, 21.53, 79.46, 20.34, 79.75}},
    {&WeatherIcon3::sunglassIcon, {"sunglass", 2, 3, 5, 9, 18, 2, 20.06, 79.94, 35.54, 62.41}},
    {&WeatherIcon3::visibilityIcon, {"visibility", 2, 2, 4, 2, 15, 2, 20.2, 80.82, 25.64, 76.62}},
};

TEST(Style3Glyphs, EveryGlyphMatchesItsSignatureRow) {
  for (const GlyphRow& row : kRows) {
    SCOPED_TRACE(row.signature.name);
    const GlyphOutline glyph = row.glyph();
    EXPECT_TRUE(matchesSignature(glyph, row.signature));
    // Ends the test on an empty outline, because back() needs at least one element.
    ASSERT_FALSE(glyph.isEmpty());
    EXPECT_EQ(glyph.elements().back().kind, K::Close);
  }
}

// Flattens the elements from index from up to, but not including, index to. A move or a line adds
// one point, a curve adds its two control points and its end, and a close adds nothing. Point
// indexes therefore differ from element indexes: the first 41 elements of partlyCloudy, 1 move, 1
// line and 39 curves, give 1 + 1 + 117 = 119 points.
std::vector<Point> pointsOf(const GlyphOutline& path, std::size_t from, std::size_t to) {
  std::vector<Point> out;
  for (std::size_t i = from; i < to; ++i) {
    const PathElement& e = path.element(i);
    if (e.kind == K::CurveTo) out.insert(out.end(), e.points.begin(), e.points.end());
    if (e.kind == K::MoveTo || e.kind == K::LineTo) out.push_back(e.points[0]);
  }
  return out;
}

TEST(Style3Glyphs, GivenElementsAreKept) {
  const GlyphOutline hazy = WeatherIcon3::hazyIcon();
  // The total is the sum of the row's moves, lines, curves and closes, 3 + 13 + 0 + 1, and
  // asserting it first keeps the indexes below in range.
  ASSERT_EQ(hazy.elementCount(), 17u);
  EXPECT_EQ(hazy.element(0).points[0], (Point{21.92, 50.16}));
  EXPECT_EQ(hazy.element(10).kind, K::MoveTo);
  EXPECT_EQ(hazy.element(15).points[0], (Point{60.91, 30.82}));

  const GlyphOutline cloud = WeatherIcon3::partlyCloudyIcon();
  ASSERT_EQ(cloud.elementCount(), 42u);
  EXPECT_EQ(cloud.element(0).points[0], (Point{62.35, 56.06}));
  EXPECT_EQ(cloud.element(18).kind, K::LineTo);
  EXPECT_EQ(cloud.element(18).points[0], (Point{27.74, 30.43}));
  EXPECT_EQ(cloud.element(30).points[2], (Point{30.87, 62.56}));

  const GlyphOutline clear = WeatherIcon3::clearIcon();
  // Subpath 5, the disc, starts at its top; subpath 25, a dash, is closed by the final close.
  EXPECT_EQ(clear.element(8).points[0], (Point{50.39, 66.95}));
  EXPECT_EQ(clear.element(10).points[2], (Point{66.91, 50.43}));
  // Counted from the end, the dash is a move, a line and the close, so this is its start: index 56
  // of 59 elements.
  EXPECT_EQ(clear.element(clear.elementCount() - 3).points[0], (Point{31.33, 61.16}));

  const GlyphOutline north = WeatherIcon3::windNorthIcon();
  // The wind relations below use this point again: turned by 180 degrees about (50, 50) it becomes
  // (49.13, 30.59), the tip listed for south.
  EXPECT_EQ(north.element(11).points[0], (Point{50.87, 69.41}));
  EXPECT_EQ(north.element(25).points[0], (Point{49.98, 19.99}));

  const GlyphOutline thermometer = WeatherIcon3::thermometerIcon();
  // The left wall's first control point lies beyond its end.
  EXPECT_EQ(thermometer.element(7).points[0], (Point{43.5, 83.5}));
  EXPECT_EQ(thermometer.element(7).points[2], (Point{43.5, 80.5}));
}

TEST(Style3Glyphs, CloudCopiesFollowTheirMapping) {
  const struct {
    const char* name;
    GlyphOutline (*glyph)();
    double a, b, c, d;
  } cases[] = {
      {"sunny", &WeatherIcon3::sunnyIcon, 0.6189, 9.84, 0.5506, 14.49},
      {"rain", &WeatherIcon3::rainIcon, 0.9313, 3.43, 0.8458, 21.3},
      {"light rain", &WeatherIcon3::lightRainIcon, 0.9675, 2.63, 0.8622, 15.92},
      {"thunderstorm", &WeatherIcon3::thunderstormIcon, 0.9319, 5.93, 0.832, 24.89},
  };
  const GlyphOutline source = WeatherIcon3::partlyCloudyIcon();
  // Element 41 is the close, which has no points, so this range covers the whole cloud.
  const std::vector<Point> from = pointsOf(source, 0, 41);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GlyphOutline glyph = c.glyph();
    std::size_t start = 0;
    // The table does not say at which element the cloud begins, so its start is found as the move
    // whose x equals the mapped first x of the source.
    while (!(glyph.element(start).kind == K::MoveTo &&
             std::abs(glyph.element(start).points[0].x - (c.a * 62.35 + c.b)) < 0.06))
      ++start;
    const std::vector<Point> to = pointsOf(glyph, start, start + 41);
    ASSERT_EQ(to.size(), from.size());
    for (std::size_t i = 0; i < to.size(); ++i) {
      EXPECT_NEAR(to[i].x, c.a * from[i].x + c.b, 0.06) << i;
      EXPECT_NEAR(to[i].y, c.c * from[i].y + c.d, 0.06) << i;
    }
  }
}

TEST(Style3Glyphs, FamiliesFollowTheirRelations) {
  // Quarters: x becomes 102 - x, element for element.
  const GlyphOutline first = WeatherIcon3::moonFirstQuarterIcon();
  const GlyphOutline last = WeatherIcon3::moonLastQuarterIcon();
  const auto a = pointsOf(first, 0, first.elementCount()),
             b = pointsOf(last, 0, last.elementCount());
  // The row extents show the mirror: x from 20 to 81.97 becomes 20.03 to 82, against 20.02 to 82
  // in the last quarter's row. The tolerance of 0.0101 admits that one step in the second decimal
  // and a little floating-point error.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(b[i].x, 102 - a[i].x, 0.0101) << i;
    EXPECT_NEAR(b[i].y, a[i].y, 0.0101) << i;
  }

  // Wind: needle with hub and ring are the north glyph turned (and scaled, moved) about (50, 50).
  const struct {
    const char* name;
    GlyphOutline (*glyph)();
    // Angles run counterclockwise, as y grows upwards. Turn and scale act about (50, 50), and dx
    // and dy are added afterwards. For west, the north point (50.87, 69.41) gives x = 50 - 19.41 *
    // 29 / 30 = 31.24 and y = 50 + 0.87 * 29 / 30 + 1 = 51.84, which is the listed tip within the
    // tolerance.
    double degrees, scale, dx, dy;
    Point tip;
  } winds[] = {
      {"north-west", &WeatherIcon3::windNorthWestIcon, 45, 28.0 / 30, 1, 0, {38.78, 63.43}},
      {"west", &WeatherIcon3::windWestIcon, 90, 29.0 / 30, 0, 1, {31.23, 51.84}},
      {"south-west", &WeatherIcon3::windSouthWestIcon, 135, 1, 0, 0, {35.61, 36.91}},
      {"south", &WeatherIcon3::windSouthIcon, 180, 1, 0, 0, {49.13, 30.59}},
      {"south-east", &WeatherIcon3::windSouthEastIcon, 225, 1, 0, 0, {63.09, 35.61}},
      {"east", &WeatherIcon3::windEastIcon, 270, 1, 0, 0, {69.41, 49.13}},
      {"north-east", &WeatherIcon3::windNorthEastIcon, 315, 1, 0, 0, {64.39, 63.09}},
  };
  const GlyphOutline north = WeatherIcon3::windNorthIcon();
  // Only the first 35 elements are held to the turn. The number of those after them varies: the
  // rows add up to 54 elements for north and 55 for north-west.
  const auto source = pointsOf(north, 0, 35);
  for (const auto& w : winds) {
    SCOPED_TRACE(w.name);
    const GlyphOutline glyph = w.glyph();
    const auto points = pointsOf(glyph, 0, 35);
    ASSERT_EQ(points.size(), source.size());
    const double t = w.degrees * M_PI / 180;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double x = source[i].x - 50, y = source[i].y - 50;
      EXPECT_NEAR(points[i].x, 50 + w.scale * (std::cos(t) * x - std::sin(t) * y) + w.dx, 0.07)
          << i;
      EXPECT_NEAR(points[i].y, 50 + w.scale * (std::sin(t) * x + std::cos(t) * y) + w.dy, 0.07)
          << i;
    }
    // The mapping is measured against the north glyph, so a shift common to both would go
    // unnoticed there. The tip is a fixed coordinate, looked for among all points because its
    // index does not matter.
    const auto all = pointsOf(glyph, 0, glyph.elementCount());
    bool tipFound = false;
    for (const Point& p : all)
      tipFound |= std::abs(p.x - w.tip.x) < 0.07 && std::abs(p.y - w.tip.y) < 0.07;
    EXPECT_TRUE(tipFound);
  }
}

TEST(Style3Glyphs, MoonPhasePairsFollowTheirMappings) {
  // Each pair is one drawing: the crescents mirrored and enlarged, the gibbous moons enlarged.
  const struct {
    const char* name;
    GlyphOutline (*from)();
    GlyphOutline (*to)();
    // The mapping is a * x + b and c * y + d, and a negative a mirrors x. For the crescents, the
    // left edge 23.1 becomes -1.0375 * 23.1 + 103.92 = 79.95, the right edge in the waxing row.
    // The other edge, 78.95, gives 22.01 where the row has 22.1, so the tolerance has to be wider
    // than for the quarters.
    double a, b, c, d, tolerance;
  } pairs[] = {
      {"crescents", &WeatherIcon3::moonWaningCrescentIcon, &WeatherIcon3::moonWaxingCrescentIcon,
       -1.0375, 103.92, 1.0375, 0.03, 0.25},
      {"gibbous", &WeatherIcon3::moonWaningGibbousIcon, &WeatherIcon3::moonWaxingGibbousIcon,
       1.0738, -4.79, 1.0738, -3.65, 0.15},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.name);
    const GlyphOutline from = p.from(), to = p.to();
    ASSERT_EQ(from.elementCount(), to.elementCount());
    // Equal kinds at equal positions make both point lists equally long, which the pairing by
    // index below relies on.
    for (std::size_t i = 0; i < from.elementCount(); ++i)
      EXPECT_EQ(from.element(i).kind, to.element(i).kind) << i;
    const auto a = pointsOf(from, 0, from.elementCount()), b = pointsOf(to, 0, to.elementCount());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(b[i].x, p.a * a[i].x + p.b, p.tolerance) << i;
      EXPECT_NEAR(b[i].y, p.c * a[i].y + p.d, p.tolerance) << i;
    }
  }
}

TEST(Style3Glyphs, SunsetIsTheSunriseSunLowered) {
  const GlyphOutline rise = WeatherIcon3::sunriseIcon(), set = WeatherIcon3::sunsetIcon();
  ASSERT_EQ(rise.elementCount(), set.elementCount());
  EXPECT_NE(rise, set);
  // Shrinks slightly and shifts, with separate factors for x and y. The sunrise row's top, 75.65,
  // becomes 0.979 * 75.65 - 0.41 = 73.65, the top in the sunset row.
  const auto lower = [](Point p) { return Point{0.9836 * p.x + 1.31, 0.979 * p.y - 0.41}; };
  // The arc, the 13th subpath, element for element.
  const auto arcRise = pointsOf(rise, 24, 31), arcSet = pointsOf(set, 24, 31);
  ASSERT_EQ(arcRise.size(), arcSet.size());
  for (std::size_t i = 0; i < arcRise.size(); ++i) {
    EXPECT_NEAR(arcSet[i].x, lower(arcRise[i]).x, 0.0101) << i;
    EXPECT_NEAR(arcSet[i].y, lower(arcRise[i]).y, 0.0101) << i;
  }
  // The rays come in another order: every sunset dash is some sunrise dash lowered.
  std::vector<std::pair<Point, Point>> riseDashes, setDashes;
  // A dash is a move directly followed by a line. The bound on i + 1 keeps the look ahead inside
  // the outline, and one loop serves both glyphs because their element counts were asserted equal.
  for (std::size_t i = 0; i + 1 < rise.elementCount(); ++i) {
    if (rise.element(i).kind == K::MoveTo && rise.element(i + 1).kind == K::LineTo)
      riseDashes.emplace_back(rise.element(i).points[0], rise.element(i + 1).points[0]);
    if (set.element(i).kind == K::MoveTo && set.element(i + 1).kind == K::LineTo)
      setDashes.emplace_back(set.element(i).points[0], set.element(i + 1).points[0]);
  }
  // Both rows list 16 lines, so 16 dashes mean that each line directly follows a move.
  ASSERT_EQ(riseDashes.size(), 16u);
  ASSERT_EQ(setDashes.size(), 16u);
  for (const auto& [a, b] : setDashes) {
    bool found = false;
    for (const auto& [c, d] : riseDashes) {
      const Point lc = lower(c), ld = lower(d);
      found |= std::abs(a.x - lc.x) <= 0.0101 && std::abs(a.y - lc.y) <= 0.0101 &&
               std::abs(b.x - ld.x) <= 0.0101 && std::abs(b.y - ld.y) <= 0.0101;
    }
    EXPECT_TRUE(found) << a.x << "," << a.y;
  }
  EXPECT_NE(riseDashes, setDashes);
}

// A close draws a straight line from the current point to the start of its subpath, so the
// subpath's move and the element before the close decide which line appears. The tests check those
// two, counting back from the final close at elementCount() - 1.
TEST(Style3Glyphs, FinalClosesCloseWhatTheyShould) {
  // Hazy: only the bottom stroke is closed, by a chord back to (22.19, 42.4).
  const GlyphOutline hazy = WeatherIcon3::hazyIcon();
  EXPECT_EQ(testing::countsOf(hazy).closes, 1);
  EXPECT_EQ(hazy.element(hazy.elementCount() - 2).points[0], (Point{60.91, 30.82}));
  // Fog: one close, after the middle wave that starts at (79.9, 42.65).
  const GlyphOutline fog = WeatherIcon3::fogIcon();
  // Fog has 4 + 1 + 42 + 1 = 48 elements, so this is index 42, followed by four more and the close
  // at 47.
  EXPECT_EQ(fog.element(fog.elementCount() - 6).points[0], (Point{79.9, 42.65}));
  // Thunderstorm: the right bolt's close runs along its own middle bar.
  const GlyphOutline storm = WeatherIcon3::thunderstormIcon();
  EXPECT_EQ(storm.element(storm.elementCount() - 9).points[0], (Point{56.07, 33.95}));
  // The end has the same y as the start, which makes the close horizontal; x is left open.
  EXPECT_EQ(storm.element(storm.elementCount() - 2).points[0].y, 33.95);

  // Where the last subpath is a piece of the picture, the close draws a visible chord from its
  // end back to its start: the horizon under the moon, the left rib, the line across the left lens.
  const struct {
    const char* name;
    GlyphOutline (*glyph)();
    Point start, end;
  } chords[] = {
      {"moon", &WeatherIcon3::moonIcon, {57.12, 39.72}, {42.92, 39.75}},
      {"umbrella", &WeatherIcon3::umbrellaIcon, {34.01, 46.74}, {49.73, 76.92}},
      {"sunglass", &WeatherIcon3::sunglassIcon, {44.34, 49.31}, {20.2, 50.13}},
  };
  for (const auto& c : chords) {
    SCOPED_TRACE(c.name);
    const GlyphOutline glyph = c.glyph();
    // The walk starts at the final close and stops at the nearest move before it, the start of the
    // last subpath.
    std::size_t last = glyph.elementCount() - 1;
    while (glyph.element(last).kind != K::MoveTo) --last;
    const Point start = glyph.element(last).points[0];
    const PathElement& final = glyph.element(glyph.elementCount() - 2);
    // A curve ends at its third point, a line at its first.
    const Point end = final.points[final.kind == K::CurveTo ? 2 : 0];
    EXPECT_NEAR(start.x, c.start.x, 0.25);
    EXPECT_NEAR(start.y, c.start.y, 0.25);
    EXPECT_NEAR(end.x, c.end.x, 0.25);
    EXPECT_NEAR(end.y, c.end.y, 0.25);
  }
}

// Looks glyphs up by key while UDSelectedIcon is 3 and expects the same outlines as the direct
// calls. The store is declared before the guard that installs it, so it is destroyed after the
// guard. The setting is written after installation, so the lookup has to read this very store.
TEST(Style3Glyphs, StyleThreeDrawsTheseGlyphs) {
  DefaultsStore store;
  ScopedStandardDefaults installed{store};
  store.setInteger("UDSelectedIcon", 3);
  EXPECT_EQ(WeatherIcons::iconPath("113"), WeatherIcon3::clearIcon());
  EXPECT_EQ(WeatherIcons::iconPath("windn"), WeatherIcon3::windNorthIcon());
  EXPECT_EQ(WeatherIcons::iconPath("moon first quarter"), WeatherIcon3::moonFirstQuarterIcon());
}

}  // namespace
}  // namespace wk
