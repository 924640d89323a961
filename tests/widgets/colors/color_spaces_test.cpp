/*
 * Checks the conversions of Color to and from Lab and CMYK, the reading of XYZ, and the making of
 * enumerations from raw integers. Lab is tested in two ways: by going to Color and back, and
 * against known values for white, black and red. Results are compared within a tolerance, while
 * alpha has to come through unchanged.
 */
#include "widgets/colors/color_spaces.h"

#include <gtest/gtest.h>

namespace wk::colors {
namespace {

// The three components may differ by the tolerance, but alpha is compared almost exactly because a
// conversion should carry it along and not compute it.
void expectColorNear(const Color& actual, const Color& expected, double tolerance) {
  EXPECT_NEAR(actual.red, expected.red, tolerance);
  EXPECT_NEAR(actual.green, expected.green, tolerance);
  EXPECT_NEAR(actual.blue, expected.blue, tolerance);
  EXPECT_DOUBLE_EQ(actual.alpha, expected.alpha);
}

TEST(ColorSpaces, LabValuesInsideTheGamutReadBackWithinAFewHundredths) {
  // All of these lie within or right at the edge of what RGB can show; the rows starting with
  // 53.24, 32.3 and 87.73 are close to pure red, blue and green.
  const Lab cases[] = {
      {100, 0, 0, 1},
      {0, 0, 0, 1},
      {50, 0, 0, 0.5},
      {53.24, 80.09, 67.2, 1},
      {32.3, 79.19, -107.86, 1},
      {87.73, -86.18, 83.18, 1},
      {60, 20, -30, 1},
      {5, 1, -1, 1},
      {75, -10, 40, 1},
      {30, 40, 20, 1},
  };
  for (const auto& lab : cases) {
    SCOPED_TRACE(::testing::Message() << lab.l << " " << lab.a << " " << lab.b);
    Lab back = CIE_LAB(fromCIE_LAB(lab));
    EXPECT_NEAR(back.l, lab.l, 0.05);
    EXPECT_NEAR(back.a, lab.a, 0.05);
    EXPECT_NEAR(back.b, lab.b, 0.05);
    EXPECT_EQ(back.alpha, lab.alpha);
  }
}

TEST(ColorSpaces, KnownLabValuesOfWhiteBlackAndRed) {
  expectColorNear(fromCIE_LAB({100, 0, 0, 1}), Color::white(1), 0.001);
  expectColorNear(fromCIE_LAB({0, 0, 0, 0.25}), Color::white(0, 0.25), 1e-12);

  Lab white = CIE_LAB(Color::white(1));
  EXPECT_NEAR(white.l, 100, 0.01);
  EXPECT_NEAR(white.a, 0, 0.05);
  EXPECT_NEAR(white.b, 0, 0.05);
  Lab black = CIE_LAB(Color::white(0));
  EXPECT_NEAR(black.l, 0, 1e-9);
  EXPECT_NEAR(black.a, 0, 1e-9);
  EXPECT_NEAR(black.b, 0, 1e-9);
  Color red{1, 0, 0, 1};
  EXPECT_NEAR(CIE_Lightness(red), 53.2, 0.1);
  EXPECT_NEAR(CIE_a(red), 80.1, 0.1);
  EXPECT_NEAR(CIE_b(red), 67.2, 0.1);

  // White must give the D65 reference white, with y at 1, and keep its alpha of 0.5.
  Xyz whitePoint = xyz(Color::white(1, 0.5));
  EXPECT_NEAR(whitePoint.x, 0.95047, 0.001);
  EXPECT_NEAR(whitePoint.y, 1.0, 0.001);
  EXPECT_NEAR(whitePoint.z, 1.08883, 0.001);
  EXPECT_EQ(whitePoint.alpha, 0.5);
}

// Strong Lab colours give components beyond 0 to 1, here red above 1 and green below 0. Callers
// that need displayable values have to limit them.
TEST(ColorSpaces, LabOutsideTheGamutIsNotClamped) {
  Color c = fromCIE_LAB({50, 120, 0, 1});
  EXPECT_GT(c.red, 1.0);
  EXPECT_LT(c.green, 0.0);
}

TEST(ColorSpaces, CmykBothWays) {
  struct Case {
    Color color;
    Cmyk cmyk;
  } cases[] = {
      {{0, 0, 0, 1}, {0, 0, 0, 1}},
      {{1, 1, 1, 1}, {0, 0, 0, 0}},
      {{1, 0, 0, 1}, {0, 1, 1, 0}},
      {{0.5, 0.5, 0.5, 1}, {0, 0, 0, 0.5}},
      {{0.2, 0.4, 0.8, 1}, {0.75, 0.5, 0, 0.2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.color.red << " " << c.color.green << " " << c.color.blue);
    Cmyk out = cmyk(c.color);
    EXPECT_NEAR(out.c, c.cmyk.c, 1e-12);
    EXPECT_NEAR(out.m, c.cmyk.m, 1e-12);
    EXPECT_NEAR(out.y, c.cmyk.y, 1e-12);
    EXPECT_NEAR(out.k, c.cmyk.k, 1e-12);
    expectColorNear(fromCmyk(c.cmyk), c.color, 1e-12);
  }
  EXPECT_EQ(keyBlack(Color{0, 0, 0, 1}), 1.0);
  // For black the remainder 1 - key is 0, so the ink must be given as 0 and not as 0 / 0.
  EXPECT_EQ(cyan(Color{0, 0, 0, 1}), 0.0);
  EXPECT_EQ(magenta(Color{1, 0, 0, 1}), 1.0);
  EXPECT_EQ(yellow(Color{1, 0, 0, 1}), 1.0);
  // Full key makes black whatever the inks.
  EXPECT_EQ(fromCmyk({0.3, 0.3, 0.3, 1}), (Color{0, 0, 0, 1}));
}

// A raw value with no enumerator gives an empty result. Several checks sit on the boundary, such
// as 2 and 3 for colorDistance or 6 and 7 for colorComparison.
TEST(ColorSpaces, EnumerationsFromRawValues) {
  EXPECT_EQ(colorFormulation(3), ColorFormulation::CMYK);
  EXPECT_EQ(colorFormulation(-1), std::nullopt);
  EXPECT_EQ(colorDistance(2), ColorDistance::CIE2000);
  EXPECT_EQ(colorDistance(3), std::nullopt);
  EXPECT_EQ(colorComparison(6), ColorComparison::Blue);
  EXPECT_EQ(colorComparison(7), std::nullopt);
  EXPECT_EQ(colorScheme(0), ColorScheme::Analagous);
  EXPECT_EQ(colorScheme(4), std::nullopt);
  EXPECT_EQ(rawValue(ColorComparison::Saturated), 3);
}

}  // namespace
}  // namespace wk::colors
