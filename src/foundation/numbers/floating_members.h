// Members of floating-point numbers (conversions, rounding, angles, the plus-minus pair), the
// parts of a number of seconds with a compact duration text, range tests for every ordered
// type, and a random Boolean. Integer results truncate towards zero; a value that is not a
// number gives 0 and one beyond the 64-bit range the nearest end of it.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <type_traits>
#include <utility>

namespace wk {

// Truncated towards zero and kept inside the 64-bit range; NaN gives 0.
template <std::floating_point T>
std::int64_t int_(T x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<T>(0x1.0p63)) return std::numeric_limits<std::int64_t>::max();
  if (x <= static_cast<T>(-0x1.0p63)) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}
template <std::floating_point T>
float float_(T x) {
  return static_cast<float>(x);
}
template <std::floating_point T>
double double_(T x) {
  return static_cast<double>(x);
}
// Geometry components are doubles.
template <std::floating_point T>
double cgFloat(T x) {
  return static_cast<double>(x);
}
// The prefix square-root operator, in the value's own type.
template <std::floating_point T>
T squareRoot(T x) {
  return std::sqrt(x);
}

template <std::floating_point T>
T abs(T x) {
  return std::abs(x);
}
template <std::floating_point T>
T ceil(T x) {
  return std::ceil(x);
}
template <std::floating_point T>
T floor(T x) {
  return std::floor(x);
}
// Both false for 0 and for NaN.
template <std::floating_point T>
bool isPositive(T x) {
  return x > 0;
}
template <std::floating_point T>
bool isNegative(T x) {
  return x < 0;
}
template <std::floating_point T>
T degreesToRadians(T x) {
  return std::numbers::pi_v<T> * x / 180;
}
template <std::floating_point T>
T radiansToDegrees(T x) {
  return x * 180 / std::numbers::pi_v<T>;
}
// The prefix plus-minus operator: (0 + x, 0 - x).
template <std::floating_point T>
std::pair<T, T> plusMinus(T x) {
  return {0 + x, 0 - x};
}
// The infix plus-minus operator: (a + b, a - b).
template <std::floating_point T>
std::pair<T, T> plusMinus(T a, T b) {
  return {a + b, a - b};
}

// A number of seconds read as a duration; each part keeps the sign of x.
// The milliseconds with one decimal, halves away from zero: 1.23456 gives 234.6.
double milli(double x);
std::int64_t milliseconds(double x);
std::int64_t seconds(double x);  // within the minute
double minute(double x);         // x / 60, not truncated
std::int64_t totalMinutes(double x);
std::int64_t minutes(double x);  // within the hour
std::int64_t hours(double x);    // total hours, not within the day
std::int64_t days(double x);
std::int64_t weeks(double x);
std::int64_t Months(double x);  // 30-day months
// The largest non-zero unit: "2months", "1day", "1h 1m 1s", "1m 30s", "1s 500ms", "0s";
// -90 gives "-1m -30s".
std::string stringTime(double x);

template <class T>
struct ClosedRange {
  T lowerBound;
  T upperBound;
};

template <std::totally_ordered T>
bool isBetween(const T& value, const ClosedRange<std::type_identity_t<T>>& range) {
  return range.lowerBound <= value && value <= range.upperBound;
}
template <std::totally_ordered T>
T clamped(const T& value, const ClosedRange<std::type_identity_t<T>>& range) {
  return std::max(range.lowerBound, std::min(value, range.upperBound));
}

// A fair coin from the system's random source: random<bool>().
template <class T>
requires std::same_as<T, bool> T random() {
  return arc4random_uniform(2) == 1;
}

}  // namespace wk
