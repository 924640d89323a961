/*
 * Pins how colour text is parsed, leniently or strictly, and how colours convert to hue,
 * saturation and brightness and back.
 */
#include <gtest/gtest.h>

#include "platform/graphics/color.h"

namespace wk {
namespace {

TEST(ColorTest, HexTextReadsTheLeadingNumberLeniently) {
  struct Case {
    const char* text;
    // Expected bytes are the low 24 bits of the number read, so "fff" is 0x000fff (red 0, green
    // 0x0f) and "11223344" loses its leading 0x11. Hash signs drop out anywhere, and reading stops
    // at the first other non-hex character: "7d d9 ff" gives only 0x7d, in blue.
    int r, g, b;
  } cases[] = {
      {"#7dd9ff", 0x7d, 0xd9, 0xff},
      {"7dd9ff", 0x7d, 0xd9, 0xff},
      {"#12#34#56", 0x12, 0x34, 0x56},
      {"  0x7dd9ff", 0x7d, 0xd9, 0xff},
      {"", 0, 0, 0},
      {"#", 0, 0, 0},
      {"zz", 0, 0, 0},
      {"g00000", 0, 0, 0},
      {"fff", 0, 0x0f, 0xff},
      {"11223344", 0x22, 0x33, 0x44},
      {"7dd9ffzz", 0x7d, 0xd9, 0xff},
      {"7d d9 ff", 0, 0, 0x7d},
      {"123456789abcdef01", 0xff, 0xff, 0xff},  // overflow reads as all ones
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Color::hex(c.text), Color::rgb255(c.r, c.g, c.b));
  }
  EXPECT_EQ(Color::hexAlpha("#000000", 0.5f), (Color{0, 0, 0, 0.5}));
}

TEST(ColorTest, StrictHexOfTheSceneFilesRefusesWhatIsNotAColour) {
  // Eight digits carry alpha last: 0x80 is 128 of 255.
  EXPECT_EQ(Color::fromHex("#ff000080"), (Color{1, 0, 0, 128 / 255.0}));
  EXPECT_FALSE(Color::fromHex("fff"));
  EXPECT_FALSE(Color::fromHex("#12345g"));
}

TEST(ColorTest, HueSaturationBrightnessRoundTrip) {
  auto hsb = Color::rgb255(255, 0, 0).hsba();
  EXPECT_EQ(hsb, (Color::Hsba{0, 1, 1, 1}));
  // Hue is a fraction of the circle: blue at 240 of 360 degrees is 2/3.
  EXPECT_DOUBLE_EQ(Color::rgb255(0, 0, 255).hue(), 2.0 / 3.0);
  EXPECT_EQ(Color::white(0.3, 0.8).rgba(), (Color::Rgba{0.3, 0.3, 0.3, 0.8}));
  EXPECT_EQ(Color::white(0.3).hsba(), (Color::Hsba{0, 0, 0.3, 1}));
  Color sky = Color::hex("#7dd9ff");
  Color back = Color::fromHsba(sky.hsba());
  EXPECT_NEAR(back.red, sky.red, 1e-12);
  EXPECT_NEAR(back.green, sky.green, 1e-12);
  EXPECT_NEAR(back.blue, sky.blue, 1e-12);
  // Brightness above 1 is kept, not clamped.
  auto bright = sky.hsba();
  // The sky's blue is 0xff, its largest channel, so brightness starts at 1 and becomes 1.5.
  bright.b *= 1.5;
  EXPECT_DOUBLE_EQ(Color::fromHsba(bright).blue, 1.5);
  EXPECT_EQ(sky.withAlpha(0.25).alpha, 0.25);
}

}  // namespace
}  // namespace wk
