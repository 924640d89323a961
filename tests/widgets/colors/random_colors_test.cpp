/*
 * Checks the fixed colour lists and the random draws made from them or from ranges of components.
 * Randomness comes from a ColorRandom that the caller passes in, and its state moves on with the
 * draws. The tests give it fixed seeds, so even the checks that rely on many draws repeat exactly.
 */
#include "widgets/colors/random_colors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "widgets/colors/color_components.h"

namespace wk::colors {
namespace {

// The list entries are compared exactly, so the expected values have to be rounded to float first
// and then widened. 0.9672298 written as a double would differ slightly from 0.9672298f.
Color ofFloats(float r, float g, float b) {
  return {static_cast<double>(r), static_cast<double>(g), static_cast<double>(b), 1.0};
}

TEST(RandomColors, FixedListsHoldTheirEntries) {
  struct Case {
    const char* name;
    std::vector<Color> (*list)();
    std::size_t size;
    Color first, last;
  } cases[] = {
      {"light", lightColors, 11, ofFloats(0.9672298f, 0.7923976f, 0.4946769f),
       ofFloats(0.9993129f, 0.9354852f, 0.6270385f)},
      {"dark", darkColors, 11, ofFloats(0.8677177f, 0.5659789f, 0.004649403f),
       ofFloats(0.803857f, 0.7041574f, 0.163424f)},
      {"mixed", colorDarkLight, 21, ofFloats(0.9074796f, 0.2969528f, 0.2355834f),
       ofFloats(0.3137935f, 0.3945998f, 0.6310596f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = c.list();
    // Stops the test on a wrong size, since front and back of an empty list are undefined.
    ASSERT_EQ(list.size(), c.size);
    EXPECT_EQ(list.front(), c.first);
    EXPECT_EQ(list.back(), c.last);
    // A second call must give the same colours in the same order; these lists are not drawn at
    // random.
    EXPECT_EQ(c.list(), list);
  }
}

// Every component stays in its 8-bit range, and the draws reach both ends of it.
TEST(RandomColors, RangesAreCoveredToBothEnds) {
  struct Range {
    int lo, hi;
  };
  struct Case {
    const char* name;
    Color (*draw)(ColorRandom&);
    Range red, greenBlue;
  } cases[] = {
      {"light", randomLight, {140, 255}, {140, 240}},
      {"dark", randomDark, {70, 200}, {70, 170}},
      {"any", random, {0, 255}, {0, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColorRandom generator(7);
    // The lowest starts at the top of the range and the highest at the bottom, so the first draw
    // replaces both.
    IntComponents lo{255, 255, 255}, hi{0, 0, 0};
    // The widest range has 256 values, so each turns up about 78 times in 20000 even draws and
    // both ends are reached.
    for (int i = 0; i < 20000; ++i) {
      Color color = c.draw(generator);
      ASSERT_EQ(color.alpha, 1.0);
      auto v = rgbComponents(color);
      lo = {std::min(lo.red, v.red), std::min(lo.green, v.green), std::min(lo.blue, v.blue)};
      hi = {std::max(hi.red, v.red), std::max(hi.green, v.green), std::max(hi.blue, v.blue)};
    }
    EXPECT_EQ(lo, (IntComponents{c.red.lo, c.greenBlue.lo, c.greenBlue.lo}));
    EXPECT_EQ(hi, (IntComponents{c.red.hi, c.greenBlue.hi, c.greenBlue.hi}));
  }
}

TEST(RandomColors, SeededGeneratorsRepeatTheirColours) {
  // Equal seeds give equal sequences as long as both generators are used in step, which is why the
  // next check takes a fresh pair.
  ColorRandom a(42), b(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(randomLight(a), randomLight(b));
  ColorRandom c(1), d(1);
  EXPECT_EQ(randomDarkLight(0.2, c), randomDarkLight(0.2, d));
}

TEST(RandomColors, PicksComeFromTheLists) {
  auto light = lightColors(), dark = darkColors();
  ColorRandom generator(3);
  std::vector<bool> seen(light.size());
  // With 11 light entries, 500 draws hit each about 45 times, enough to expect that none is left
  // out. For the dark list only membership is checked.
  for (int i = 0; i < 500; ++i) {
    auto l = std::find(light.begin(), light.end(), randomLightColor(generator));
    ASSERT_NE(l, light.end());
    seen[static_cast<std::size_t>(l - light.begin())] = true;
    ASSERT_NE(std::find(dark.begin(), dark.end(), randomDarkColor(generator)), dark.end());
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
}

TEST(RandomColors, DarkLightPairs) {
  auto light = lightColors(), dark = darkColors();
  ColorRandom generator(11);
  for (int i = 0; i < 50; ++i) {
    // The darker colour is the lighter one lowered by 0.25 per component, floored at 0.
    auto [darker, lighter] = randomDarkLight(generator);
    ASSERT_NE(std::find(light.begin(), light.end(), lighter), light.end());
    // Compared exactly, which holds because darken performs the same steps on the same input.
    EXPECT_EQ(darker, darken(lighter, 0.25));

    // Both at one index, unchanged but for brightness × (1 + percentage).
    auto pair = randomDarkLight(0.0, generator);
    // A percentage of 0 should change nothing, but the comparison allows 1e-9 for rounding on the
    // way through brightness. The light colour is second in the pair and the dark one first.
    auto at = std::find_if(light.begin(), light.end(), [&](const Color& c) {
      return std::abs(c.red - pair[1].red) < 1e-9 && std::abs(c.green - pair[1].green) < 1e-9 &&
             std::abs(c.blue - pair[1].blue) < 1e-9;
    });
    ASSERT_NE(at, light.end());
    // The place of the light colour in its list tells which dark colour must accompany it, so the
    // two lists have to stay in matching order.
    const Color& expectedDark = dark[static_cast<std::size_t>(at - light.begin())];
    EXPECT_NEAR(pair[0].red, expectedDark.red, 1e-9);
    EXPECT_NEAR(pair[0].green, expectedDark.green, 1e-9);
    EXPECT_NEAR(pair[0].blue, expectedDark.blue, 1e-9);

    auto brighter = randomDarkLight(0.5, generator);
    EXPECT_EQ(brighter[1].alpha, 1.0);
    // Looks for a light entry whose brightness times 1.5 gives the result at the same hue.
    // Brightness may pass 1 here: an entry at 0.9672298 ends up near 1.45.
    EXPECT_TRUE(std::any_of(light.begin(), light.end(), [&](const Color& c) {
      return std::abs(c.brightness() * 1.5 - brighter[1].brightness()) < 1e-9 &&
             std::abs(c.hue() - brighter[1].hue()) < 1e-9;
    }));
  }
}

}  // namespace
}  // namespace wk::colors
