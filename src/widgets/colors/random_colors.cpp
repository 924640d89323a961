/*
 * Produces colours in two ways: by a random index into fixed component tables, or by random 8-bit
 * components within a range. Both go through uniform(), which draws from the caller's generator,
 * so the number and order of calls to it decide what a seeded generator gives next. An index pick
 * makes one such call and a range pick three. The tables hold single-precision components, which
 * widen to double and become opaque as they are read.
 */
#include "widgets/colors/random_colors.h"

#include <span>

#include "widgets/colors/color_components.h"
#include "widgets/colors/color_variants.h"

namespace wk::colors {

namespace {

struct Components {
  float r, g, b;
};

constexpr Components kLight[] = {
    {0.9672298f, 0.7923976f, 0.4946769f}, {0.9470394f, 0.654876f, 0.6349074f},
    {1.0f, 0.4814046f, 0.6730655f},       {0.8202584f, 0.5752605f, 0.831168f},
    {0.6449161f, 0.6717854f, 0.8645031f}, {0.5374976f, 0.7806015f, 0.9671398f},
    {0.4803f, 0.8541714f, 0.9119235f},    {0.6351386f, 0.8394588f, 0.6457614f},
    {0.7646541f, 0.8732957f, 0.631837f},  {0.8454692f, 0.9028987f, 0.4976319f},
    {0.9993129f, 0.9354852f, 0.6270385f},
};

constexpr Components kDark[] = {
    {0.8677177f, 0.5659789f, 0.004649403f}, {0.85857f, 0.2352859f, 0.1802937f},
    {0.8078431f, 0.02745098f, 0.3333333f},  {0.5158337f, 0.1176843f, 0.5966533f},
    {0.3229105f, 0.1717448f, 0.6497362f},   {0.2039225f, 0.4492107f, 0.8061025f},
    {0.2462202f, 0.5814337f, 0.6115028f},   {0.1962629f, 0.4885657f, 0.2207756f},
    {0.3541012f, 0.5448738f, 0.1896137f},   {0.5840474f, 0.6202033f, 0.152225f},
    {0.803857f, 0.7041574f, 0.163424f},
};

// Read only by colorDarkLight(), which copies it whole; no random pick indexes it, so its length
// is free to change.
constexpr Components kDarkLight[] = {
    {0.9074796f, 0.2969528f, 0.2355834f}, {0.9019555f, 0.4952987f, 0.130837f},
    {1.0f, 0.8054193f, 0.00212774f},      {0.9393144f, 0.8689387f, 0.7052466f},
    {0.2048441f, 0.2848571f, 0.3680415f}, {0.1686045f, 0.1686406f, 0.1686022f},
    {0.6078113f, 0.3486402f, 0.7139593f}, {0.2264983f, 0.4345506f, 0.5058389f},
    {0.2022456f, 0.5951008f, 0.8569586f}, {0.1812163f, 0.7981203f, 0.4416504f},
    {0.1000703f, 0.7366531f, 0.6107045f}, {0.2020188f, 0.3708129f, 0.2552412f},
    {0.4550579f, 0.3679866f, 0.7710856f}, {0.3668977f, 0.2711623f, 0.2029098f},
    {0.3674284f, 0.2026493f, 0.3681068f}, {0.9379612f, 0.4429034f, 0.4787254f},
    {0.6485645f, 0.7747433f, 0.2294548f}, {0.9569145f, 0.484287f, 0.764221f},
    {0.4754327f, 0.1863362f, 0.1646338f}, {0.6379938f, 0.5263451f, 0.4415702f},
    {0.3137935f, 0.3945998f, 0.6310596f},
};

// Checks the lengths alone: which dark colour belongs to which light one rests on the order of
// entries, so reorder both tables together.
static_assert(std::size(kLight) == std::size(kDark), "light and dark colours pair by index");

Color colorOf(const Components& c) {
  return {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b), 1.0};
}

std::vector<Color> listOf(std::span<const Components> table) {
  std::vector<Color> out;
  out.reserve(table.size());
  for (const auto& c : table) out.push_back(colorOf(c));
  return out;
}

// A whole number from 0 to n − 1.
int uniform(ColorRandom& generator, int n) {
  // The distribution includes both ends, hence n - 1; n must be at least 1.
  return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

// 8-bit components from base + U(span) each.
Color randomInRanges(ColorRandom& generator, int base, int redSpan, int greenBlueSpan) {
  // Separate statements fix the order of draws as red, green, blue. Written as call arguments,
  // their order would be unspecified and a seeded colour could differ between compilers.
  int r = base + uniform(generator, redSpan);
  int g = base + uniform(generator, greenBlueSpan);
  int b = base + uniform(generator, greenBlueSpan);
  // The result is dereferenced unchecked, so base + span - 1 has to stay within a byte: 140 + 116
  // - 1 = 255 for the red of randomLight.
  return *colorFromComponents(r, g, b, 1.0);
}

}  // namespace

ColorRandom& systemColorRandom() {
  // Seeded once per thread, at that thread's first call, so threads need no lock as long as the
  // reference is not passed between them.
  thread_local ColorRandom generator{std::random_device{}()};
  return generator;
}

std::vector<Color> lightColors() {
  return listOf(kLight);
}
std::vector<Color> darkColors() {
  return listOf(kDark);
}
std::vector<Color> colorDarkLight() {
  return listOf(kDarkLight);
}

std::array<Color, 2> randomDarkLight(double percentage, ColorRandom& generator) {
  // One draw serves both tables; a second would break the pairing.
  auto r = static_cast<std::size_t>(uniform(generator, static_cast<int>(std::size(kLight))));
  return {lightenedColor(colorOf(kDark[r]), percentage),
          lightenedColor(colorOf(kLight[r]), percentage)};
}

std::array<Color, 2> randomDarkLight(ColorRandom& generator) {
  auto r = static_cast<std::size_t>(uniform(generator, static_cast<int>(std::size(kLight))));
  Color lightColor = colorOf(kLight[r]);
  return {darken(lightColor, 0.25), lightColor};
}

Color randomLight(ColorRandom& generator) {
  return randomInRanges(generator, 140, 116, 101);
}
Color randomDark(ColorRandom& generator) {
  return randomInRanges(generator, 70, 131, 101);
}
Color randomLightColor(ColorRandom& generator) {
  // 11 is the length of kLight, and of kDark below; change it along with the tables.
  return colorOf(kLight[static_cast<std::size_t>(uniform(generator, 11))]);
}
Color randomDarkColor(ColorRandom& generator) {
  return colorOf(kDark[static_cast<std::size_t>(uniform(generator, 11))]);
}

Color random(ColorRandom& generator) {
  return randomInRanges(generator, 0, 256, 256);
}

}  // namespace wk::colors
