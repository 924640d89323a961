// Members of 64-bit integers: a bounded random number, compact texts with thousand, million
// and billion suffixes, decimal digits, primality, Roman numerals, rounding to a multiple and
// conversions. Texts never depend on the process locale. Members that take the magnitude work
// on the smallest integer too (its magnitude is held unsigned).
#pragma once

#include "foundation/collections/counting_range.h"

#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "foundation/numbers/pi.h"

namespace wk {

// Uniform over min...max, both included, from the system's unbiased random source; a maximum
// below the minimum gives the minimum.
std::int64_t random(std::int64_t min, std::int64_t max);

// The value divided by 1 000, 1 000 000 or 1 000 000 000 with "K", "M" or "B", cut (not
// rounded) to at most `maxFractionDigits` digits, in the user's locale (its decimal separator:
// "1,5K" in de_DE) without grouping. The million
// row starts at 100 000 and the billion row at 100 000 000: 150 000 gives "0.1M".
std::string formatKMBT(std::int64_t value, int maxFractionDigits);
// Whole thousands, millions and billions: 0 is "0K", 1 999 "1K", 3e12 "3B", 2e15 "2000TT".
std::string formattedKMB(std::int64_t value);
// Whole thousands: below 1 000 "0k", then "1k" for 1 500, and from a million the hundred
// thousands with "kk" (2 500 000 gives "25kk").
std::string kFormatted(std::int64_t value);

// The decimal digits of the magnitude, most significant first; 0 gives [0].
std::vector<std::int64_t> digits(std::int64_t value);
// How many digits the magnitude has (19 for the largest and smallest integers).
std::int64_t digitsCount(std::int64_t value);

bool isPrime(std::int64_t value);
// Nothing below 1. No upper bound in the form ("MMMM" for 4 000), but values above
// 1 000 000 000 give nothing rather than a text of millions of letters.
std::optional<std::string> romanNumeral(std::int64_t value);

// The nearest multiple of n, halves away from zero (25 -> 30, -25 -> -30 for n = 10); the
// value itself when n is 0. Computed exactly; a multiple beyond the integer range gives the
// next one towards zero.
std::int64_t roundToNearest(std::int64_t value, std::int64_t n);

// 0 ..< value; empty for a value of 0 or below.
inline auto countableRange(std::int64_t value) {
  return CountingRange<std::int64_t>(0, value);
}

inline double degreesToRadians(std::int64_t value) {
  return static_cast<double>(value) * kPi / 180;
}
inline double radiansToDegrees(std::int64_t value) {
  return static_cast<double>(value) * 180 / kPi;
}
// Nothing for a negative value.
inline std::optional<std::uint64_t> uInt(std::int64_t value) {
  if (value < 0) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}
inline double double_(std::int64_t value) {
  return static_cast<double>(value);
}
inline float float_(std::int64_t value) {
  return static_cast<float>(value);
}
inline double cgFloat(std::int64_t value) {
  return static_cast<double>(value);
}
// The prefix square-root operator.
double squareRoot(std::int64_t value);
// The prefix plus-minus operator: (value, -value); the negation of the smallest integer
// saturates to the largest.
std::pair<std::int64_t, std::int64_t> plusMinus(std::int64_t value);

}  // namespace wk
