/*
 * Splits a duration in seconds into truncated units; stringTime tests them from months down to
 * milliseconds, and the first non-zero one decides the format.
 */
#include "foundation/numbers/floating_members.h"

namespace wk {

double milli(double x) {
  // Rounded in tenths of a millisecond, then scaled back: 1.23456 leaves 0.23456, which goes
  // through 2345.6 and 2346 to 234.6.
  return std::round(std::fmod(x, 1) * 1000 * 10) / 10;
}
std::int64_t milliseconds(double x) {
  return int_(std::fmod(x, 1) * 1000);
}
std::int64_t seconds(double x) {
  return int_(std::fmod(x, 60));
}
double minute(double x) {
  return x / 60;
}
std::int64_t totalMinutes(double x) {
  return int_(x / 60);
}
std::int64_t minutes(double x) {
  // The total minutes are wrapped before being truncated: 3690 gives 61.5, then 1.5, then 1.
  return int_(std::fmod(x / 60, 60));
}
std::int64_t hours(double x) {
  return int_(x / 3600);
}
std::int64_t days(double x) {
  return int_(x / 86400);
}
std::int64_t weeks(double x) {
  return int_(x / 604800);
}
std::int64_t Months(double x) {
  return int_(x / 2592000);
}

std::string stringTime(double x) {
  using std::to_string;
  if (auto m = Months(x)) return to_string(m) + (m == 1 ? "month" : "months");
  if (auto d = days(x)) return to_string(d) + (d == 1 ? "day" : "days");
  // Days were zero, so the hours are below 24 in size here.
  if (auto h = hours(x))
    return to_string(h) + "h " + to_string(minutes(x)) + "m " + to_string(seconds(x)) + "s";
  if (auto m = minutes(x)) return to_string(m) + "m " + to_string(seconds(x)) + "s";
  if (auto ms = milliseconds(x)) return to_string(seconds(x)) + "s " + to_string(ms) + "ms";
  return to_string(seconds(x)) + "s";
}

}  // namespace wk
