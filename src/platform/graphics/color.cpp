/*
 * Reads colour text into RGBA components and converts between RGB and hue, saturation and
 * brightness. Lenient text goes through hexAlpha, which strips every "#" and takes whatever number
 * scanHex finds at the front, while fromHex rejects text that is not hexadecimal from end to end.
 */
#include "platform/graphics/color.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace wk {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isBlankOrLineEnd(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The leading hexadecimal number of the text; 0 when there is none, all ones on overflow.
std::uint64_t scanHex(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isBlankOrLineEnd(s[i])) ++i;
  // The prefix is skipped only when a hexadecimal digit follows it; otherwise "0xg" reads as its
  // leading 0.
  if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
      hexDigit(s[i + 2]) >= 0)
    i += 2;
  std::uint64_t v = 0;
  bool overflow = false;
  for (; i < s.size(); ++i) {
    int d = hexDigit(s[i]);
    if (d < 0) break;
    // A bit set in the top four would be lost by the shift, so the result becomes all ones, which
    // hexAlpha shows as white.
    if (v > (std::numeric_limits<std::uint64_t>::max() >> 4)) overflow = true;
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  return overflow ? std::numeric_limits<std::uint64_t>::max() : v;
}

}  // namespace

Color Color::hexAlpha(std::string_view text, float alpha) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != '#') s.push_back(c);
  std::uint64_t v = scanHex(s);
  return {static_cast<double>((v >> 16) & 0xff) / 255.0,
          static_cast<double>((v >> 8) & 0xff) / 255.0, static_cast<double>(v & 0xff) / 255.0,
          static_cast<double>(alpha)};
}

Color Color::hex(std::string_view text) {
  return hexAlpha(text, 1.0f);
}

std::optional<Color> Color::fromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  // from_chars stops quietly at the first foreign character, so "12345g" is caught only by
  // comparing the end.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Six digits gain an opaque alpha byte, "7dd9ff" becoming 0x7dd9ffff, so both lengths unpack
  // alike.
  if (text.size() == 6) v = (v << 8) | 0xff;
  return Color{((v >> 24) & 0xff) / 255.0, ((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0,
               (v & 0xff) / 255.0};
}

Color::Hsba Color::hsba() const {
  double mx = std::max({red, green, blue});
  double mn = std::min({red, green, blue});
  double delta = mx - mn;
  Hsba out{0, 0, mx, alpha};
  if (mx > 0) out.s = delta / mx;
  if (delta > 0) {
    double h;
    if (mx == red)
      h = (green - blue) / delta;
    else if (mx == green)
      h = 2 + (blue - red) / delta;
    else
      h = 4 + (red - green) / delta;
    h /= 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to about
    // 0.917. Greys skip this block and keep hue 0.
    if (h < 0) h += 1;
    out.h = h;
  }
  return out;
}

Color Color::fromHsba(const Hsba& c) {
  double h = c.h - std::floor(c.h);
  double v = c.b;
  if (c.s <= 0) return {v, v, v, c.a};
  double sector = h * 6;
  // A tiny negative hue can round up to a full turn above, giving sector 6; the remainder brings
  // it back to 0.
  int i = static_cast<int>(std::floor(sector)) % 6;
  double f = sector - std::floor(sector);
  double p = v * (1 - c.s), q = v * (1 - c.s * f), t = v * (1 - c.s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, c.a};
    case 1:
      return {q, v, p, c.a};
    case 2:
      return {p, v, t, c.a};
    case 3:
      return {p, q, v, c.a};
    case 4:
      return {t, p, v, c.a};
    default:
      return {v, p, q, c.a};
  }
}

}  // namespace wk
