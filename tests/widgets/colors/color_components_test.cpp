/*
 * Checks the conversions between Color, whose components are doubles normally from 0 to 1, and
 * integers, hex numbers and hex text, plus two ways of deriving colours. Input that can be invalid
 * comes back as an optional, empty on failure, while alpha is clamped. Writing back truncates to 8
 * bits, so most cases pin down rounding and the limits of the ranges.
 */
#include "widgets/colors/color_components.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wk::colors {
namespace {

// A red, green or blue outside 0 to 255 rejects the whole colour, while an alpha outside 0 to 1 is
// pulled to the nearer end: 2.5 becomes 1 and -1 becomes 0.
TEST(ColorComponents, IntegerComponentsInRangeOnly) {
  EXPECT_FALSE(colorFromComponents(256, 0, 0, 1));
  EXPECT_FALSE(colorFromComponents(-1, 0, 0, 1));
  EXPECT_FALSE(colorFromComponents(0, 0, 256, 1));
  EXPECT_EQ(colorFromComponents(255, 128, 0, 2.5), (Color{1, 128 / 255.0, 0, 1}));
  EXPECT_EQ(colorFromComponents(0, 0, 0, -1)->alpha, 0.0);
  // Only the low 24 bits count, so the leading 1 of 0x1ABCDEF is dropped.
  EXPECT_EQ(colorFromHex(0x1ABCDEF, 1.0), Color::rgb255(0xAB, 0xCD, 0xEF));
  EXPECT_EQ(colorFromHex(0xFFAA00, 7).alpha, 1.0);
}

// Prefix marks are dropped even in mid-text, as in "#ff#aa00", but "#0xffaa00" is refused. Four
// digits are no short form: ABCD is read as the number 0x00ABCD. A sign is accepted, and -1 has
// all its low 24 bits set, which gives white.
TEST(ColorComponents, HexadecimalTextWithShortForm) {
  // Three digits are doubled one by one, so F, A, 0 become FF, AA, 00.
  const Color orange = Color::rgb255(0xFF, 0xAA, 0x00);
  struct Case {
    const char* text;
    std::optional<Color> color;
  } cases[] = {
      {"#FA0", orange},
      {"FA0", orange},
      {"0xFFAA00", orange},
      {"0XFFAA00", orange},
      {"ffaa00", orange},
      {"#ff#aa00", orange},
      {"0xFF0xAA00", orange},
      {"0xfa0", orange},
      {"ABCD", Color::rgb255(0, 0xAB, 0xCD)},
      {"+ffaa00", orange},
      {"-1", Color::rgb255(0xFF, 0xFF, 0xFF)},
      {"FFAA0G", std::nullopt},
      {"#GG", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"0x", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {" ffaa00", std::nullopt},
      {"#0xffaa00", std::nullopt},
      {"10000000000000000", std::nullopt},  // beyond 64 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(colorFromHexString(c.text, 1.0), c.color);
  }
  EXPECT_EQ(colorFromHexString("#FA0", 0.5)->alpha, 0.5);
}

// Components are multiplied by 255 and truncated: 0.999 gives 254.745 and so FE, not FF. A short
// form exists only if both digits of each pair are equal, as in FF AA 00; otherwise
// shortHexOrHexString falls back to the long form.
TEST(ColorComponents, HexStringsAndIntegersWriteBack) {
  struct Case {
    Color color;
    const char* hex;
    const char* shortHex;  // null when there is none
    std::uint64_t value;
  } cases[] = {
      {{1.0, 0.5, 0.0, 1}, "#FF7F00", nullptr, 0xFF7F00},  // 127.5 truncates
      {colorFromHex(0xFFAA00, 1), "#FFAA00", "#FA0", 0xFFAA00},
      {Color::rgb255(0x12, 0x34, 0x56), "#123456", nullptr, 0x123456},
      {Color::white(0), "#000000", "#000", 0},
      {Color::white(1), "#FFFFFF", "#FFF", 0xFFFFFF},
      {{0.999, 0.9999, 0.0, 1}, "#FEFE00", nullptr, 0xFEFE00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(hexString(c.color), c.hex);
    if (c.shortHex) {
      EXPECT_EQ(shortHexString(c.color), std::string(c.shortHex));
      EXPECT_EQ(shortHexOrHexString(c.color), c.shortHex);
    } else {
      EXPECT_EQ(shortHexString(c.color), std::nullopt);
      EXPECT_EQ(shortHexOrHexString(c.color), c.hex);
    }
    EXPECT_EQ(uInt(c.color), c.value);
  }
  // Every 8-bit component made as v / 255 writes back as v.
  for (int v = 0; v < 256; ++v) {
    // Truncation would lose one step wherever v / 255 * 255 came out just below v, so all 256
    // values are tried.
    EXPECT_EQ(rgbComponents(*colorFromComponents(v, 255 - v, v / 2, 1)),
              (IntComponents{v, 255 - v, v / 2}))
        << v;
  }
  EXPECT_EQ(rgbComponents(Color::white(0.5)), (IntComponents{127, 127, 127}));
  EXPECT_EQ(cgFloatComponents(Color{0.1, 0.2, 0.3, 0.4}), (FloatComponents{0.1, 0.2, 0.3}));
}

// Each component c becomes the square root of 1 - c², so 0.5 gives sqrt(0.75), about 0.866. The
// result is opaque even for an input with alpha 0.5.
TEST(ColorComponents, ComplementIsTheRootOfSquares) {
  EXPECT_EQ(complementary(Color::white(1)), Color::white(0));
  EXPECT_EQ(complementary(Color::white(0, 0.5)), Color::white(1));
  Color grey = complementary(Color::white(0.5));
  EXPECT_NEAR(grey.red, std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(grey.blue, 0.866, 0.001);
  // A component above 1 complements to 0, not to NaN.
  EXPECT_EQ(complementary(Color{1.5, 0, 0, 1}).red, 0.0);
}

// Weights are divided by their sum and apply to alpha too. With 3 and 1, red is 0.2 * 0.75 + 0.6 *
// 0.25 = 0.3 and alpha is 0.75 + 0.125 = 0.875. A sum of 0 cannot be divided by, hence its own
// case.
TEST(ColorComponents, BlendAtTheEndsAndTheMiddle) {
  Color a{0.2, 0.4, 0.6, 1.0}, b{0.6, 0.0, 1.0, 0.5};
  EXPECT_EQ(blend(a, 1, b, 0), a);
  EXPECT_EQ(blend(a, 0, b, 1), b);
  EXPECT_EQ(blend(a, 0, b, 0), b);  // no weight at all takes the second
  Color mid = blend(a, 1, b, 1);
  EXPECT_DOUBLE_EQ(mid.red, 0.4);
  EXPECT_DOUBLE_EQ(mid.green, 0.2);
  EXPECT_DOUBLE_EQ(mid.blue, 0.8);
  EXPECT_DOUBLE_EQ(mid.alpha, 0.75);
  Color quarter = blend(a, 3, b, 1);
  EXPECT_DOUBLE_EQ(quarter.red, 0.3);
  EXPECT_DOUBLE_EQ(quarter.alpha, 0.875);
}

}  // namespace
}  // namespace wk::colors
