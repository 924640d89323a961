// The enumerations that name colour models, colour-difference formulas, colour orderings and
// colour schemes, each made from its raw value (any other integer gives no case).
#pragma once

#include <optional>

namespace wk::colors {

enum class ColorFormulation { RGBA = 0, HSBA = 1, LAB = 2, CMYK = 3 };
enum class ColorDistance { CIE76 = 0, CIE94 = 1, CIE2000 = 2 };
enum class ColorComparison {
  Darkness = 0,
  Lightness = 1,
  Desaturated = 2,
  Saturated = 3,
  Red = 4,
  Green = 5,
  Blue = 6
};
enum class ColorScheme { Analagous = 0, Monochromatic = 1, Triad = 2, Complementary = 3 };

namespace detail {
template <typename E, int Count>
constexpr std::optional<E> caseOf(int raw) {
  if (raw < 0 || raw >= Count) return std::nullopt;
  return static_cast<E>(raw);
}
}  // namespace detail

constexpr std::optional<ColorFormulation> colorFormulation(int rawValue) {
  return detail::caseOf<ColorFormulation, 4>(rawValue);
}
constexpr std::optional<ColorDistance> colorDistance(int rawValue) {
  return detail::caseOf<ColorDistance, 3>(rawValue);
}
constexpr std::optional<ColorComparison> colorComparison(int rawValue) {
  return detail::caseOf<ColorComparison, 7>(rawValue);
}
constexpr std::optional<ColorScheme> colorScheme(int rawValue) {
  return detail::caseOf<ColorScheme, 4>(rawValue);
}

template <typename E>
constexpr int rawValue(E e) {
  return static_cast<int>(e);
}

}  // namespace wk::colors
