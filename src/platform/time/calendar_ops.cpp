/*
 * Does calendar arithmetic on dates: adding, setting, comparing, measuring and finding the range
 * of a unit. The operations that need ICU build an Icu, a private clone of the thread's calendar
 * set to the date, then read or change its fields and, where a date is wanted, turn it back into
 * one. Because it is a clone, it can be altered freely, and two can be held at once for the same
 * calendar, as isDate does. Failure gives nullopt where the return type has room for it, otherwise
 * false or a fallback count.
 */
#include "platform/time/calendar_ops.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/time/icu_calendar.h"

namespace wk {

namespace {

// An ICU calendar set to a date, and the part of the date below a millisecond that ICU does
// not hold.
struct Icu {
  std::unique_ptr<icu::Calendar> cal;
  double fraction = 0;

  // A failure to build or set the calendar leaves `cal` null, so test the object before calling
  // get or date, which dereference it unchecked.
  Icu(const Calendar& calendar, Date date) : cal(makeIcuCalendar(calendar, calendar.timeZone())) {
    if (!cal) return;
    UErrorCode status = U_ZERO_ERROR;
    // Rounding down keeps the fraction at or above zero before 1970 as well. For 1.2345 s, ICU
    // gets 1234 ms and about 0.0005 s is kept aside.
    double ms = std::floor(date.unixSeconds() * 1000.0);
    fraction = date.unixSeconds() - ms / 1000.0;
    cal->setTime(ms, status);
    if (U_FAILURE(status)) cal.reset();
  }

  explicit operator bool() const { return cal != nullptr; }

  int32_t get(UCalendarDateFields field) const {
    UErrorCode status = U_ZERO_ERROR;
    return cal->get(field, status);
  }

