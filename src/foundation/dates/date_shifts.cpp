/*
 * Moves dates by calendar units and counts whole units between two dates. The before and after
 * pairs all run through one helper that reads six components, changes one and rebuilds the date;
 * when a step fails, it hands back the original date with its fraction of a second intact. The
 * counts share a second helper that works on elapsed seconds alone and consults no calendar.
 */
#include "foundation/dates/date_shifts.h"

#include <limits>

#include "platform/time/calendar.h"
#include "platform/time/calendar_ops.h"

namespace wk {

namespace {

// The direction is a flag rather than a negated n, because the smallest 64-bit integer has no
// positive counterpart and negating it would overflow.
Date shifted(Date date, CalendarUnit unit, std::int64_t n, bool before) {
  // Read and rebuilt in the one calendar: numbers read in another calendar kind (a
  // Buddhist-era year) would name a different Gregorian date.
  Calendar gregorian = Calendar::withIdentifier("gregorian");
  DateComponents read =
      gregorian.components({CalendarUnit::Year, CalendarUnit::Month, CalendarUnit::Day,
                            CalendarUnit::Hour, CalendarUnit::Minute, CalendarUnit::Second},
                           date);
  // The reach test works in double, where flipping the sign of any n is harmless, and it comes
  // before the integer arithmetic so that a shift out of reach never gets to the rebuild.
  auto units = static_cast<double>(n);
  if (!withinCalendarReach(date, unit, before ? -units : units)) return date;
  std::optional<std::int64_t>& value = read[unit];
  std::int64_t changed = 0;
  // The changed component may leave its usual range: 23:30 plus 45 minutes becomes minute 75,
  // which the rebuild carries to 00:15 on the next day.
  bool overflow = before ? __builtin_sub_overflow(*value, n, &changed)
                         : __builtin_add_overflow(*value, n, &changed);
  if (overflow) return date;
  value = changed;
  return gregorian.date(read).value_or(date);
}

// 150 seconds over a unit of 60 give 2, and -150 give -2. When truncatedCount has no answer, the
// sign picks the end of the 64-bit range, and a difference that is neither negative nor positive,
// such as NaN, gives 0.
std::int64_t count(Date later, Date earlier, double unitSeconds) {
  double seconds = later.timeIntervalSince(earlier);
  if (auto n = truncatedCount(seconds, unitSeconds)) return *n;
  if (seconds < 0) return std::numeric_limits<std::int64_t>::min();
  return seconds > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
}

}  // namespace

Date beforeYear(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Year, n, true);
}
Date afterYear(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Year, n, false);
}
Date beforeMonth(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Month, n, true);
}
Date afterMonth(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Month, n, false);
}
Date beforeDay(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Day, n, true);
}
Date afterDay(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Day, n, false);
}
Date beforeHour(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Hour, n, true);
}
Date afterHour(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Hour, n, false);
}
Date beforeMinute(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Minute, n, true);
}
Date afterMinute(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Minute, n, false);
}
Date beforeSecond(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Second, n, true);
}
Date afterSecond(Date date, std::int64_t n) {
  return shifted(date, CalendarUnit::Second, n, false);
}

std::int64_t secondsAfterDate(Date date, Date other) {
  return count(date, other, 1);
}
std::int64_t secondsBeforeDate(Date date, Date other) {
  return count(other, date, 1);
}
std::int64_t minutesAfterDate(Date date, Date other) {
  return count(date, other, 60);
}
std::int64_t minutesBeforeDate(Date date, Date other) {
  return count(other, date, 60);
}
std::int64_t hoursAfterDate(Date date, Date other) {
  return count(date, other, 3600);
}
std::int64_t hoursBeforeDate(Date date, Date other) {
  return count(other, date, 3600);
}
// Two noons 23 hours apart across a clock change differ by 82,800 seconds, less than one unit, so
// they count as 0 days.
std::int64_t daysAfterDate(Date date, Date other) {
  return count(date, other, 86400);
}
std::int64_t daysBeforeDate(Date date, Date other) {
  return count(other, date, 86400);
}

}  // namespace wk
