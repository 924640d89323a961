// Shared pieces of the date tests: a guard that pins locale, zones, calendar and clock, and
// wall-clock dates in the default zone.
#pragma once

#include <cstdint>

#include "platform/time/calendar.h"
#include "platform/time/date.h"

namespace wk::date_test {

inline TimeZone zone(const char* id) {
  return *TimeZone::named(id);
}

// The clock reads 2024-03-15 14:05:30.25 UTC unless a test gives another.
struct Pinned {
  static Date clockDate() { return Date::fromUnixSeconds(1710511530.25); }
  explicit Pinned(const char* locale = "en_US", const char* tz = "UTC",
                  const char* calendar = "gregorian", Date clock = clockDate())
      : guard(TimeSettings{locale, zone(tz), zone(tz), calendar, TimeSettings::fixedClock(clock)}) {
  }
  ScopedTimeContext guard;
};

// Gregorian wall-clock date in a zone; the seconds may carry a fraction.
inline Date atIn(const char* tz, int y, int mo, int d, int h = 0, int mi = 0, double s = 0) {
  DateComponents c;
  c.timeZone = zone(tz);
  c.year = y, c.month = mo, c.day = d, c.hour = h, c.minute = mi;
  c.second = static_cast<std::int64_t>(s);
  Date whole = *Calendar::withIdentifier("gregorian").date(c);
  return whole.addingTimeInterval(s - static_cast<double>(*c.second));
}

// The same in the context's default zone.
inline Date at(int y, int mo, int d, int h = 0, int mi = 0, double s = 0) {
  return atIn(TimeContext::current().defaultTimeZone.identifier().c_str(), y, mo, d, h, mi, s);
}

}  // namespace wk::date_test
