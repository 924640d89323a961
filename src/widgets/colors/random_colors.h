// Pleasant random colours: light and dark ranges of 8-bit components, picks from three fixed
// lists (11 pastel light colours, 11 saturated dark ones at the same indexes, 21 mixed), and
// light-and-dark pairs. Every random function takes the generator it draws from, so a seeded
// one repeats its colours; the default is this thread's generator, seeded from the system.
#pragma once

#include <array>
#include <random>
#include <vector>

#include "platform/graphics/color.h"

namespace wk::colors {

using ColorRandom = std::mt19937_64;
ColorRandom& systemColorRandom();

// Each a new list on every call, components as stored in single precision; opaque.
std::vector<Color> lightColors();
std::vector<Color> darkColors();
std::vector<Color> colorDarkLight();

// One random index r: the dark and the light colour at r, each with its brightness multiplied
// by (1 + percentage).
std::array<Color, 2> randomDarkLight(double percentage,
                                     ColorRandom& generator = systemColorRandom());
// One random index r: the light colour at r darkened by 0.25, then that light colour itself.
std::array<Color, 2> randomDarkLight(ColorRandom& generator = systemColorRandom());

// Red 140 to 255, green and blue 140 to 240 (8-bit).
Color randomLight(ColorRandom& generator = systemColorRandom());
// Red 70 to 200, green and blue 70 to 170 (8-bit).
Color randomDark(ColorRandom& generator = systemColorRandom());
Color randomLightColor(ColorRandom& generator = systemColorRandom());
Color randomDarkColor(ColorRandom& generator = systemColorRandom());
// Red, green and blue each a uniform byte; opaque.
Color random(ColorRandom& generator = systemColorRandom());

}  // namespace wk::colors
