/*
 * Implements the general date helpers: bounds tests, texts, building a date from components, and
 * day boundaries. Two calendars are in use: day and the defaults of makeDate read the fresh one
 * that calendar returns, while day boundaries, same-day tests and weekday names use
 * Calendar::current(). Setting a time splits a date into components, replaces the clock fields and
 * has the same calendar put it together again. Formatters are local to each call, so no setting
 * carries over to the next.
 */
#include "foundation/dates/date_members.h"

#include <vector>

namespace wk {

Calendar calendar(Date) {
  return Calendar::withIdentifier(TimeContext::current().calendar);
}

bool isBetween(Date date, Date first, Date second, bool includeBounds) {
  // Both comparisons have the same sign when the date lies between the bounds, whichever bound
  // comes first, so the product is positive. Outside, the signs differ and it is negative; on a
  // bound one factor is 0, which is why includeBounds admits zero.
  int product = compare(first, date) * compare(date, second);
  return includeBounds ? product >= 0 : product > 0;
}

std::string timeString(Date date, DateFormatterStyle style) {
  DateFormatter f;
  f.setTimeStyle(style);
  f.setDateStyle(DateFormatterStyle::None);
  return f.string(date);
}

std::int64_t day(Date date) {
  return calendar(date).component(CalendarUnit::Day, date);
}

std::string monthName(Date date, MonthNameStyle style) {
  DateFormatter f;
  // The number of M letters selects the width of the name, and a template lets the locale choose
  // the matching form.
  switch (style) {
    case MonthNameStyle::threeLetters:
      f.setLocalizedDateFormatFromTemplate("MMM");
      break;
    case MonthNameStyle::oneLetter:
      f.setLocalizedDateFormatFromTemplate("MMMMM");
      break;
    case MonthNameStyle::full:
      f.setLocalizedDateFormatFromTemplate("MMMM");
      break;
  }
  return f.string(date);
}

std::optional<Date> makeDate(const DateInit& init) {
  // One reading of the clock serves every component left out.
  const Date now = Date::now();
  const Calendar working = calendar(now);
  // The calendar is read only for a component left out. One passed as absent stays empty in the
  // components, which differs from zero.
  auto field = [&](const DateArgument<std::int64_t>& arg, CalendarUnit unit) {
    return arg.resolve(arg.isLeftOut() ? std::optional(working.component(unit, now))
                                       : std::nullopt);
  };
  auto cal = init.calendar.resolve(init.calendar.isLeftOut() ? std::optional(Calendar::current())
                                                             : std::nullopt);
  // An absent calendar ends the call, whereas an absent time zone merely leaves that field empty.
  if (!cal) return std::nullopt;
  DateComponents c;
  c.timeZone = init.timeZone.resolve(init.timeZone.isLeftOut()
                                         ? std::optional(TimeContext::current().defaultTimeZone)
                                         : std::nullopt);
  c.era = field(init.era, CalendarUnit::Era);
  c.year = field(init.year, CalendarUnit::Year);
  c.month = field(init.month, CalendarUnit::Month);
  c.day = field(init.day, CalendarUnit::Day);
  c.hour = field(init.hour, CalendarUnit::Hour);
  c.minute = field(init.minute, CalendarUnit::Minute);
  c.second = field(init.second, CalendarUnit::Second);
  c.nanosecond = field(init.nanosecond, CalendarUnit::Nanosecond);
  return cal->date(c);
}

namespace {

// Nanosecond is not in this set, so a date rebuilt from it loses its fraction of a second; adding
// it would change what the day boundaries return.
const std::vector<CalendarUnit>& fullComponentSet() {
  static const std::vector<CalendarUnit> units{
      CalendarUnit::Year,       CalendarUnit::Month,   CalendarUnit::Day,
      CalendarUnit::WeekOfYear, CalendarUnit::Hour,    CalendarUnit::Minute,
      CalendarUnit::Second,     CalendarUnit::Weekday, CalendarUnit::WeekdayOrdinal};
  return units;
}

Date dateSettingTime(Date date, std::int64_t hour, std::int64_t minute, std::int64_t second) {
  Calendar cal = Calendar::current();
  DateComponents c = cal.components(fullComponentSet(), date);
  c.hour = hour;
  c.minute = minute;
  c.second = second;
  return cal.date(c).value_or(date);
}

std::string weekdaySymbol(Date date, bool abbreviated) {
  auto weekday = Calendar::current().component(CalendarUnit::Weekday, date);
  DateFormatter f;
  auto names = abbreviated ? f.shortWeekdaySymbols() : f.weekdaySymbols();
  // Weekdays count from 1 and the names from 0, so weekday 1 reads names[0]. A number without a
  // name, or an empty list, gives an empty text.
  if (weekday < 1 || weekday > static_cast<std::int64_t>(names.size())) return "";
  return names[static_cast<std::size_t>(weekday - 1)];
}

}  // namespace

Date dateAtStartOfDay(Date date) {
  return dateSettingTime(date, 0, 0, 0);
}
Date dateAtEndOfDay(Date date) {
  return dateSettingTime(date, 23, 59, 59);
}
Date setTimeOfDate(Date date, std::int64_t hour, std::int64_t minute, std::int64_t second) {
  return dateSettingTime(date, hour, minute, second);
}
Date zero(Date date) {
  return dateAtStartOfDay(date);
}
Date today() {
  return Date::now();
}
bool isInPastZero(Date date) {
  // The comparison is strict: 23:59:59 yesterday passes, 00:00:00 today does not.
  return date < dateAtStartOfDay(Date::now());
}

bool isEqualToDateIgnoringTime(Date date, Date other) {
  Calendar cal = Calendar::current();
  DateComponents a = cal.components(fullComponentSet(), date);
  DateComponents b = cal.components(fullComponentSet(), other);
  // Comparing the day alone would match 5 March with 5 April, so year and month must agree too.
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string weekDay(Date date) {
  return weekdaySymbol(date, false);
}
std::string weekDayShort(Date date) {
  return weekdaySymbol(date, true);
}

std::string string(Date date, std::string_view with, std::string_view tz) {
  DateFormatter f;
  f.setDateFormat(std::string(with));
  f.setTimeZone(TimeZone::abbreviation(tz));
  return f.string(date);
}

}  // namespace wk
