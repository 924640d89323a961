/*
 * Converts colours between fractional components, 8-bit values, integers and hexadecimal text, and
 * mixes them. Text is reduced to a 64-bit number, which colorFromHex splits into bytes for
 * colorFromComponents. In the other direction, the text and integer writers share rgbComponents
 * and so its truncation. Components outside 0 to 1 are not clamped on the way out, which is why
 * the short form checks the length of the text first.
 */
#include "widgets/colors/color_components.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wk::colors {

namespace {

// Truncated toward zero; out-of-range and NaN components are kept in int range rather than
// converted with undefined behaviour.
int eightBit(double component) {
  // 0.5 gives 127.5 and so 127; 1.2 gives 306, which is kept although it exceeds 255.
  double v = std::trunc(component * 255.0);
  // NaN is the one value unequal to itself. clamp would pass it through, and converting it to int
  // is undefined.
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

bool startsWithHexPrefix(std::string_view s) {
  return s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

// One pass from left to right, without rescanning the result: "0x0xFF" gives "FF", but "0x00xxFF"
// gives "0xFF", which the number reader then rejects.
std::string withoutHexPrefixes(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (startsWithHexPrefix(s.substr(i))) {
      ++i;
      continue;
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

std::optional<Color> colorFromComponents(int red, int green, int blue, double transparency) {
  auto inRange = [](int v) { return v >= 0 && v <= 255; };
  if (!inRange(red) || !inRange(green) || !inRange(blue)) return std::nullopt;
  return Color{red / 255.0, green / 255.0, blue / 255.0, std::clamp(transparency, 0.0, 1.0)};
}

Color colorFromHex(std::int64_t hex, double transparency) {
  auto bits = static_cast<std::uint64_t>(hex);
  // Masking keeps each value within 0 to 255, so the optional holds a colour. A hex of -1 has all
  // bits set and gives white.
  return *colorFromComponents(static_cast<int>((bits >> 16) & 0xff),
                              static_cast<int>((bits >> 8) & 0xff), static_cast<int>(bits & 0xff),
                              transparency);
}

std::optional<Color> colorFromHexString(std::string_view text, double transparency) {
  std::string s;
  if (startsWithHexPrefix(text)) {
    s = withoutHexPrefixes(text);
  } else if (!text.empty() && text.front() == '#') {
    for (char c : text)
      if (c != '#') s.push_back(c);
  } else {
    s = text;
  }
  // A sign counts as one of the three characters: "+FF" becomes "++FFFF" and is rejected.
  if (s.size() == 3) s = {s[0], s[0], s[1], s[1], s[2], s[2]};
  std::string_view digits = s;
  // The reader takes a minus sign but no plus sign; a plus must still be followed by digits.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The end check rejects trailing characters, so "12G4" fails instead of being read as 12.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return colorFromHex(value, transparency);
}

IntComponents rgbComponents(const Color& c) {
  return {eightBit(c.red), eightBit(c.green), eightBit(c.blue)};
}

FloatComponents cgFloatComponents(const Color& c) {
  return {c.red, c.green, c.blue};
}

std::string hexString(const Color& c) {
  auto [r, g, b] = rgbComponents(c);
  // An out-of-range component prints more than two digits, up to eight for a negative one; 1 + 3 ×
  // 8 characters and the terminator take 26 bytes.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<unsigned>(r),
                static_cast<unsigned>(g), static_cast<unsigned>(b));
  return buffer;
}

std::optional<std::string> shortHexString(const Color& c) {
  std::string hex = hexString(c);
  // The length is tested first because a component such as 306 prints as "132" and shifts the
  // later pairs.
  if (hex.size() != 7 || hex[1] != hex[2] || hex[3] != hex[4] || hex[5] != hex[6])
    return std::nullopt;
  return std::string{'#', hex[1], hex[3], hex[5]};
}

std::string shortHexOrHexString(const Color& c) {
  return shortHexString(c).value_or(hexString(c));
}

std::uint64_t uInt(const Color& c) {
  auto [r, g, b] = rgbComponents(c);
  // 255, 170 and 0 give 16711680 + 43520 + 0 = 16755200. A value above 255 carries into the next
  // component.
  return (static_cast<std::uint64_t>(r) << 16) + (static_cast<std::uint64_t>(g) << 8) +
         static_cast<std::uint64_t>(b);
}

Color complementary(const Color& c) {
  // Components above 1 would take the root of a negative number; they complement to 0.
  auto root = [](double v) { return std::sqrt(std::max(0.0, 1 - v * v)); };
  // 0.6 becomes 0.8, since 1 − 0.36 is 0.64.
  return {root(c.red), root(c.green), root(c.blue), 1.0};
}

Color lighten(const Color& c, double by) {
  return {std::min(1.0, c.red + by), std::min(1.0, c.green + by), std::min(1.0, c.blue + by),
          c.alpha};
}

Color darken(const Color& c, double by) {
  return {std::max(0.0, c.red - by), std::max(0.0, c.green - by), std::max(0.0, c.blue - by),
          c.alpha};
}

Color blend(const Color& first, double intensity1, const Color& second, double intensity2) {
  double w1 = intensity1 / (intensity1 + intensity2);
  // Written as a negation so that NaN is caught too: two zero intensities give 0 / 0 and return
  // second. Intensities 1 and 3 weigh 0.25 and 0.75.
  if (!(w1 > 0)) return second;
  double w2 = intensity2 / (intensity1 + intensity2);
  if (!(w2 > 0)) return first;
  return {w1 * first.red + w2 * second.red, w1 * first.green + w2 * second.green,
          w1 * first.blue + w2 * second.blue, w1 * first.alpha + w2 * second.alpha};
}

}  // namespace wk::colors
