// The character classes the string members test scalars against, as Unicode general
// categories: letters are L and M, alphanumerics L, M and N, decimal digits Nd, punctuation P.
// Also the scalar walk over UTF-8 (bad bytes read as U+FFFD) that those tests run on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace wk::unicode {

inline bool isLetter(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}
inline bool isAlphanumeric(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}
inline bool isDecimalDigit(char32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}
inline bool isPunctuation(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_P_MASK) != 0;
}

// Calls f(scalar) for each scalar until f returns false; returns whether the walk finished.
template <typename F>
bool everyScalar(std::string_view text, F f) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  auto length = static_cast<int64_t>(text.size());
  for (int64_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    if (!f(static_cast<char32_t>(c))) return false;
  }
  return true;
}

// The byte offset of the first scalar that p does not accept (the size when it accepts all).
template <typename P>
std::size_t skipScalars(std::string_view text, P p) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  auto length = static_cast<int64_t>(text.size());
  for (int64_t i = 0; i < length;) {
    int64_t start = i;
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    if (!p(static_cast<char32_t>(c))) return static_cast<std::size_t>(start);
  }
  return text.size();
}

// The byte length of the first scalar (0 for "").
inline std::size_t firstScalarLength(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int64_t i = 0;
  if (!text.empty()) U8_FWD_1(s, i, static_cast<int64_t>(text.size()));
  return static_cast<std::size_t>(i);
}

template <typename P>
bool anyScalar(std::string_view text, P p) {
  return !everyScalar(text, [&](char32_t c) { return !p(c); });
}

}  // namespace wk::unicode
