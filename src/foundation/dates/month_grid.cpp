/*
 * Computes the bounds of months and years and lists a month's days. Two helpers write components,
 * even out-of-range ones, and let the calendar carry them: one in the Gregorian calendar for
 * firstDate, lastDate and the cells, the other in the user's current calendar for the dateAt
 * functions. Both fall back to the given date when the calendar can build none.
 */
#include "foundation/dates/month_grid.h"

#include "foundation/dates/date_shifts.h"
#include "platform/time/calendar_ops.h"

namespace wk {

namespace {

// The month's first day plus dayOffset days, at hour (which may be negative), from the
// Gregorian year and month of the date. Read in the Gregorian calendar too: a Buddhist-era
// year would otherwise be rebuilt as a Gregorian one, five centuries off.
Date gregorianMonthDay(Date date, std::int64_t monthOffset, std::int64_t hour) {
  Calendar gregorian = Calendar::withIdentifier("gregorian");
  DateComponents c = gregorian.components({CalendarUnit::Year, CalendarUnit::Month}, date);
  *c.month += monthOffset;
  c.day = 1;
  c.hour = hour;
  c.minute = 0;
  return gregorian.date(c).value_or(date);
}

// With a monthOffset, m is ignored and the offset is added to the date's own month; with nullopt,
// m is the month itself. An offset of 0 is still a value and keeps the date's month.
Date currentCalendarDate(Date date, std::optional<std::int64_t> monthOffset, std::int64_t m,
                         std::int64_t day, std::int64_t hour, std::int64_t minute,
                         std::int64_t second) {
  Calendar cal = Calendar::current();
  DateComponents c = cal.components(
      {CalendarUnit::Year, CalendarUnit::Month, CalendarUnit::WeekOfYear, CalendarUnit::Weekday},
      date);
  c.month = monthOffset ? *c.month + *monthOffset : m;
  c.day = day;
  c.hour = hour;
  c.minute = minute;
  c.second = second;
  return cal.date(c).value_or(date);
}

}  // namespace

Date firstDate() {
  return firstDate(Date::now());
}
Date firstDate(Date date) {
  return gregorianMonthDay(date, 0, 13);
}
Date lastDate() {
  return lastDate(Date::now());
}
// Hour -1 on the 1st of the next month is 23:00 on this month's last day, so no month length is
// needed: February 2024 goes to 1 March, then back to 29 February. In December, month 13 carries
// into the next year.
Date lastDate(Date date) {
  return gregorianMonthDay(date, 1, -1);
}

Date dateAtTheStartOfMonth(Date date) {
  return currentCalendarDate(date, 0, 0, 1, 0, 0, 0);
}
// Day 0 of the next month is the day before its 1st.
Date dateAtTheEndOfMonth(Date date) {
  return currentCalendarDate(date, 1, 0, 0, 0, 0, 0);
}
Date dateAtTheStartOfYear(Date date) {
  return currentCalendarDate(date, std::nullopt, 1, 1, 0, 0, 0);
}
Date dateAtTheEndOfYear(Date date) {
  return currentCalendarDate(date, std::nullopt, 12, 31, 23, 59, 59);
}

std::int64_t monthDays(Date date) {
  return numberOfDaysInMonth(Calendar::current(), date);
}

// The upper bound is exclusive: a month of 29 days runs from 1 to 30. Without a range the count is
// 0.
std::int64_t numberOfDaysInMonth(const Calendar& calendar, Date date) {
  auto range = rangeOfUnit(calendar, CalendarUnit::Day, date);
  return range ? range->upper - range->lower : 0;
}

std::vector<CalendarCell> dates(const Calendar&, Date date) {
  Date first = firstDate(date);
  Date last = lastDate(date);
  // The last day's number equals the month's length only when read in the Gregorian calendar that
  // lastDate was built in.
  std::int64_t count = Calendar::withIdentifier("gregorian").component(CalendarUnit::Day, last);
  std::vector<CalendarCell> cells;
  cells.reserve(static_cast<std::size_t>(count));
  cells.push_back({first});
  // Wall-clock days are added to the first cell's date, so a clock change within the month leaves
  // the cells at 13:00.
  for (std::int64_t i = 1; i < count; ++i) cells.push_back({afterDay(first, i)});
  return cells;
}

}  // namespace wk
