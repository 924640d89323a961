/*
 * Shortens 64-bit integers to counts with suffixes, splits them into digits or Roman numerals, and
 * offers random numbers, a primality test and rounding to a multiple. formattedKMB, kFormatted and
 * the digit functions work on an unsigned magnitude, so the smallest value needs no special case;
 * formatKMBT goes through a double to show a fraction.
 */
#include "foundation/numbers/integer_members.h"

#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "foundation/numbers/number_text.h"
#include "platform/text/text.h"
#include "platform/time/date.h"

namespace wk {
namespace {

// The system's random source as a standard generator.
struct SystemRandom {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() { return arc4random(); }
};

std::uint64_t magnitude(std::int64_t v) {
  // Unsigned subtraction wraps, so the smallest value gives 2^63, where negating it as a signed
  // number would overflow.
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

std::string sign(std::int64_t v) {
  return v < 0 ? "-" : "";
}

std::string decimal(std::uint64_t n) {
  // The largest 64-bit value has 20 digits, so to_chars cannot run out of room.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

}  // namespace

std::int64_t random(std::int64_t min, std::int64_t max) {
  // The distribution requires min <= max; both ends can be drawn.
  if (max < min) return min;
  SystemRandom source;
  return std::uniform_int_distribution<std::int64_t>(min, max)(source);
}

std::string formatKMBT(std::int64_t value, int maxFractionDigits) {
  struct Row {
    double threshold, divisor;
    const char* suffix;
  };
  // Thresholds must ascend, because the search stops at the first one above the magnitude. M and B
  // begin at a tenth of their divisor, so 250 000 is shown as 0.25 with "M".
  static constexpr Row kRows[] = {{0, 1, ""}, {1e3, 1e3, "K"}, {1e5, 1e6, "M"}, {1e8, 1e9, "B"}};
  double v = static_cast<double>(value);
  double m = std::abs(v);
  const Row* chosen = &kRows[0];
  for (const Row& row : kRows) {
    if (row.threshold > m) break;
    chosen = &row;
  }
  // The user's locale gives the separator; an unknown one falls back to the plain decimal.
  const double shown = v / chosen->divisor;
  return text::decimalText(shown, maxFractionDigits, TimeContext::current().locale)
             .value_or(truncatedDecimalText(shown, maxFractionDigits)) +
         chosen->suffix;
}

std::string formattedKMB(std::int64_t value) {
  std::uint64_t n = magnitude(value);
  if (n == 0) return "0K";
  if (n < 1'000) return sign(value) + decimal(n);
  // Division truncates, so 1 999 gives "1K" and -1 999 gives "-1K".
  if (n < 1'000'000) return sign(value) + decimal(n / 1'000) + "K";
  if (n < 1'000'000'000) return sign(value) + decimal(n / 1'000'000) + "M";
  if (n < 1'000'000'000'000) return sign(value) + decimal(n / 1'000'000'000) + "B";
  // The trillions keep the billions suffix, and from 10^15 on they are counted as "TT".
  if (n < 1'000'000'000'000'000) return sign(value) + decimal(n / 1'000'000'000'000) + "B";
  // The divisor stays at 10^12, so 2 * 10^15 gives "2000TT".
  return sign(value) + decimal(n / 1'000'000'000'000) + "TT";
}

std::string kFormatted(std::int64_t value) {
  std::uint64_t n = magnitude(value);
  if (n < 1'000) return "0k";
  if (n < 1'000'000) return sign(value) + decimal(n / 1'000) + "k";
  return sign(value) + decimal(n / 100'000) + "kk";
}

std::vector<std::int64_t> digits(std::int64_t value) {
  std::vector<std::int64_t> out;
  // The sign is dropped and zero still has one digit: -120 gives 1, 2, 0 and 0 gives a single 0.
  for (char c : decimal(magnitude(value))) out.push_back(c - '0');
  return out;
}

std::int64_t digitsCount(std::int64_t value) {
  // Counted exactly: through log10 of a double, 999 999 999 999 999 999 would count 19.
  return static_cast<std::int64_t>(decimal(magnitude(value)).size());
}

bool isPrime(std::int64_t value) {
  if (value == 2) return true;
  if (value < 2 || value % 2 == 0) return false;
  auto n = static_cast<std::uint64_t>(value);
  auto limit = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  // The double square root may be one off near 2^63; settle it in integers.
  while (limit * limit > n) --limit;
  while ((limit + 1) * (limit + 1) <= n) ++limit;
  // Even numbers are already gone, so odd divisors up to the root suffice: 49 has the limit 7 and
  // fails at d = 7.
  for (std::uint64_t d = 3; d <= limit; d += 2)
    if (n % d == 0) return false;
  return true;
}

std::optional<std::string> romanNumeral(std::int64_t value) {
  // Each thousand adds one "M", so the upper bound also limits the length, to a million letters.
  if (value < 1 || value > 1'000'000'000) return std::nullopt;
  static constexpr std::pair<const char*, std::int64_t> kSymbols[] = {
      {"M", 1000}, {"CM", 900}, {"D", 500}, {"CD", 400}, {"C", 100}, {"XC", 90}, {"L", 50},
      {"XL", 40},  {"X", 10},   {"IX", 9},  {"V", 5},    {"IV", 4},  {"I", 1}};
  std::string out;
  // Taking the largest symbol first works because the subtractive pairs have rows of their own:
  // 1994 takes M, CM, XC and IV, leaving 994, 94, 4 and 0.
  for (auto [symbol, amount] : kSymbols) {
    for (std::int64_t q = value / amount; q > 0; --q) out += symbol;
    value %= amount;
  }
  return out;
}

std::int64_t roundToNearest(std::int64_t value, std::int64_t n) {
  if (n == 0) return value;
  // Every integer is a multiple of 1, and dividing the smallest value by -1 would overflow.
  if (n == 1 || n == -1) return value;
  std::int64_t q = value / n;
  std::int64_t r = value % n;
  // Away from zero: the true quotient's sign is that of r times n.
  std::int64_t away = (r < 0) == (n < 0) ? 1 : -1;
  // Halves move away from zero: for 25 and n = 10, q is 2 and r is 5, so q becomes 3 and the
  // result 30, while 24 gives 20. The remainder is smaller than n in size, so doubling it fits in
  // 64 unsigned bits.
  if (2 * magnitude(r) >= magnitude(n)) q += away;
  std::int64_t result;
  // Only a step away from zero can overflow, so undoing it gives the multiple on the nearer side
  // of zero, which fits.
  if (__builtin_mul_overflow(q, n, &result)) result = (q - away) * n;
  return result;
}

double squareRoot(std::int64_t value) {
  return std::sqrt(static_cast<double>(value));
}

std::pair<std::int64_t, std::int64_t> plusMinus(std::int64_t value) {
  // The smallest value has no positive counterpart, so the second part is capped at the largest
  // one.
  if (value == std::numeric_limits<std::int64_t>::min())
    return {value, std::numeric_limits<std::int64_t>::max()};
  return {value, -value};
}

}  // namespace wk
