/*
 * Checks colours derived from another colour: complements, four-colour schemes, a black or white
 * to set against it, and lighter, darker or more transparent variants. Some variants work on hue,
 * saturation and brightness, others directly on red, green and blue, and they treat alpha and the
 * ends of the range differently. The cases pin down those differences, along with hue wrapping and
 * which side of a threshold an exact hit falls on.
 */
#include "widgets/colors/color_variants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "widgets/colors/color_components.h"

namespace wk::colors {
namespace {

// Hue is stored as a fraction of the circle; degrees make the scheme offsets easier to read.
double hueDegrees(const Color& c) {
  return c.hue() * 360;
}

TEST(ColorVariants, ComplementaryTurnsTheHueHalfway) {
  Color red{1, 0, 0, 0.4};
  Color cyan = complementaryColor(red);
  EXPECT_NEAR(cyan.hue(), 0.5, 1e-12);
  EXPECT_NEAR(cyan.red, 0, 1e-12);
  EXPECT_NEAR(cyan.green, 1, 1e-12);
  EXPECT_NEAR(cyan.blue, 1, 1e-12);
  EXPECT_EQ(cyan.alpha, 0.4);
  // A hue past the end wraps round: 0.75 + 0.5 = 1.25 becomes 0.25. Saturation and brightness stay
  // as they were.
  Color violet = Color::fromHsba({0.75, 0.6, 0.7, 1});
  EXPECT_NEAR(complementaryColor(violet).hue(), 0.25, 1e-12);
  EXPECT_NEAR(complementaryColor(violet).saturation(), 0.6, 1e-12);
  EXPECT_NEAR(complementaryColor(violet).brightness(), 0.7, 1e-12);
}

TEST(ColorVariants, SchemeHuesWrapOnceAroundTheCircle) {
  struct Case {
    double hue;
    ColorScheme type;
    double degrees[4];
  } cases[] = {
      {0.01, ColorScheme::Analagous, {33.6, 18.6, 348.6, 333.6}},
      {0.5, ColorScheme::Triad, {300, 300, 60, 60}},
      {0.5, ColorScheme::Complementary, {180, 180, 0, 0}},
      {0.25, ColorScheme::Monochromatic, {90, 90, 90, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hue << " scheme " << rawValue(c.type));
    auto colors = colorScheme(Color::fromHsba({c.hue, 0.8, 0.9, 0.5}), c.type);
    for (int i = 0; i < 4; ++i) {
      // fmod makes a hue read as 360 count as 0, which is the same place on the circle.
      EXPECT_NEAR(std::fmod(hueDegrees(colors[i]), 360), c.degrees[i], 1e-9) << i;
      EXPECT_EQ(colors[i].alpha, 0.5) << i;
    }
  }
}

// The order of the four colours is part of the result. For this base the first Monochromatic
// colour has half the saturation, 0.6 to 0.3, and a third of the brightness, 0.9 to 0.3.
TEST(ColorVariants, SchemeSaturationAndBrightness) {
  Color base = Color::fromHsba({0.3, 0.6, 0.9, 1});
  struct Expect {
    double s, b;
  };
  // Taking the array by reference keeps its length in the type, so a list of more than four
  // expectations does not compile.
  auto check = [&](ColorScheme type, const Expect(&e)[4]) {
    auto colors = colorScheme(base, type);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(::testing::Message() << rawValue(type) << " #" << i);
      EXPECT_NEAR(colors[i].saturation(), e[i].s, 1e-12);
      EXPECT_NEAR(colors[i].brightness(), e[i].b, 1e-12);
    }
  };
  check(ColorScheme::Analagous, {{0.55, 0.8}, {0.55, 0.85}, {0.55, 0.85}, {0.55, 0.8}});
  check(ColorScheme::Monochromatic, {{0.3, 0.3}, {0.6, 0.45}, {0.2, 0.6}, {0.6, 0.72}});
  check(ColorScheme::Triad, {{0.4, 0.85}, {0.6, 0.9}, {0.6, 0.9}, {0.4, 0.85}});
  check(ColorScheme::Complementary,
        {{0.6, 0.72}, {0.6 * 5 / 7, 0.9}, {0.6, 0.9}, {0.6 * 5 / 7, 0.9}});
}

TEST(ColorVariants, IsLightWeighsTheComponents) {
  struct Case {
    Color color;
    bool light;
  } cases[] = {
      {Color::white(1), true},    {Color::white(0), false},
      {Color::white(0.5), false},                        // exactly 0.5 is not above it
      {Color::white(0.51), true}, {{0, 1, 0, 1}, true},  // 0.587
      {{1, 0, 0, 1}, false},                             // 0.299
      {{1, 0, 1, 1}, false},                             // 0.413
      {{1, 1, 0, 0.1}, true},                            // alpha plays no part
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.color.red << " " << c.color.green << " " << c.color.blue);
    EXPECT_EQ(isLight(c.color), c.light);
  }
}

// Darkness is 1 minus the weighted sum of the components, and black is chosen when it is below the
// threshold. White 0.61 has darkness 0.39, under 0.4, and so gets black.
TEST(ColorVariants, BlackOrWhiteAtTheThresholds) {
  const Color black = Color::white(0), white = Color::white(1);
  EXPECT_EQ(blackOrWhiteColor(white), black);
  EXPECT_EQ(blackOrWhiteColor(black), white);
  // Darkness exactly 0.4 is not below it.
  EXPECT_EQ(blackOrWhiteColor(Color::white(0.6)), white);
  EXPECT_EQ(blackOrWhiteColor(Color::white(0.61)), black);
  // Luminance 0.55, darkness 0.45: black only against the higher threshold.
  EXPECT_EQ(blackOrWhiteContrastingColor(Color::white(0.55)), black);
  EXPECT_EQ(blackOrWhiteColor(Color::white(0.55)), white);
  // The alpha argument goes to the chosen black or white and plays no part in the choice.
  EXPECT_EQ(blackOrWhiteAlpha(white, 0.3), Color::white(0, 0.3));
  EXPECT_EQ(blackOrWhiteAlpha(black, 0.3), Color::white(1, 0.3));
}

// light and dark drop the alpha; lighten and darken keep it.
TEST(ColorVariants, ComponentShiftsStopAtTheEndsOfTheRange) {
  struct Case {
    const char* name;
    // The four functions share one signature, so a single loop can run them all.
    Color (*shift)(const Color&, double);
    Color in;
    double by;
    Color out;
  } cases[] = {
      {"light", light, {0.8, 0.2, 0.4, 0.3}, 0.5, {1.0, 0.7, 0.9, 1.0}},
      {"dark", dark, {0.8, 0.2, 0.4, 0.3}, 0.5, {0.3, 0.0, 0.0, 1.0}},
      {"lighten", lighten, {0.2, 0.5, 0.9, 0.7}, 0.3, {0.5, 0.8, 1.0, 0.7}},
      {"darken", darken, {0.2, 0.5, 0.9, 0.7}, 0.3, {0.0, 0.2, 0.6, 0.7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The amount is added to or taken from each component, which is then cut off at 0 or 1: light
    // turns 0.8 + 0.5 into 1.0, and dark turns 0.2 - 0.5 into 0.
    Color out = c.shift(c.in, c.by);
    EXPECT_NEAR(out.red, c.out.red, 1e-12);
    EXPECT_NEAR(out.green, c.out.green, 1e-12);
    EXPECT_NEAR(out.blue, c.out.blue, 1e-12);
    EXPECT_EQ(out.alpha, c.out.alpha);
  }
}

// These scale brightness by a factor and do not shift components: 0.8 * (1 + 0.5) = 1.2 when
// lightened by 0.5, and 0.8 * (1 - 0.25) = 0.6 when darkened by 0.25.
TEST(ColorVariants, BrightnessAndAlphaVariants) {
  Color c = Color::fromHsba({0.6, 0.5, 0.8, 0.5});
  auto hsb = [](const Color& x) { return x.hsba(); };
  // Brightness above 1 is asked for and kept.
  EXPECT_NEAR(hsb(lightenedColor(c, 0.5)).b, 1.2, 1e-12);
  EXPECT_NEAR(hsb(lightenedColor(c, 0.5)).h, 0.6, 1e-12);
  EXPECT_EQ(lightenedColor(c, 0.5).alpha, 0.5);
  // The optional last argument multiplies the alpha and does not replace it: 0.5 * 0.5 = 0.25.
  // Left out, the alpha stays as it was.
  EXPECT_EQ(lightenedColor(c, 0.5, 0.5).alpha, 0.25);
  EXPECT_NEAR(hsb(darkenedColor(c, 0.25)).b, 0.6, 1e-12);
  EXPECT_NEAR(hsb(darkenedColor(c, 0.25)).s, 0.5, 1e-12);
  EXPECT_EQ(darkenedColor(c, 0.25).alpha, 0.5);
  EXPECT_EQ(darkenedColor(c, 0.25, 0.4).alpha, 0.2);
  // colorAlpha multiplies as well, so using it twice with 0.5 would leave a quarter of the alpha.
  Color faded = colorAlpha(c, 0.5);
  EXPECT_EQ(faded.alpha, 0.25);
  EXPECT_NEAR(faded.red, c.red, 1e-12);
  EXPECT_NEAR(faded.blue, c.blue, 1e-12);
}

}  // namespace
}  // namespace wk::colors
