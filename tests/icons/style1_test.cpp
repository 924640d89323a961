/*
 * Checks the first style's glyph outlines against recorded numbers and against each other. A table
 * pairs glyph functions with their expected element counts and bounds, and three tests walk it for
 * the signature, the closing points and the decimals. The other tests take chosen glyphs: some are
 * rebuilt from literal rows, related ones are compared by mirroring or by shared leading elements,
 * and some become Qt paths that are probed for filled and empty points. Outlines live in a y-up
 * box, so a greater y is higher.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "glyph_signature.h"
#include "icons/weather_icon1.h"
#include "icons/weather_icons.h"
#include "platform/core/defaults.h"
#include "platform/graphics/path_qt.h"

namespace wk {
namespace {

using testing::GlyphRow;
using testing::matchesSignature;
using K = PathElement::Kind;

// closed, open subpaths; moves, lines, curves, closes; x from, to; y from, to.
const GlyphRow kRows[] = {
    {&WeatherIcon1::partlyCloudyIcon,
     {"partlyCloudy", 2, 0, 2, 0, 14, 2, 16.11, 84.64, 25.33, 75.11}},
    {&WeatherIcon1::hazyIcon, {"hazy", 2, 0, 2, 22, 28, 2, 16.11, 84.64, 28.44, 72}},
    {&WeatherIcon1::cloudyIcon, {"cloudy", 3, 0, 3, 5, 21, 3, 6.36, 94.64, 25.33, 75.11}},
    {&WeatherIcon1::clearIcon, {"clear", 10, 0, 10, 16, 40, 10, 13, 87.76, 12.89, 87.56}},
    {&WeatherIcon1::sunnyIcon, {"sunny", 8, 0, 8, 11, 50, 8, 2, 97.86, 13, 87.67}},
    {&WeatherIcon1::partlySunnyIcon, {"partlySunny", 7, 0, 7, 8, 38, 7, 8.11, 92.22, 12.33, 87}},
    {&WeatherIcon1::rainIcon, {"rain", 4, 0, 4, 8, 24, 4, 16.11, 84.64, 15.67, 84.11}},
    {&WeatherIcon1::lightRainIcon, {"lightRain", 2, 0, 2, 2, 19, 2, 16.11, 84.64, 20.8, 79.11}},
    {&WeatherIcon1::snowIcon, {"snow", 7, 0, 7, 2, 36, 7, 16.11, 84.64, 18.89, 81.11}},
    {&WeatherIcon1::lightSnowIcon, {"lightSnow", 3, 0, 3, 14, 28, 3, 16.11, 84.64, 20, 79.11}},
    {&WeatherIcon1::thunderstormIcon,
     {"thunderstorm", 2, 0, 2, 9, 13, 2, 16.11, 84.64, 15.67, 84.11}},
    {&WeatherIcon1::fogIcon, {"fog", 4, 0, 4, 8, 20, 4, 16.11, 84.64, 18.89, 81.11}},
    {&WeatherIcon1::overcastIcon, {"overcast", 8, 0, 8, 15, 18, 8, 16.11, 84.64, 26.44, 73.11}},
    {&WeatherIcon1::stormIcon, {"storm", 7, 0, 7, 8, 36, 7, 16.11, 84.64, 15.67, 84.11}},
    {&WeatherIcon1::hurricaneIcon, {"hurricane", 5, 0, 5, 10, 20, 5, 17.67, 83.09, 22.22, 78.22}},
    {&WeatherIcon1::sunriseIcon, {"sunrise", 8, 0, 8, 20, 39, 8, 13, 87.76, 22.22, 78.22}},
    {&WeatherIcon1::sunsetIcon, {"sunset", 8, 0, 8, 20, 39, 8, 13, 87.76, 22.22, 78.22}},
    {&WeatherIcon1::moonIcon, {"moon", 2, 0, 2, 0, 12, 2, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::moonFirstQuarterIcon,
     {"moonFirstQuarter", 2, 0, 2, 1, 6, 2, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::moonFullIcon, {"moonFull", 2, 0, 2, 0, 8, 2, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::moonLastQuarterIcon,
     {"moonLastQuarter", 2, 0, 2, 1, 6, 2, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::moonNewIcon, {"moonNew", 1, 0, 1, 0, 4, 1, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::moonWaningCrescentIcon,
     {"moonWaningCrescent", 2, 0, 2, 0, 10, 2, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::moonWaningGibbousIcon,
     {"moonWaningGibbous", 2, 0, 2, 0, 8, 2, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::moonWaxingCrescentIcon,
     {"moonWaxingCrescent", 2, 0, 2, 0, 10, 2, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::moonWaxingGibbousIcon,
     {"moonWaxingGibbous", 2, 0, 2, 0, 8, 2, 31.69, 69.07, 31.56, 68.89}},
    {&WeatherIcon1::humidityIcon, {"humidity", 2, 0, 2, 0, 8, 2, 33, 63, 30, 70}},
    {&WeatherIcon1::umbrellaIcon, {"umbrella", 1, 0, 1, 6, 16, 1, 16, 84.54, 24.11, 75.44}},
    {&WeatherIcon1::sunglassIcon, {"sunglass", 3, 0, 3, 18, 24, 3, 28.47, 72.08, 42.22, 57.78}},
    {&WeatherIcon1::visibilityIcon, {"visibility", 2, 0, 2, 0, 9, 2, 21.46, 78.54, 40.07, 60.93}},
    {&WeatherIcon1::thermometerIcon,
     {"thermometer", 2, 0, 2, 8, 12, 2, 37.81, 62.73, 18.89, 74.89}},
    {&WeatherIcon1::windNorthWestIcon, {"windNorthWest", 4, 0, 4, 7, 8, 4, 25, 75, 25, 75}},
    {&WeatherIcon1::windWestIcon, {"windWest", 4, 0, 4, 7, 8, 4, 23, 73, 25, 75}},
    {&WeatherIcon1::windSouthWestIcon, {"windSouthWest", 4, 0, 4, 7, 8, 4, 23, 73, 25, 75}},
    {&WeatherIcon1::windSouthIcon, {"windSouth", 4, 0, 4, 7, 8, 4, 23, 73, 25, 75}},
    {&WeatherIcon1::windSouthEastIcon, {"windSouthEast", 4, 0, 4, 7, 8, 4, 23, 73, 25, 75}},
    {&WeatherIcon1::windEastIcon, {"windEast", 4, 0, 4, 7, 8, 4, 23, 73, 25, 75}},
    {&WeatherIcon1::windNorthEastIcon, {"windNorthEast", 4, 0, 4, 7, 8, 4, 23, 73, 25, 75}},
    {&WeatherIcon1::windNorthIcon, {"windNorth", 4, 0, 4, 7, 8, 4, 23, 73, 25, 75}},
    {&WeatherIcon1::partlyCloudyNightIcon,
     {"partlyCloudyNight", 3, 0, 3, 0, 26, 3, 15.11, 85.2, 19.33, 80}},
    {&WeatherIcon1::sunnyNightIcon, {"sunnyNight", 4, 0, 4, 189, 40, 4, 5.36, 95.2, 19.33, 80}},
};

// Gives where the pen stands after an element. A curve keeps its controls in points[0] and
// points[1] and its end in points[2]; a move or line has its one point in points[0].
Point endPoint(const PathElement& e) {
  return e.kind == K::CurveTo ? e.points[2] : e.points[0];
}

TEST(Style1Glyphs, EveryGlyphMatchesItsSignatureRow) {
  for (const GlyphRow& row : kRows) {
    SCOPED_TRACE(row.signature.name);
    EXPECT_TRUE(matchesSignature(row.glyph(), row.signature));
  }
}

// The filled manner: every subpath is closed and its last segment already ends on its first
// point, so the close draws nothing.
TEST(Style1Glyphs, EverySubpathEndsOnItsFirstPointBeforeItsClose) {
  for (const GlyphRow& row : kRows) {
    SCOPED_TRACE(row.signature.name);
    const GlyphOutline glyph = row.glyph();
    // first is set at a move and kept for the whole subpath, while last follows each line and
    // curve. In the new moon, the fourth curve brings last back to first, (50.38, 31.56), before
    // the close.
    Point first{}, last{};
    for (const PathElement& e : glyph.elements()) {
      if (e.kind == K::MoveTo) {
        first = last = e.points[0];
      } else if (e.kind == K::Close) {
        EXPECT_EQ(last, first);
      } else {
        last = endPoint(e);
      }
    }
    // The comparison above runs just when a close is met, so this catches a final subpath that has
    // none.
    EXPECT_EQ(glyph.elements().back().kind, K::Close);
  }
}

TEST(Style1Glyphs, EveryPointHasAtMostTwoDecimals) {
  for (const GlyphRow& row : kRows) {
    SCOPED_TRACE(row.signature.name);
    const GlyphOutline glyph = row.glyph();
    // Times 100, a value should land on a whole number. The tolerance is needed because decimals
    // such as 16.11 have no exact binary form; a third decimal, as in 16.115, misses by 0.5 and
    // fails.
    for (const PathElement& e : glyph.elements())
      for (const Point& p : e.points)
        for (double v : {p.x, p.y}) EXPECT_NEAR(v * 100, std::round(v * 100), 1e-6) << v;
  }
}

using Rows = std::vector<std::vector<double>>;  // kind, then the points

// Replays literal rows through the path calls in order: 0 is a move, 1 a line, 2 a curve, 3 a
// close. A curve row gives its end before its controls, as curveTo takes them. Rows need their
// full number of values, since operator[] does not check the length, and a row of another kind
// adds nothing.
GlyphOutline fromRows(const Rows& rows) {
  GlyphOutline path;
  for (const auto& r : rows) {
    if (r[0] == 0) path.moveTo({r[1], r[2]});
    if (r[0] == 1) path.lineTo({r[1], r[2]});
    if (r[0] == 2) path.curveTo({r[1], r[2]}, {r[3], r[4]}, {r[5], r[6]});
    if (r[0] == 3) path.closePath();
  }
  return path;
}

TEST(Style1Glyphs, GivenGlyphsMatchElementByElement) {
  // The outer contour runs from the bottom by the left side to the top, and the inner one turns
  // the other way. Under the non-zero rule the two directions cancel inside, which leaves a band.
  const GlyphOutline basicCloud = fromRows({
      {0, 41.03, 25.33},
      {2, 16.11, 50.22, 27.27, 25.33, 16.11, 36.48},
      {2, 41.03, 75.11, 16.11, 63.97, 27.27, 75.11},
      {2, 62.79, 62.35, 50.39, 75.11, 58.53, 69.96},
      {2, 65.95, 62.67, 63.82, 62.52, 64.87, 62.67},
      {2, 84.64, 44, 76.28, 62.67, 84.64, 54.31},
      {2, 65.95, 25.33, 84.64, 33.69, 76.28, 25.33},
      {2, 41.03, 25.33, 61.63, 25.33, 46.01, 25.33},
      {3},
      {0, 65.95, 31.56},
      {2, 78.41, 44, 72.84, 31.56, 78.41, 37.13},
      {2, 65.95, 56.44, 78.41, 50.87, 72.84, 56.44},
      {2, 59.2, 54.44, 63.46, 56.44, 61.15, 55.7},
      {2, 41.03, 68.89, 57.29, 62.71, 49.9, 68.89},
      {2, 22.34, 50.22, 30.71, 68.89, 22.34, 60.53},
      {2, 41.03, 31.56, 22.34, 39.91, 30.71, 31.56},
      {2, 65.95, 31.56, 46.67, 31.56, 61.25, 31.56},
      {3},
  });
  EXPECT_EQ(WeatherIcon1::partlyCloudyIcon(), basicCloud);

  const Rows disc = {
      {0, 50.38, 31.56},
      {2, 31.69, 50.22, 40.06, 31.56, 31.69, 39.91},
      {2, 50.38, 68.89, 31.69, 60.53, 40.06, 68.89},
      {2, 69.07, 50.22, 60.7, 68.89, 69.07, 60.53},
      {2, 50.38, 31.56, 69.07, 39.91, 60.7, 31.56},
      {3},
  };
  EXPECT_EQ(WeatherIcon1::moonNewIcon(), fromRows(disc));
  // Builds a phase as the disc plus an inner contour that turns the opposite way and so cuts a
  // hole. The hole's right edge stays at 62.84; a is the x of its left edge and b that of the
  // left-side controls nearest the top and bottom. Rows are added to a copy, so calls do not
  // affect each other.
  const auto phase = [&](double a, double b) {
    Rows rows = disc;
    const Rows shape = {
        {0, 50.38, 62.67},
        {2, a, 50.22, b, 62.67, a, 57.1},
        {2, 50.38, 37.78, a, 43.35, b, 37.78},
        {2, 62.84, 50.22, 57.26, 37.78, 62.84, 43.35},
        {2, 50.38, 62.67, 62.84, 57.1, 57.26, 62.67},
        {3},
    };
    rows.insert(rows.end(), shape.begin(), shape.end());
    return fromRows(rows);
  };
  // For the full moon a is 37.92, the mirror of 62.84 about 50.38 (100.76 - 62.84). The gibbous
  // moon uses 44.15, halfway between 37.92 and 50.38, which leaves a thicker band on the left.
  EXPECT_EQ(WeatherIcon1::moonFullIcon(), phase(37.92, 43.5));
  EXPECT_EQ(WeatherIcon1::moonWaxingGibbousIcon(), phase(44.15, 46.94));

  // Builds a compass face round (48, 50): circles of radius 25 and 22 turning opposite ways to
  // leave a ring, then a diamond and a triangular pointer. The pointer's first corner is fixed;
  // (p, q) and (r, s) are the other two.
  const auto compass = [](double p, double q, double r, double s) {
    return fromRows({
        {0, 48, 25},
        {2, 23, 50, 34.19, 25, 23, 36.19},
        {2, 48, 75, 23, 63.81, 34.19, 75},
        {2, 73, 50, 61.81, 75, 73, 63.81},
        {2, 48, 25, 73, 36.19, 61.81, 25},
        {3},
        {0, 48, 72},
        {2, 26, 50, 35.85, 72, 26, 62.15},
        {2, 48, 28, 26, 37.85, 35.85, 28},
        {2, 70, 50, 60.15, 28, 70, 37.85},
        {2, 48, 72, 70, 62.15, 60.15, 72},
        {3},
        {0, 33, 50},
        {1, 48, 60},
        {1, 63, 50},
        {1, 48, 40},
        {1, 33, 50},
        {3},
        {0, 48, 56},
        {1, p, q},
        {1, r, s},
        {1, 48, 56},
        {3},
    });
  };
  // Corner order counts in a whole-outline comparison: west has its apex (58, 50) as the third
  // corner, east has (38, 50) as the second.
  EXPECT_EQ(WeatherIcon1::windWestIcon(), compass(48, 44, 58, 50));
  EXPECT_EQ(WeatherIcon1::windEastIcon(), compass(38, 50, 48, 44));
}

// Reflects x about a vertical axis and keeps y, element order and control order. With the axis at
// 50.38, 37.92 becomes 100.76 - 37.92 = 62.84. Each contour then turns the opposite way.
GlyphOutline mirroredAbout(const GlyphOutline& path, double axisX) {
  GlyphOutline out;
  for (const PathElement& e : path.elements()) {
    // Rounding removes the error left by the subtraction: 6284 / 100 yields the same double as the
    // literal 62.84, so the result can be tested for equality.
    const auto m = [&](Point p) { return Point{std::round((2 * axisX - p.x) * 100) / 100, p.y}; };
    switch (e.kind) {
      case K::MoveTo:
        out.moveTo(m(e.points[0]));
        break;
      case K::LineTo:
        out.lineTo(m(e.points[0]));
        break;
      case K::CurveTo:
        out.curveTo(m(e.points[2]), m(e.points[0]), m(e.points[1]));
        break;
      case K::Close:
        out.closePath();
        break;
    }
  }
  return out;
}

TEST(Style1Glyphs, MoonPhasePairsAreMirrorImages) {
  const struct {
    const char* name;
    GlyphOutline (*waxing)();
    GlyphOutline (*waning)();
  } pairs[] = {
      {"quarters", &WeatherIcon1::moonFirstQuarterIcon, &WeatherIcon1::moonLastQuarterIcon},
      {"crescents", &WeatherIcon1::moonWaxingCrescentIcon, &WeatherIcon1::moonWaningCrescentIcon},
      {"gibbous", &WeatherIcon1::moonWaxingGibbousIcon, &WeatherIcon1::moonWaningGibbousIcon},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.name);
    // The match is element by element, so a waning glyph has to start at the mirrored point and
    // run in mirrored order; the right shape drawn from another start would fail.
    EXPECT_EQ(mirroredAbout(pair.waxing(), 50.38), pair.waning());
  }
}

TEST(Style1Glyphs, CompassPointersLieOppositeTheirWind) {
  // The pointer is the last subpath: three corners; its apex lies 10 from the centre.
  const struct {
    const char* name;
    GlyphOutline (*glyph)();
    // From the centre (48, 50), west's apex is at 48 + 10 = 58. Diagonals move 10 / sqrt(2), about
    // 7.07, on each axis, so south-west gives (55.07, 57.07). North-west is centred on x = 50, as
    // its 25 to 75 range in the table shows, hence 57.07.
    Point apex;
  } cases[] = {
      {"north", &WeatherIcon1::windNorthIcon, {48, 40}},
      {"south", &WeatherIcon1::windSouthIcon, {48, 60}},
      {"west", &WeatherIcon1::windWestIcon, {58, 50}},
      {"east", &WeatherIcon1::windEastIcon, {38, 50}},
      {"north-west", &WeatherIcon1::windNorthWestIcon, {57.07, 42.93}},
      {"south-west", &WeatherIcon1::windSouthWestIcon, {55.07, 57.07}},
      {"south-east", &WeatherIcon1::windSouthEastIcon, {40.93, 57.07}},
      {"north-east", &WeatherIcon1::windNorthEastIcon, {40.93, 42.93}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GlyphOutline glyph = c.glyph();
    const auto& els = glyph.elements();
    // 4 moves, 7 lines, 8 curves and 4 closes. In the layout built by compass above, the circles
    // take elements 0 to 11, the diamond 12 to 17 and the pointer 18 to 22.
    ASSERT_EQ(els.size(), 23u);
    std::vector<Point> pointer;
    // Element 21 is the line back to the first corner, so 18 to 20 already give all three. The
    // apex may be any of them, since corner order varies.
    for (std::size_t i = 18; i < 21; ++i) pointer.push_back(els[i].points[0]);
    EXPECT_NE(std::find(pointer.begin(), pointer.end(), c.apex), pointer.end());
  }
  // North and south differ only in the pointer.
  const auto north = WeatherIcon1::windNorthIcon().elements();
  const auto south = WeatherIcon1::windSouthIcon().elements();
  EXPECT_TRUE(std::equal(north.begin(), north.begin() + 18, south.begin()));
  EXPECT_NE(north, south);
}

TEST(Style1Glyphs, SunriseAndSunsetShareAllButTheArrow) {
  const auto rise = WeatherIcon1::sunriseIcon().elements();
  const auto set = WeatherIcon1::sunsetIcon().elements();
  ASSERT_EQ(rise.size(), set.size());
  // Dome, five rays and the horizon bar come first; the arrow is the last subpath.
  std::size_t lastMove = 0;
  for (std::size_t i = 0; i < rise.size(); ++i)
    if (rise[i].kind == K::MoveTo) lastMove = i;
  EXPECT_TRUE(std::equal(rise.begin(), rise.begin() + lastMove, set.begin()));
  // Starting at 0 is enough for a maximum, as the y range in both rows begins at 22.22.
  double riseTop = 0, setTop = 0;
  for (std::size_t i = lastMove; i < rise.size(); ++i) {
    if (rise[i].kind == K::Close) continue;
    riseTop = std::max(riseTop, endPoint(rise[i]).y);
    setTop = std::max(setTop, endPoint(set[i]).y);
  }
  // The sunrise arrow's tip is its top; the sunset arrow's top is its round end.
  EXPECT_NEAR(riseTop, 47.1, 0.01);
  EXPECT_NEAR(setTop, 47.11, 0.01);
}

// Filled with the non-zero rule (as the status item and Dock tile draw them), inner contours
// leave holes. Points are given in the y-up box.
TEST(Style1Glyphs, NonZeroFillLeavesTheHolesEmpty) {
  const struct {
    const char* name;
    GlyphOutline (*glyph)();
    Point filled;
    // For the full moon, 34.5 lies in the band between the disc's 31.56 and the hole's 37.78. In
    // the first quarter the right half is the hole, so the left point is the filled one.
    Point empty;
  } cases[] = {
      {"full moon: band filled, middle empty",
       &WeatherIcon1::moonFullIcon,
       {50.38, 34.5},
       {50.38, 50.22}},
      {"new moon: solid disc", &WeatherIcon1::moonNewIcon, {50.38, 50.22}, {50.38, 30}},
      {"first quarter: lit right half",
       &WeatherIcon1::moonFirstQuarterIcon,
       {42, 50.22},
       {56, 50.22}},
      {"sun: ring and empty middle", &WeatherIcon1::clearIcon, {50.38, 34.5}, {50.38, 50.22}},
      {"cloud: band and empty middle", &WeatherIcon1::partlyCloudyIcon, {19, 50.22}, {45, 50}},
      {"thermometer: band and empty tube", &WeatherIcon1::thermometerIcon, {42.5, 60}, {50.27, 60}},
      {"thermometer: empty bulb", &WeatherIcon1::thermometerIcon, {50.27, 21}, {50.27, 31.33}},
      {"sunglasses: solid lens, empty slit", &WeatherIcon1::sunglassIcon, {44, 45}, {38.15, 51.9}},
      {"compass: ring filled, inside empty", &WeatherIcon1::windNorthIcon, {48, 26.5}, {30, 50}},
      {"humidity: drop band", &WeatherIcon1::humidityIcon, {48, 31.5}, {48, 45}},
      {"flake: hole at the centre", &WeatherIcon1::lightSnowIcon, {50.38, 37}, {50.38, 32.44}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The conversion turns y over in a box 100 high, so the probes are turned over too: 34.5 is
    // looked up at 65.5.
    QPainterPath qt = toQPainterPath(c.glyph(), 100);
    // Qt's default odd-even rule would also empty an inner contour that turned the same way as the
    // outer one, so it could not show a wrong direction.
    qt.setFillRule(Qt::WindingFill);
    EXPECT_TRUE(qt.contains(QPointF(c.filled.x, 100 - c.filled.y)));
    EXPECT_FALSE(qt.contains(QPointF(c.empty.x, 100 - c.empty.y)));
  }
}

TEST(Style1Glyphs, EachCallReturnsANewEqualOutline) {
  GlyphOutline first = WeatherIcon1::sunnyNightIcon();
  const GlyphOutline second = WeatherIcon1::sunnyNightIcon();
  EXPECT_EQ(first, second);
  first.closePath();
  EXPECT_EQ(WeatherIcon1::sunnyNightIcon(), second);
  // 4 moves + 189 lines + 40 curves + 4 closes, as in this glyph's row.
  EXPECT_EQ(second.elementCount(), 237u);
}

TEST(Style1Glyphs, StyleOneAndFourToSevenDrawTheseGlyphs) {
  // The store is declared first so that it outlives the scope object built on it; locals are
  // destroyed in reverse order.
  DefaultsStore store;
  ScopedStandardDefaults installed{store};
  // Style 1 and both ends of the range 4 to 7 are tried, with two glyphs asked for by method and
  // one by its text name.
  for (int style : {1, 4, 7}) {
    store.setInteger("UDSelectedIcon", style);
    SCOPED_TRACE(style);
    EXPECT_EQ(WeatherIcons::clearIcon(), WeatherIcon1::clearIcon());
    EXPECT_EQ(WeatherIcons::sunnyNightIcon(), WeatherIcon1::sunnyNightIcon());
    EXPECT_EQ(WeatherIcons::iconPath("moon full"), WeatherIcon1::moonFullIcon());
  }
}

}  // namespace
}  // namespace wk
