/*
 * Shifts dates by calendar units, measures elapsed time and tests dates against the clock.
 * Calendar work builds a calendar from the date, asks the platform for an optional result and
 * falls back when there is none: to the unchanged date, to the current moment or to false. The
 * elapsed-time functions bypass the calendar and divide plain seconds, so a day there is 86400
 * seconds even when a clock change makes the calendar day longer or shorter.
 */
#include "foundation/dates/date_arithmetic.h"

#include "platform/time/calendar_ops.h"

namespace wk {

Date adding(Date date, CalendarUnit unit, std::int64_t value) {
  return dateByAdding(calendar(date), unit, value, date).value_or(date);
}

void add(Date& date, CalendarUnit unit, std::int64_t value) {
  date = adding(date, unit, value);
}

namespace {

// Unlike adding, a failed shift here yields the current moment, so a caller cannot tell failure
// from a real result.
Date dayAway(Date date, std::int64_t days) {
  auto moved = dateByAdding(calendar(date), CalendarUnit::Day, days, date);
  return moved ? *moved : Date::now();
}

}  // namespace

Date yesterday(Date date) {
  return dayAway(date, -1);
}
Date tomorrow(Date date) {
  return dayAway(date, 1);
}

double secondsSince(Date date, Date other) {
  return date.timeIntervalSince(other);
}
double minutesSince(Date date, Date other) {
  return secondsSince(date, other) / 60;
}
double hoursSince(Date date, Date other) {
  return secondsSince(date, other) / 3600;
}
double daysSince(Date date, Date other) {
  return secondsSince(date, other) / 86400;
}

double unixTimestamp(Date date) {
  return date.unixSeconds();
}

bool isWithin(Date date, std::uint64_t count, CalendarUnit unit, Date other) {
  auto d = difference(calendar(date), unit, date, other);
  if (!d) return false;
  // The magnitude of INT64_MIN does not fit a signed integer.
  std::uint64_t magnitude =
      *d < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(*d) : static_cast<std::uint64_t>(*d);
  // With a difference of -3 the unsigned subtraction wraps to 3, so a count of 3 passes and a
  // count of 2 does not.
  return magnitude <= count;
}

Date random(const DateRange& range) {
  // One generator per thread, seeded on that thread's first call: draws need no lock, and the
  // seeding cost is not paid again.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  return random(range, generator);
}

bool isInFuture(Date date) {
  return date > Date::now();
}
bool isInPast(Date date) {
  return date < Date::now();
}

bool isInCurrent(Date date, CalendarUnit unit) {
  return isDate(calendar(date), date, Date::now(), unit);
}

bool isInToday(Date date) {
  return isInCurrent(date, CalendarUnit::Day);
}

namespace {

// The shift starts from now, not from date, and the same calendar then compares the days.
bool isInDayAwayFromNow(Date date, std::int64_t days) {
  Calendar cal = calendar(date);
  auto other = dateByAdding(cal, CalendarUnit::Day, days, Date::now());
  return other && isDate(cal, date, *other, CalendarUnit::Day);
}

}  // namespace

bool isInYesterday(Date date) {
  return isInDayAwayFromNow(date, -1);
}
bool isInTomorrow(Date date) {
  return isInDayAwayFromNow(date, 1);
}
bool isInWeekend(Date date) {
  return isDateInWeekend(calendar(date), date);
}
bool isWorkday(Date date) {
  return !isInWeekend(date);
}
bool isInCurrentWeek(Date date) {
  return isInCurrent(date, CalendarUnit::WeekOfYear);
}
bool isInCurrentMonth(Date date) {
  return isInCurrent(date, CalendarUnit::Month);
}
bool isInCurrentYear(Date date) {
  return isInCurrent(date, CalendarUnit::Year);
}

}  // namespace wk
