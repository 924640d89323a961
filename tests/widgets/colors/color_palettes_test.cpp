/*
 * Spot-checks the colour palettes Social, FlatUI, CSS and Material by value and by identity.
 * Comparing colours shows what an entry holds; comparing addresses shows whether two names stand
 * for one object or for two. Both matter, since some names are aliases, some are separate entries
 * with equal components, and some recur in another palette with a different colour.
 */
#include "widgets/colors/color_palettes.h"

#include <gtest/gtest.h>

namespace wk::colors {
namespace {

TEST(ColorPalettes, FirstAndLastMembers) {
  struct Case {
    const char* name;
    // A reference, so the table reads the palette member itself and not a copy.
    const Color& color;
    int r, g, b;
  } cases[] = {
      {"Social first", Social::facebook, 59, 89, 152},
      {"Social last", Social::whatsApp, 37, 211, 102},
      {"FlatUI first", FlatUI::turquoise, 26, 188, 156},
      {"FlatUI last", FlatUI::concerte, 149, 165, 166},
      {"CSS first", CSS::aliceBlue, 240, 248, 255},
      {"CSS last", CSS::yellowGreen, 154, 205, 50},
      {"CSS rebeccaPurple", CSS::rebeccaPurple, 102, 51, 153},
      {"Material first", Material::red50, 255, 235, 238},
      {"Material red500", Material::red500, 244, 67, 54},
      {"Material deepOrangeA700", Material::deepOrangeA700, 221, 44, 0},
      {"Material blueGrey900", Material::blueGrey900, 38, 50, 56},
      {"Material black", Material::black, 0, 0, 0},
      {"Material last", Material::white, 255, 255, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.color, Color::rgb255(c.r, c.g, c.b));
    // rgb255 is given no alpha, so opacity is stated here on its own.
    EXPECT_EQ(c.color.alpha, 1.0);
  }
}

// The name without a number must be the same object as its 500 shade, not just an equal colour. A
// palette that stored a second copy of red500 as red would fail here.
TEST(ColorPalettes, BaseHuesAreTheirFiveHundredShadeItself) {
  const Color* pairs[][2] = {
      {&Material::red, &Material::red500},
      {&Material::pink, &Material::pink500},
      {&Material::purple, &Material::purple500},
      {&Material::deepPurple, &Material::deepPurple500},
      {&Material::indigo, &Material::indigo500},
      {&Material::blue, &Material::blue500},
      {&Material::lightBlue, &Material::lightBlue500},
      {&Material::cyan, &Material::cyan500},
      {&Material::teal, &Material::teal500},
      {&Material::green, &Material::green500},
      {&Material::lightGreen, &Material::lightGreen500},
      {&Material::lime, &Material::lime500},
      {&Material::yellow, &Material::yellow500},
      {&Material::amber, &Material::amber500},
      {&Material::orange, &Material::orange500},
      {&Material::deepOrange, &Material::deepOrange500},
      {&Material::brown, &Material::brown500},
      {&Material::grey, &Material::grey500},
      {&Material::blueGrey, &Material::blueGrey500},
  };
  // Both sides are pointers, so this compares addresses.
  for (const auto& p : pairs) EXPECT_EQ(p[0], p[1]);
  // A counter-check: neighbouring shades have addresses of their own, so the equality above is not
  // true of any two entries.
  EXPECT_NE(&Material::red400, &Material::red500);
}

// The reverse of the alias test: these pairs, spelling variants such as gray and grey among them,
// match in value but are separate objects. Merging two of them into one would break the address
// check.
TEST(ColorPalettes, EqualComponentsAreStillDistinctMembers) {
  const Color* pairs[][2] = {
      {&CSS::gray, &CSS::grey},
      {&CSS::darkGray, &CSS::darkGrey},
      {&CSS::darkSlateGray, &CSS::darkSlateGrey},
      {&CSS::dimGray, &CSS::dimGrey},
      {&CSS::lightGray, &CSS::lightGrey},
      {&CSS::lightSlateGray, &CSS::lightSlateGrey},
      {&CSS::slateGray, &CSS::slateGrey},
      {&CSS::aqua, &CSS::cyan},
      {&CSS::fuchsia, &CSS::magenta},
      {&Social::yahoo, &Social::soundCloud},
      {&CSS::black, &Material::black},
      {&CSS::white, &Material::white},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(*p[0], *p[1]);
    EXPECT_NE(p[0], p[1]);
  }
  // The pairs only show that two entries agree, so a few are tied to real numbers as well. Fixing
  // soundCloud at 67, 2, 151 fixes yahoo too.
  EXPECT_EQ(CSS::gray, Color::rgb255(128, 128, 128));
  EXPECT_EQ(Social::soundCloud, Color::rgb255(67, 2, 151));
}

// Palettes are separate scopes, so a shared name does not mean a shared colour: turquoise is 64,
// 224, 208 in CSS but 26, 188, 156 in FlatUI. Each side is checked against its own value, so
// swapping the two would fail.
TEST(ColorPalettes, OneNameInTwoPalettesNamesTwoColours) {
  struct Case {
    const char* name;
    const Color& first;
    const Color& second;
    Color firstValue, secondValue;
  } cases[] = {
      {"midnightBlue", CSS::midnightBlue, FlatUI::midnightBlue, Color::rgb255(25, 25, 112),
       Color::rgb255(44, 62, 80)},
      {"silver", CSS::silver, FlatUI::silver, Color::rgb255(192, 192, 192),
       Color::rgb255(189, 195, 199)},
      {"turquoise", CSS::turquoise, FlatUI::turquoise, Color::rgb255(64, 224, 208),
       Color::rgb255(26, 188, 156)},
      {"red", CSS::red, Material::red, Color::rgb255(255, 0, 0), Color::rgb255(244, 67, 54)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.first, c.firstValue);
    EXPECT_EQ(c.second, c.secondValue);
  }
}

}  // namespace
}  // namespace wk::colors
