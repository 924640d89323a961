/*
 * Answers weekday questions about a date and finds days within its calendar week. The tests from
 * isSunday to isSaturday compare weekDayIndex with a Week value, while the dateAt functions hand a
 * weekday and a time to one helper that rebuilds the date from its week. The two sides number
 * differently: Week and weekDayIndex start at 0, the helper's weekday at 1.
 */
#include "foundation/dates/weeks.h"

#include "foundation/dates/date_members.h"

namespace wk {

std::optional<Week> weekFromRawValue(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue > 6) return std::nullopt;
  return static_cast<Week>(rawValue);
}

// Wednesday reads 4 in the calendar and gives 3, the value of Week::wednesDay.
std::int64_t weekDayIndex(Date date) {
  return Calendar::current().component(CalendarUnit::Weekday, date) - 1;
}

namespace {

bool falls(Date date, Week day) {
  return weekDayIndex(date) == static_cast<std::int64_t>(day);
}

// Month and day stay unset so that the week fields and weekday alone place the day.
Date inWeek(Date date, std::int64_t weekday, std::int64_t hour, std::int64_t minute,
            std::int64_t second) {
  Calendar cal = Calendar::current();
  DateComponents c;
  c.yearForWeekOfYear = cal.component(CalendarUnit::YearForWeekOfYear, date);
  c.weekOfYear = cal.component(CalendarUnit::WeekOfYear, date);
  c.weekday = weekday;
  c.hour = hour;
  c.minute = minute;
  c.second = second;
  return cal.date(c).value_or(date);
}

}  // namespace

bool isSunday(Date date) {
  return falls(date, Week::sunDay);
}
bool isMonday(Date date) {
  return falls(date, Week::monDay);
}
bool isTuesday(Date date) {
  return falls(date, Week::tuesDay);
}
bool isWednesday(Date date) {
  return falls(date, Week::wednesDay);
}
bool isThursday(Date date) {
  return falls(date, Week::thursDay);
}
bool isFriday(Date date) {
  return falls(date, Week::friDay);
}
bool isSaturday(Date date) {
  return falls(date, Week::saturDay);
}

std::string weekDayShortByIndex(std::int64_t index) {
  auto names = DateFormatter().shortWeekdaySymbols();
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<std::int64_t>(names.size())) return "";
  return names[static_cast<std::size_t>(index)];
}

std::string WeekDay(Date date) {
  return weekDay(date);
}

Date dateAtWeekDay(Date date, std::int64_t weekday) {
  return inWeek(date, weekday, 0, 0, 0);
}
Date dateAtStartOfWeek(Date date) {
  return inWeek(date, Calendar::current().firstWeekday(), 0, 0, 0);
}
// The sum is left unwrapped: Sunday weeks give 1 + 6 = 7, a Saturday, and Monday weeks 2 + 6 = 8,
// the Sunday that ends the week.
Date dateAtEndOfWeek(Date date) {
  return inWeek(date, Calendar::current().firstWeekday() + 6, 0, 0, 0);
}
Date dateAtEndOfWeekTime(Date date) {
  return inWeek(date, Calendar::current().firstWeekday() + 6, 23, 59, 59);
}

}  // namespace wk
