/*
 * Reads single calendar components and writes them back through one shared path. The setters for
 * year down to nanosecond go through write to changing, which checks the value, turns it into a
 * difference from the current component and adds that difference with the calendar. A refused
 * value comes back as nullopt and write then leaves the caller's date alone. The millisecond
 * setter takes its own route through the nanosecond component.
 */
#include "foundation/dates/date_components.h"

#include <cmath>

#include "platform/time/calendar_ops.h"

namespace wk {

namespace {

std::int64_t read(Date date, CalendarUnit unit) {
  return calendar(date).component(unit, date);
}

}  // namespace

std::int64_t era(Date date) {
  return read(date, CalendarUnit::Era);
}
std::int64_t year(Date date) {
  return read(date, CalendarUnit::Year);
}
std::int64_t month(Date date) {
  return read(date, CalendarUnit::Month);
}
std::int64_t weekOfYear(Date date) {
  return read(date, CalendarUnit::WeekOfYear);
}
std::int64_t weekOfMonth(Date date) {
  return read(date, CalendarUnit::WeekOfMonth);
}
std::int64_t weekday(Date date) {
  return read(date, CalendarUnit::Weekday);
}
std::int64_t hour(Date date) {
  return read(date, CalendarUnit::Hour);
}
std::int64_t minute(Date date) {
  return read(date, CalendarUnit::Minute);
}
std::int64_t second(Date date) {
  return read(date, CalendarUnit::Second);
}
std::int64_t nanosecond(Date date) {
  return read(date, CalendarUnit::Nanosecond);
}
std::int64_t millisecond(Date date) {
  // Integer division drops the remainder: 999,999,999 nanoseconds read as 999.
  return nanosecond(date) / 1'000'000;
}

std::int64_t quarter(Date date) {
  Calendar cal = calendar(date);
  auto months = static_cast<double>(numberOfMonths(cal));
  double m = static_cast<double>(cal.component(CalendarUnit::Month, date));
  // With 12 months a quarter is 3 months long, so month 4 gives ceil(1.33) = 2. With 13 it is
  // 3.25, so month 13 gives exactly 4.
  return static_cast<std::int64_t>(std::ceil(m / (months * 0.25)));
}

std::optional<Date> changing(Date date, CalendarUnit unit, std::int64_t value) {
  Calendar cal = calendar(date);
  switch (unit) {
    case CalendarUnit::Year:
      if (value < 1) return std::nullopt;
      break;
    case CalendarUnit::Month:
    case CalendarUnit::Day:
    case CalendarUnit::Hour:
    case CalendarUnit::Minute:
    case CalendarUnit::Second:
    case CalendarUnit::Nanosecond: {
      // The range is asked for this very date because the allowed days depend on its month.
      auto range = rangeOfUnit(cal, unit, date);
      if (!range || !range->contains(value)) return std::nullopt;
      break;
    }
    default:
      return dateBySetting(cal, unit, value, date);
  }
  // Minute 50 set to 10 adds -40 minutes. A difference that does not fit 64 bits is refused, since
  // plain signed subtraction would be undefined there.
  std::int64_t delta = 0;
  if (__builtin_sub_overflow(value, cal.component(unit, date), &delta)) return std::nullopt;
  return dateByAdding(cal, unit, delta, date);
}

namespace {

void write(Date& date, CalendarUnit unit, std::int64_t value) {
  if (auto changed = changing(date, unit, value)) date = *changed;
}

}  // namespace

void setYear(Date& date, std::int64_t value) {
  write(date, CalendarUnit::Year, value);
}
void setMonth(Date& date, std::int64_t value) {
  write(date, CalendarUnit::Month, value);
}
void setDay(Date& date, std::int64_t value) {
  write(date, CalendarUnit::Day, value);
}
void setHour(Date& date, std::int64_t value) {
  write(date, CalendarUnit::Hour, value);
}
void setMinute(Date& date, std::int64_t value) {
  write(date, CalendarUnit::Minute, value);
}
void setSecond(Date& date, std::int64_t value) {
  write(date, CalendarUnit::Second, value);
}
void setNanosecond(Date& date, std::int64_t value) {
  write(date, CalendarUnit::Nanosecond, value);
}

void setMillisecond(Date& date, std::int64_t value) {
  std::int64_t ns = 0;
  // 250 becomes 250,000,000 nanoseconds; a product too large for 64 bits leaves the date as it
  // was.
  if (__builtin_mul_overflow(value, 1'000'000, &ns)) return;
  if (auto changed = dateBySetting(calendar(date), CalendarUnit::Nanosecond, ns, date)) {
    date = *changed;
  }
}

}  // namespace wk
