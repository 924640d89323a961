/*
 * Finds where calendar units begin and end, and rounds dates to steps of minutes. Units are cut by
 * splitting a date into components and rebuilding it from the coarse ones; keptComponents decides
 * which those are, and an empty list means the unit is unsupported. An end is found by reaching
 * the start of the next unit and stepping back one second.
 */
#include "foundation/dates/date_rounding.h"

#include <vector>

#include "platform/time/calendar_ops.h"

namespace wk {

namespace {

using enum CalendarUnit;

// The components a unit's start keeps; empty for a unit without a start.
std::vector<CalendarUnit> keptComponents(CalendarUnit unit) {
  switch (unit) {
    case Year:
      return {Year};
    case Month:
      return {Year, Month};
    case Day:
      return {Year, Month, Day};
    case Hour:
      return {Year, Month, Day, Hour};
    case Minute:
      return {Year, Month, Day, Hour, Minute};
    case Second:
      return {Year, Month, Day, Hour, Minute, Second};
    case WeekOfMonth:
    case WeekOfYear:
      // Weeks pair with the week-based year, because a week across New Year would be torn apart by
      // the calendar year.
      return {YearForWeekOfYear, WeekOfYear};
    default:
      return {};
  }
}

std::optional<Date> keeping(const Calendar& cal, const std::vector<CalendarUnit>& units,
                            Date date) {
  return cal.date(cal.components(units, date));
}

Date roundedToMinutes(Date date, std::int64_t step, std::int64_t threshold) {
  Calendar cal = calendar(date);
  DateComponents c = cal.components({Year, Month, Day, Hour, Minute}, date);
  // The dereference relies on Minute being among the components requested above.
  std::int64_t m = *c.minute, r = m % step;
  // With step 5 and threshold 2, minute 57 leaves 2 and becomes 55, while 58 leaves 3 and becomes
  // 60, which the calendar carries into the next hour.
  c.minute = r <= threshold ? m - r : m + step - r;
  c.second = 0;
  c.nanosecond = 0;
  return cal.date(c).value_or(date);
}

}  // namespace

std::optional<Date> beginning(Date date, CalendarUnit unit) {
  Calendar cal = calendar(date);
  if (unit == Day) return startOfDay(cal, date);
  auto kept = keptComponents(unit);
  if (kept.empty()) return std::nullopt;
  return keeping(cal, kept, date);
}

std::optional<Date> end(Date date, CalendarUnit unit) {
  Calendar cal = calendar(date);
  auto kept = keptComponents(unit);
  if (kept.empty()) return std::nullopt;
  std::optional<Date> next;
  if (unit == WeekOfMonth || unit == WeekOfYear) {
    auto start = keeping(cal, kept, date);
    if (start) next = dateByAdding(cal, Day, 7, *start);
  } else if (unit == Second) {
    // The last whole second of a second is that second itself, so nothing is added or taken away.
    return keeping(cal, kept, date);
  } else {
    // The date may land anywhere in the next unit, since the cut follows: 31 January moves to the
    // end of February, is cut to 1 February, and one second less is 31 January 23:59:59.
    auto moved = dateByAdding(cal, unit, 1, date);
    if (moved) next = unit == Day ? startOfDay(cal, *moved) : keeping(cal, kept, *moved);
  }
  if (!next) return std::nullopt;
  return dateByAdding(cal, Second, -1, *next).value_or(*next);
}

Date nearestFiveMinutes(Date date) {
  return roundedToMinutes(date, 5, 2);
}
Date nearestTenMinutes(Date date) {
  return roundedToMinutes(date, 10, 5);
}
Date nearestQuarterHour(Date date) {
  return roundedToMinutes(date, 15, 7);
}
Date nearestHalfHour(Date date) {
  // Threshold 14 sends minute 14 down to 0 and minute 15 up to 30.
  return roundedToMinutes(date, 30, 14);
}

Date nearestHour(Date date) {
  Calendar cal = calendar(date);
  auto start = keeping(cal, {Year, Month, Day, Hour}, date);
  if (!start) return date;
  // 10:29:59 gives 10:00 and 10:30:00 gives 11:00; if the hour cannot be added, the start of the
  // current hour is returned.
  if (cal.component(Minute, date) < 30) return *start;
  return dateByAdding(cal, Hour, 1, *start).value_or(*start);
}

}  // namespace wk
