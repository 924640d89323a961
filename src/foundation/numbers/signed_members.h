// Members of every signed integer type (sign and parity, a duration text, gcd and lcm, ordinal
// words) and of every signed number type, integer or floating point (default text, currency
// text, spelled-out text). Ordinals, spelled-out numbers and currency texts are the only
// number texts in a locale's words, through ICU; everything else is locale-free.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/numbers/number_text.h"
#include "platform/text/text.h"
#include "platform/time/date.h"

namespace wk {

template <class T>
concept SignedNumeric = std::signed_integral<T> || std::floating_point<T>;

// The magnitude; that of the smallest value, which does not fit, saturates to the largest.
template <std::signed_integral T>
T abs(T x) {
  if (x == std::numeric_limits<T>::min()) return std::numeric_limits<T>::max();
  return x < 0 ? static_cast<T>(-x) : x;
}
template <std::signed_integral T>
bool isPositive(T x) {
  return x > 0;
}
template <std::signed_integral T>
bool isNegative(T x) {
  return x < 0;
}
template <std::signed_integral T>
bool isEven(T x) {
  return x % 2 == 0;
}
// Negative odd values count as odd.
template <std::signed_integral T>
bool isOdd(T x) {
  return x % 2 != 0;
}

// A duration of x seconds: "0 sec" up to 0, "45 sec", "59 min", "1h", "2h 2m" (seconds dropped).
template <std::signed_integral T>
std::string timeString(T x) {
  auto s = static_cast<std::int64_t>(x);
  if (s <= 0) return "0 sec";
  if (s < 60) return std::to_string(s) + " sec";
  if (s < 3600) return std::to_string(s / 60) + " min";
  std::int64_t h = s / 3600, m = s % 3600 / 60;
  if (m == 0) return std::to_string(h) + "h";
  return std::to_string(h) + "h " + std::to_string(m) + "m";
}

// Euclid's algorithm with truncated remainders; the sign is not normalised (4, -6 gives -2).
template <std::signed_integral T>
T gcd(T x, T n) {
  while (n != 0) {
    // x % -1 is 0, and spelled so it cannot overflow on the smallest value.
    T r = n == -1 ? T{0} : static_cast<T>(x % n);
    x = n;
    n = r;
  }
  return x;
}

// |x * n| / gcd, the divisor carrying its sign (4, -6 gives -12). 0 when either is 0 (0 with 0
// included); a result beyond T saturates to T's largest or smallest value.
template <std::signed_integral T>
T lcm(T x, T n) {
  T g = gcd(x, n);
  if (g == 0) return 0;
  using U = std::make_unsigned_t<T>;
  auto mag = [](T v) {
    return v < 0 ? static_cast<U>(U{0} - static_cast<U>(v)) : static_cast<U>(v);
  };
  U q = mag(x) / mag(g);  // exact: g divides x
  U product;
  bool over = __builtin_mul_overflow(q, mag(n), &product);
  if (g > 0) {
    if (over || product > static_cast<U>(std::numeric_limits<T>::max()))
      return std::numeric_limits<T>::max();
    return static_cast<T>(product);
  }
  if (over || product > static_cast<U>(std::numeric_limits<T>::max()) + 1u)
    return std::numeric_limits<T>::min();
  return static_cast<T>(U{0} - product);
}

// "1st", "22nd", "13th" in en_US; nothing when ICU has no text.
template <std::signed_integral T>
std::optional<std::string> ordinalString(T x, std::string_view locale) {
  return text::ordinalText(static_cast<std::int64_t>(x), locale);
}

// The default text: "42", "-7", "1.5", "1.0", "1e-05".
template <SignedNumeric T>
std::string string(T x) {
  if constexpr (std::is_integral_v<T>)
    return std::to_string(x);
  else if constexpr (std::is_same_v<T, float>)
    return numberDescription(x);
  else
    return numberDescription(static_cast<double>(x));
}

// An amount of the user's currency in the user's locale.
template <SignedNumeric T>
std::optional<std::string> asLocaleCurrency(T x) {
  return text::currencyText(static_cast<double>(x), TimeContext::current().locale);
}

// "forty-two" in en_US; nothing when ICU has no text.
template <SignedNumeric T>
std::optional<std::string> spelledOutString(T x, std::string_view locale) {
  if constexpr (std::is_integral_v<T>)
    return text::spelledOutText(static_cast<std::int64_t>(x), locale);
  else
    return text::spelledOutText(static_cast<double>(x), locale);
}

}  // namespace wk
