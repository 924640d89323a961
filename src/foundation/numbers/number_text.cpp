/*
 * Builds locale-free number texts from std::to_chars, whose shortest digits read back as the same
 * value. The default text is made in two steps: the value is split into digits and a decimal
 * exponent, then laid out plainly or in exponent form. The truncating text only cuts characters
 * off the fixed notation, so the cut never rounds a digit up.
 */
#include "foundation/numbers/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace wk {
namespace {

// Digits and decimal exponent of the shortest form: value = 0.d1d2d3... x 10^exponent.
template <class T>
void decompose(T v, std::string& digits, int& exponent) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::abs(v), std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  auto e = text.find('e');
  digits.clear();
  for (char c : text.substr(0, e))
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // 1.5e16 is printed as "1.5e+16" and leaves here as digits "15" with exponent 17, one more than
  // printed because the point moves in front of the first digit.
  exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
}

template <class T>
std::string describe(T v, T exponentAbove) {
  // Infinity and nan must be answered before decompose, which relies on an "e" in the printed
  // text.
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (v == 0) return std::signbit(v) ? "-0.0" : "0.0";
  std::string digits;
  int exponent;
  decompose(v, digits, exponent);
  std::string out = v < 0 ? "-" : "";
  // 1e-4 has exponent -3 and stays plain ("0.0001"); 1e-5 has -4 and becomes "1e-05".
  if (exponent < -3 || std::abs(v) > exponentAbove) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    int e = exponent - 1;
    out += e < 0 ? "e-" : "e+";
    std::string ev = std::to_string(std::abs(e));
    if (ev.size() < 2) ev.insert(0, "0");
    return out + ev;
  }
  int count = static_cast<int>(digits.size());
  if (exponent <= 0)
    return out + "0." + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
  if (exponent < count)
    return out + digits.substr(0, static_cast<std::size_t>(exponent)) + "." +
           digits.substr(static_cast<std::size_t>(exponent));
  return out + digits + std::string(static_cast<std::size_t>(exponent - count), '0') + ".0";
}

}  // namespace

std::string truncatedDecimalText(double v, int maxFractionDigits) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  std::string text(buf, r.ptr);
  auto dot = text.find('.');
  // The zeros of a whole number such as "100" must survive, so the trimming below runs only behind
  // a point, which also stops it.
  if (dot == std::string::npos) return text;
  std::size_t keep = maxFractionDigits > 0 ? static_cast<std::size_t>(maxFractionDigits) : 0;
  text.resize(std::min(text.size(), dot + 1 + keep));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string numberDescription(double v) {
  return describe(v, 0x1.0p53);
}

std::string numberDescription(float v) {
  return describe(v, 0x1.0p24f);
}

}  // namespace wk
