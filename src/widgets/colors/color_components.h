// Colours from 8-bit components, from an integer 0xRRGGBB and from strict hexadecimal text
// with the short form "#RGB"; a colour written back as "#RRGGBB", "#RGB" and an integer;
// brighten, darken, blend and the root-of-squares complement. 8-bit values truncate
// (0.999 × 255 gives 254), so a component made as v / 255 always writes back as v.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"

namespace wk::colors {

struct IntComponents {
  int red = 0, green = 0, blue = 0;
  friend bool operator==(const IntComponents&, const IntComponents&) = default;
};
struct FloatComponents {
  double red = 0, green = 0, blue = 0;
  friend bool operator==(const FloatComponents&, const FloatComponents&) = default;
};

// None unless each component lies in 0...255; the transparency is clamped to 0...1.
std::optional<Color> colorFromComponents(int red, int green, int blue, double transparency);
// Bits 16 to 23, 8 to 15 and 0 to 7; higher bits are ignored.
Color colorFromHex(std::int64_t hex, double transparency);
// A leading "0x" (any case) removes every "0x", else a leading "#" removes every "#"; three
// characters left are doubled ("FA0" is "FFAA00"); the rest must be a signed 64-bit number
// in base 16 and nothing else. None for empty text, other characters or overflow.
std::optional<Color> colorFromHexString(std::string_view text, double transparency);

IntComponents rgbComponents(const Color& c);
FloatComponents cgFloatComponents(const Color& c);
inline Color::Hsba hsbaComponents(const Color& c) {
  return c.hsba();
}
// "#RRGGBB" in upper-case digits.
std::string hexString(const Color& c);
// "#RGB" when each pair of digits of hexString repeats one digit ("#FFAA00" gives "#FA0").
std::optional<std::string> shortHexString(const Color& c);
std::string shortHexOrHexString(const Color& c);
// (R << 16) + (G << 8) + B of the 8-bit values.
std::uint64_t uInt(const Color& c);

// Each of red, green and blue becomes √(1 − c²), not 1 − c; opaque. White gives black.
Color complementary(const Color& c);

// Red, green and blue raised (capped at 1) or lowered (floored at 0) by the amount; alpha kept.
Color lighten(const Color& c, double by);
Color darken(const Color& c, double by);

// Components and alpha weighted by the two intensities; a weight not above 0 (a zero sum
// included) gives the other colour itself.
Color blend(const Color& first, double intensity1, const Color& second, double intensity2);

}  // namespace wk::colors
