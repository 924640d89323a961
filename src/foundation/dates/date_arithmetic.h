// Moving a date by calendar units, measuring the time between dates, random dates from a range,
// and tests of a date against the current moment. Calendar work is in the working calendar;
// additions carry into larger units, and a month or year addition keeps the day inside the
// target month (31 January + 1 month = 28 or 29 February).
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "foundation/dates/date_members.h"

namespace wk {

// The date plus value units; the date unchanged when the calendar gives none.
Date adding(Date date, CalendarUnit unit, std::int64_t value);
// Replaces the date when the calendar gives one.
void add(Date& date, CalendarUnit unit, std::int64_t value);
// One calendar day before or after; the current moment when the calendar gives none.
Date yesterday(Date date);
Date tomorrow(Date date);

// Elapsed time from other to date (positive when date is later), not rounded.
double secondsSince(Date date, Date other);
double minutesSince(Date date, Date other);
double hoursSince(Date date, Date other);
double daysSince(Date date, Date other);

// Seconds since 1970-01-01 UTC; Date::fromUnixSeconds is the way back.
double unixTimestamp(Date date);

// True when the two dates are at most count whole units apart, as the calendar counts them;
// false for a unit without a numeric difference.
bool isWithin(Date date, std::uint64_t count, CalendarUnit unit, Date other);

// A range of dates: the upper bound belongs to it only when closed. The caller gives a
// lower bound earlier than the upper (not later, for a closed range).
struct DateRange {
  Date lowerBound;
  Date upperBound;
  bool closed = false;
};

// A date drawn uniformly from the range with the caller's generator.
template <std::uniform_random_bit_generator Generator>
Date random(const DateRange& range, Generator& generator) {
  double lo = range.lowerBound.secondsSinceReferenceDate;
  double hi = range.upperBound.secondsSinceReferenceDate;
  if (!(lo < hi)) return range.lowerBound;
  // The distribution may round onto its upper end, so draws past the range are drawn again;
  // a generator that keeps landing there gets the last date below the end.
  double end = range.closed ? std::nextafter(hi, INFINITY) : hi;
  std::uniform_real_distribution<double> distribution(lo, end);
  for (int attempt = 0; attempt < 64; ++attempt) {
    double v = distribution(generator);
    if (range.closed ? v <= hi : v < hi) return Date{v};
  }
  return range.closed ? range.upperBound : Date{std::nextafter(hi, -INFINITY)};
}
// The same with the system's random source.
Date random(const DateRange& range);

bool isInFuture(Date date);
bool isInPast(Date date);
bool isInToday(Date date);
bool isInYesterday(Date date);
bool isInTomorrow(Date date);
bool isInWeekend(Date date);
bool isWorkday(Date date);
// In the same calendar week as now: the same week-based year and week of year, so a week that
// spans New Year is one week.
bool isInCurrentWeek(Date date);
bool isInCurrentMonth(Date date);
bool isInCurrentYear(Date date);
bool isInCurrent(Date date, CalendarUnit unit);

}  // namespace wk
