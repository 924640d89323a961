// The character classes the string members test scalars against, as Unicode general
// categories: letters are L and M, alphanumerics L, M and N, decimal digits Nd, punctuation P.
// Also the scalar walk over UTF-8 (bad bytes read as U+FFFD) that those tests run on. ICU stays
// behind platform/text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/text.h"

namespace wk::unicode {

using text::firstScalarLength;
using text::isAlphanumeric;
using text::isDecimalDigit;
using text::isLetter;
using text::isPunctuation;

// Calls f(scalar) for each scalar until f returns false; returns whether the walk finished.
template <typename F>
bool everyScalar(std::string_view text, F f) {
  for (std::size_t i = 0; i < text.size();)
    if (!f(text::nextScalar(text, i))) return false;
  return true;
}

// The byte offset of the first scalar that p does not accept (the size when it accepts all).
template <typename P>
std::size_t skipScalars(std::string_view text, P p) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    if (!p(text::nextScalar(text, i))) return start;
  }
  return text.size();
}

template <typename P>
bool anyScalar(std::string_view text, P p) {
  return !everyScalar(text, [&](char32_t c) { return !p(c); });
}

}  // namespace wk::unicode