  // Adds the kept fraction back, so a change of fields does not lose the part below a millisecond.
  std::optional<Date> date() const {
    UErrorCode status = U_ZERO_ERROR;
    UDate ms = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date::fromUnixSeconds(ms / 1000.0 + fraction);
  }
};

}  // namespace

// Cuts towards zero, so -90 seconds in units of 60 count as -1. The range test must come before
// the cast, since casting a double that does not fit is undefined; it also catches a zero unit,
// whose quotient is not finite.
std::optional<std::int64_t> truncatedCount(double seconds, double unitSeconds) {
  double v = std::trunc(seconds / unitSeconds);
  // 2^63 is exact as a double; anything at or beyond it does not fit.
  if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(v);
}

// Estimates where adding n units would land, so that ICU is not asked to go past its range.
// Average lengths are enough because the limit leaves a margin. An era has no length here, so for
// it only the starting date is tested.
bool withinCalendarReach(Date date, CalendarUnit unit, double n) {
  double nominal = 0;  // average seconds of the unit
  switch (unit) {
    case CalendarUnit::Era:
      break;
    case CalendarUnit::Year:
    case CalendarUnit::YearForWeekOfYear:
      nominal = 31'556'952;
      break;
    case CalendarUnit::Quarter:
      nominal = 7'889'238;
      break;
    case CalendarUnit::Month:
      nominal = 2'629'746;
      break;
    case CalendarUnit::WeekOfMonth:
    case CalendarUnit::WeekOfYear:
    case CalendarUnit::WeekdayOrdinal:
      nominal = 604'800;
      break;
    case CalendarUnit::Day:
    case CalendarUnit::Weekday:
      nominal = 86'400;
      break;
    case CalendarUnit::Hour:
      nominal = 3'600;
      break;
    case CalendarUnit::Minute:
      nominal = 60;
      break;
    case CalendarUnit::Second:
      nominal = 1;
      break;
    case CalendarUnit::Nanosecond:
      nominal = 1e-9;
      break;
  }
  constexpr double kReach = 1.8e14;  // seconds; ICU's own limit is near 1.84e14
  // 10,000,000 years come to about 3.16e14 seconds and are refused, while 1,000,000 years pass. A
  // NaN compares false and is refused too.
  return std::fabs(date.unixSeconds() + n * nominal) < kReach;
}

std::optional<Date> dateByAdding(const Calendar& calendar, CalendarUnit unit, std::int64_t value,
                                 Date date) {
  if (unit == CalendarUnit::Nanosecond) {
    return date.addingTimeInterval(static_cast<double>(value) / 1e9);
  }
  if (!withinCalendarReach(date, unit, static_cast<double>(value))) return std::nullopt;
  // ICU has no quarter field, so 2 quarters are added as 6 months.
  if (unit == CalendarUnit::Quarter) {
    if (__builtin_mul_overflow(value, 3, &value)) return std::nullopt;
    unit = CalendarUnit::Month;
  }
  auto f = icuField(unit);
  if (!f || !fitsInt32(value)) return std::nullopt;
  Icu icu(calendar, date);
  if (!icu) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  icu.cal->add(*f, static_cast<int32_t>(value), status);
  if (U_FAILURE(status)) return std::nullopt;
  return icu.date();
}

// The upper bound is exclusive. The limits are those in force at the date, so days in a 28-day
// February give 1 to 29.
std::optional<UnitRange> rangeOfUnit(const Calendar& calendar, CalendarUnit unit, Date date) {
  if (unit == CalendarUnit::Nanosecond) return UnitRange{0, 1'000'000'000};
  switch (unit) {
    case CalendarUnit::Month:
    case CalendarUnit::Day:
    case CalendarUnit::Hour:
    case CalendarUnit::Minute:
    case CalendarUnit::Second:
      break;
    default:
      return std::nullopt;
  }
  Icu icu(calendar, date);
  if (!icu) return std::nullopt;
  UCalendarDateFields f = *icuField(unit);
  UErrorCode status = U_ZERO_ERROR;
  std::int64_t lower = icu.cal->getActualMinimum(f, status);
  std::int64_t upper = icu.cal->getActualMaximum(f, status) + 1;
  if (U_FAILURE(status)) return std::nullopt;
  // In a twelve-month year ICU reports 0 and 11; with the exclusive bound that is 0 to 12, and
  // this shift makes it 1 to 13.
  if (unit == CalendarUnit::Month) ++lower, ++upper;  // months count from 1
  return UnitRange{lower, upper};
}

// Takes the largest month number the calendar can have, not that of a given year, so calendars
// with leap months may report more than some years hold. Falls back to 12 without an ICU calendar.
std::int64_t numberOfMonths(const Calendar& calendar) {
  Icu icu(calendar, Date{});
  return icu ? icu.cal->getMaximum(UCAL_MONTH) + 1 : 12;
}

std::optional<Date> startOfDay(const Calendar& calendar, Date date) {
  Icu icu(calendar, date);
  if (!icu) return std::nullopt;
  // date() would otherwise add the fraction back, leaving the result slightly after the start of
  // the day.
  icu.fraction = 0;
  icu.cal->set(UCAL_HOUR_OF_DAY, 0);
  icu.cal->set(UCAL_MINUTE, 0);
  icu.cal->set(UCAL_SECOND, 0);
  icu.cal->set(UCAL_MILLISECOND, 0);
  return icu.date();
}

// Two dates match when each field from the era down to the granularity is equal; comparing the
// unit alone would match March of different years.
bool isDate(const Calendar& calendar, Date a, Date b, CalendarUnit granularity) {
  using enum CalendarUnit;
  if (granularity == Nanosecond) return a == b;
  std::vector<UCalendarDateFields> fields;
  switch (granularity) {
    case YearForWeekOfYear:
    case WeekOfYear:
    case WeekOfMonth:
      // Weeks go with the week-based year, not the calendar year: with weeks starting on Monday,
      // 30 December 2024 and 1 January 2025 share week 1 of 2025.
      fields = {UCAL_ERA, UCAL_YEAR_WOY};
      if (granularity != YearForWeekOfYear) fields.push_back(UCAL_WEEK_OF_YEAR);
      break;
    case Era:
      fields = {UCAL_ERA};
      break;
    default:
      // Each unit from the year down adds its field to those of the larger units.
      fields = {UCAL_ERA, UCAL_YEAR};
      if (granularity == Year || granularity == Quarter) break;
      // In calendars with leap months, two months in a year can share a number, and only the flag
      // tells them apart.
      fields.insert(fields.end(), {UCAL_MONTH, UCAL_IS_LEAP_MONTH});
      if (granularity == Month) break;
      fields.push_back(UCAL_DATE);
      if (granularity == Day || granularity == Weekday || granularity == WeekdayOrdinal) break;
      // The offset tells apart the two runs of an hour that occurs twice.
      fields.insert(fields.end(), {UCAL_DST_OFFSET, UCAL_HOUR_OF_DAY});
      if (granularity == Hour) break;
      fields.push_back(UCAL_MINUTE);
      if (granularity == Minute) break;
      fields.push_back(UCAL_SECOND);
      break;
  }
  Icu x(calendar, a), y(calendar, b);
  if (!x || !y) return false;
  for (auto f : fields) {
    if (x.get(f) != y.get(f)) return false;
  }
  // Quarters have no field to list above, so they are compared by month number once era and year
  // agree.
  if (granularity == Quarter) return x.get(UCAL_MONTH) / 3 == y.get(UCAL_MONTH) / 3;
  return true;
}

bool isDateInWeekend(const Calendar& calendar, Date date) {
  Icu icu(calendar, date);
  if (!icu) return false;
  return icu.cal->isWeekend();
}

std::optional<std::int64_t> difference(const Calendar& calendar, CalendarUnit unit, Date from,
                                       Date to) {
  if (unit == CalendarUnit::Nanosecond) return truncatedCount(to.timeIntervalSince(from), 1e-9);
  bool quarter = unit == CalendarUnit::Quarter;
  auto f = quarter ? std::optional(UCAL_MONTH) : icuField(unit);
  if (!f || unit == CalendarUnit::Weekday || unit == CalendarUnit::WeekdayOrdinal) {
    return std::nullopt;
  }
  // Both week units then count whole weeks between the dates, across month ends.
  if (unit == CalendarUnit::WeekOfMonth) f = UCAL_WEEK_OF_YEAR;
  Icu icu(calendar, from);
  if (!icu) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // Counts whole units only: 31 January to 1 March is 1 month. The call also moves the calendar
  // towards `to`, so the object no longer stands at `from` afterwards.
  std::int64_t d = icu.cal->fieldDifference(std::floor(to.unixSeconds() * 1000.0), *f, status);
  if (U_FAILURE(status)) return std::nullopt;
  // Division drops a partial quarter in either direction: 7 months give 2, -7 give -2.
  return quarter ? d / 3 : d;
}

// Sets one field and keeps the result only if that field reads back as asked. Setting February on
// 31 January carries into March, so the month differs and the answer is nullopt.
std::optional<Date> dateBySetting(const Calendar& calendar, CalendarUnit unit, std::int64_t value,
                                  Date date) {
  if (unit == CalendarUnit::Nanosecond) {
    if (value < 0 || value >= 1'000'000'000) return std::nullopt;
    double whole = std::floor(date.unixSeconds());
    return Date::fromUnixSeconds(whole + static_cast<double>(value) / 1e9);
  }
  bool quarter = unit == CalendarUnit::Quarter;
  auto f = quarter ? std::optional(UCAL_MONTH) : icuField(unit);
  if (!f || !fitsInt32(value)) return std::nullopt;
  Icu icu(calendar, date);
  if (!icu) return std::nullopt;
  std::int64_t v = value;
  // For quarter 4 asked of a date in May (ICU month 4), this gives 3 * 3 + 4 % 3 = 10, which is
  // November.
  if (quarter) {
    // The same month of the quarter asked for.
    v = (value - 1) * 3 + icu.get(UCAL_MONTH) % 3;
  } else if (unit == CalendarUnit::Month) {
    v = value - 1;
  }
  if (!fitsInt32(v)) return std::nullopt;
  icu.cal->set(*f, static_cast<int32_t>(v));
  auto result = icu.date();
  if (!result) return std::nullopt;
  // The check uses a fresh calendar set from the resulting instant, so it reads the fields ICU
  // derives from that instant and not the value just set.
  Icu check(calendar, *result);
  std::int64_t read = check.get(*f);
  if (read != v) return std::nullopt;
  return result;
}

}  // namespace wk
