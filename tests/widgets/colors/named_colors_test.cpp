/*
 * Samples the table of named colours, each returned by a function of its own, including the first
 * and last entries and the greys. It also checks which neighbouring entries coincide.
 */
#include "widgets/colors/named_colors.h"

#include <gtest/gtest.h>

namespace wk::colors {
namespace {

TEST(NamedColors, ValuesOfTheTable) {
  struct Case {
    const char* name;
    Color color;
    Color expected;
  } cases[] = {
      {"infoBlue (first)", infoBlueColor(), Color::rgb255(0x2F, 0x70, 0xE1)},
      {"teal", tealColor(), {28 / 255.0, 160 / 255.0, 170 / 255.0, 1.0}},
      {"fuschia", fuschiaColor(), Color::rgb255(0xFF, 0x14, 0x93)},
      {"dust", dustColor(), Color::rgb255(0xEC, 0xD6, 0xC5)},
      {"lightCream (last)", lightCreamColor(), Color::rgb255(0xF0, 0xEE, 0xD7)},
      {"black25Percent", black25PercentColor(), Color::white(0.25)},
      {"black50Percent", black50PercentColor(), Color::white(0.5)},
      {"black75Percent", black75PercentColor(), Color::white(0.75)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.color, c.expected);
  }
  // One entry shares another's value; its neighbours in the table differ.
  EXPECT_EQ(lightCreamColor(), wheatColor());
  EXPECT_NE(creamColor(), wheatColor());
  EXPECT_NE(beigeColor(), wheatColor());
  // The percentage in these names is the white level, so a higher number is a lighter grey:
  // black75Percent is white at 0.75 and black25Percent is white at 0.25.
  EXPECT_GT(black75PercentColor().brightness(), black25PercentColor().brightness());
}

}  // namespace
}  // namespace wk::colors
