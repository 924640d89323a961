/*
 * Converts between instants and calendar fields by driving ICU calendars kept in a thread-local
 * cache. Reading sets the cached object to an instant and asks it for one field; forming clears
 * it, sets one consistent group of fields and lets ICU resolve them to milliseconds. Months count
 * from 1 here and from 0 in ICU, so both directions shift by one. Later uses on the thread with
 * the same settings get the same object, so code that needs a calendar of its own takes a clone
 * through makeIcuCalendar.
 */
#include "platform/time/calendar.h"

#include "platform/time/icu_objects.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

#include "platform/time/icu_calendar.h"

namespace wk {

// Calendar::components fills its result through this reference, so a unit chosen at run time can
// be written as well as read. The switch has no default: a unit without a case of its own would
// share the nanosecond slot.
std::optional<std::int64_t>& DateComponents::operator[](CalendarUnit unit) {
  switch (unit) {
    case CalendarUnit::Era:
      return era;
    case CalendarUnit::Year:
      return year;
    case CalendarUnit::Month:
      return month;
    case CalendarUnit::Day:
      return day;
    case CalendarUnit::Hour:
      return hour;
    case CalendarUnit::Minute:
      return minute;
    case CalendarUnit::Second:
      return second;
    case CalendarUnit::Weekday:
      return weekday;
    case CalendarUnit::WeekdayOrdinal:
      return weekdayOrdinal;
    case CalendarUnit::Quarter:
      return quarter;
    case CalendarUnit::WeekOfMonth:
      return weekOfMonth;
    case CalendarUnit::WeekOfYear:
      return weekOfYear;
    case CalendarUnit::YearForWeekOfYear:
      return yearForWeekOfYear;
    case CalendarUnit::Nanosecond:
      break;
  }
  return nanosecond;
}

namespace {

// The thread's ICU calendar for these settings; its fields are whatever the last use left,
// so each use sets the time or clears it first. nullptr when ICU cannot build one.
icu::Calendar* icuCalendar(const std::string& identifier, const TimeZone& zone, int firstWeekday,
                           int minimumDays) {
  // The cache owns the object; the pointer handed out is only borrowed. It has to be per thread
  // because callers set fields on the object without a lock. The key holds all four settings, so
  // another zone or week rule picks another entry instead of altering this one.
  thread_local icu_objects::Cache<std::unique_ptr<icu::Calendar>> calendars;
  auto& cal =
      calendars.get(icu_objects::key({identifier, zone.identifier(), std::to_string(firstWeekday),
                                      std::to_string(minimumDays)}),
                    [&]() -> std::unique_ptr<icu::Calendar> {
                      UErrorCode status = U_ZERO_ERROR;
                      icu::Locale locale = icu::Locale::getRoot();
                      locale.setKeywordValue("calendar", identifier.c_str(), status);
                      // ICU calls do nothing when handed a failing status, so an error left by the
                      // keyword must be wiped before createInstance can run.
                      status = U_ZERO_ERROR;
                      // createInstance adopts the zone and later deletes it, so it must get a heap
                      // copy of its own.
                      std::unique_ptr<icu::Calendar> made(icu::Calendar::createInstance(
                          icu_objects::zone(zone.identifier()).clone(), locale, status));
                      if (U_FAILURE(status) || !made) return nullptr;
                      // Lenient resolving lets Calendar::date take month 13 as January of the next
                      // year instead of failing.
                      made->setLenient(true);
                      made->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(firstWeekday));
                      made->setMinimalDaysInFirstWeek(static_cast<uint8_t>(minimumDays));
                      return made;
                    });
  return cal.get();
}

}  // namespace

// The caller owns the clone and may change it without disturbing the cached object. It still
// carries the time the cached one last held, so set a time before reading fields.
std::unique_ptr<icu::Calendar> makeIcuCalendar(const Calendar& calendar, const TimeZone& zone) {
  icu::Calendar* cached = icuCalendar(calendar.identifier(), zone, calendar.firstWeekday(),
                                      calendar.minimumDaysInFirstWeek());
  return std::unique_ptr<icu::Calendar>(cached ? cached->clone() : nullptr);
}

// Quarter and Nanosecond have no ICU field and give nullopt, so callers treat them apart before
// using the result. UCAL_MONTH counts from 0, which is left to the caller to correct.
std::optional<UCalendarDateFields> icuField(CalendarUnit unit) {
  switch (unit) {
    case CalendarUnit::Era:
      return UCAL_ERA;
    case CalendarUnit::Year:
      return UCAL_YEAR;
    case CalendarUnit::Month:
      return UCAL_MONTH;
    case CalendarUnit::Day:
      return UCAL_DATE;
    case CalendarUnit::Hour:
      return UCAL_HOUR_OF_DAY;
    case CalendarUnit::Minute:
      return UCAL_MINUTE;
    case CalendarUnit::Second:
      return UCAL_SECOND;
    case CalendarUnit::Weekday:
      return UCAL_DAY_OF_WEEK;
    case CalendarUnit::WeekdayOrdinal:
      return UCAL_DAY_OF_WEEK_IN_MONTH;
    case CalendarUnit::WeekOfMonth:
      return UCAL_WEEK_OF_MONTH;
    case CalendarUnit::WeekOfYear:
      return UCAL_WEEK_OF_YEAR;
    case CalendarUnit::YearForWeekOfYear:
      return UCAL_YEAR_WOY;
    case CalendarUnit::Quarter:
    case CalendarUnit::Nanosecond:
      break;
  }
  return std::nullopt;
}

// The calendar kind comes from the settings but the week rules from the locale alone, so the ICU
// calendar built here is asked for its two rules and dropped. If ICU cannot build it, both rules
// stay 1, and that result is cached for the locale too.
Calendar Calendar::current() {
  TimeSettings s = TimeContext::current();
  struct WeekRules {
    int first = 1, minimum = 1;
  };
  thread_local icu_objects::Cache<WeekRules> rules;
  const WeekRules& r = rules.get(s.locale, [&] {
    WeekRules read;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> forLocale(
        icu::Calendar::createInstance(icu::Locale(s.locale.c_str()), status));
    if (U_SUCCESS(status) && forLocale) {
      read.first = forLocale->getFirstDayOfWeek(status);
      read.minimum = forLocale->getMinimalDaysInFirstWeek();
    }
    return read;
  });
  return Calendar(s.calendar, s.defaultTimeZone, r.first, r.minimum);
}

Calendar Calendar::withIdentifier(std::string identifier) {
  return Calendar(std::move(identifier), TimeContext::current().defaultTimeZone, 1, 1);
}

// Answers 0 when ICU has no calendar or fails; 0 is also an ordinary value for hours, minutes and
// seconds.
std::int64_t Calendar::component(CalendarUnit unit, Date date) const {
  if (unit == CalendarUnit::Nanosecond) {
    // Zone offsets are whole seconds, so the fraction is the same in every zone.
    double s = date.unixSeconds();
    // Taking the floor keeps the fraction positive before 1970: -0.25 s gives 0.75, so
    // 750,000,000. Rounding can reach a full 1,000,000,000, which the next line caps to stay
    // within the second.
    double ns = std::round((s - std::floor(s)) * 1e9);
    return std::min<std::int64_t>(static_cast<std::int64_t>(ns), 999'999'999);
  }
  icu::Calendar* cal = icuCalendar(identifier_, timeZone_, firstWeekday_, minimumDays_);
  if (!cal) return 0;
  UErrorCode status = U_ZERO_ERROR;
  cal->setTime(date.unixSeconds() * 1000.0, status);
  // October is month 9 in ICU, and 9 / 3 + 1 gives quarter 4.
  if (unit == CalendarUnit::Quarter) return cal->get(UCAL_MONTH, status) / 3 + 1;
  std::int64_t v = cal->get(*icuField(unit), status);
  if (U_FAILURE(status)) return 0;
  return unit == CalendarUnit::Month ? v + 1 : v;
}

// Units not asked for stay absent, and so does the time zone. A unit that ICU fails to read is
// present with the value 0.
DateComponents Calendar::components(const std::vector<CalendarUnit>& units, Date date) const {
  DateComponents out;
  for (CalendarUnit unit : units) out[unit] = component(unit, date);
  return out;
}

std::optional<Date> Calendar::date(const DateComponents& c) const {
  const TimeZone& zone = c.timeZone ? *c.timeZone : timeZone_;
  icu::Calendar* cal = icuCalendar(identifier_, zone, firstWeekday_, minimumDays_);
  if (!cal) return std::nullopt;
  // ICU fields are 32-bit, so larger values are refused before the cast in `set` could cut them.
  // Nanoseconds are checked further down, once reduced to milliseconds.
  for (const auto& v : {c.era, c.year, c.month, c.day, c.hour, c.minute, c.second, c.weekday,
                        c.weekdayOrdinal, c.weekOfMonth, c.weekOfYear, c.yearForWeekOfYear}) {
    if (v && !fitsInt32(*v)) return std::nullopt;
  }
  // Without this, fields left by the previous use of the shared object would mix with the ones set
  // below.
  cal->clear();
  auto set = [&](UCalendarDateFields f, std::int64_t v) { cal->set(f, static_cast<int32_t>(v)); };
  if (c.era) set(UCAL_ERA, *c.era);
  // ICU resolves the day from the group of fields set last, so week fields are never set
  // beside a day of the month: they would move the date.
  if (c.day) {
    set(UCAL_YEAR, c.year.value_or(1));
    set(UCAL_MONTH, c.month.value_or(1) - 1);
    set(UCAL_DATE, *c.day);
  } else if (c.weekOfYear && (c.yearForWeekOfYear || c.year)) {
    set(UCAL_YEAR_WOY, c.yearForWeekOfYear ? *c.yearForWeekOfYear : *c.year);
    set(UCAL_WEEK_OF_YEAR, *c.weekOfYear);
    set(UCAL_DAY_OF_WEEK, c.weekday.value_or(firstWeekday_));
  } else if (c.weekday && (c.weekdayOrdinal || c.weekOfMonth)) {
    set(UCAL_YEAR, c.year.value_or(1));
    set(UCAL_MONTH, c.month.value_or(1) - 1);
    // The ordinal wins when both are given. Weekday 2 with ordinal 3 in March 2025 is the third
    // Monday, the 17th.
    if (c.weekdayOrdinal) {
      set(UCAL_DAY_OF_WEEK_IN_MONTH, *c.weekdayOrdinal);
    } else {
      set(UCAL_WEEK_OF_MONTH, *c.weekOfMonth);
    }
    set(UCAL_DAY_OF_WEEK, *c.weekday);
  } else {
    set(UCAL_YEAR, c.year.value_or(1));
    set(UCAL_MONTH, c.month.value_or(1) - 1);
    set(UCAL_DATE, 1);
  }
  set(UCAL_HOUR_OF_DAY, c.hour.value_or(0));
  set(UCAL_MINUTE, c.minute.value_or(0));
  set(UCAL_SECOND, c.second.value_or(0));
  double fraction = 0;
  // The division rounds down for negative values too, so the remainder is never negative: -1 ns
  // becomes -1 ms plus 999,999 ns.
  if (c.nanosecond) {
    // ICU holds whole milliseconds; the rest is added to the instant afterwards.
    std::int64_t ms =
        *c.nanosecond >= 0 ? *c.nanosecond / 1'000'000 : -((-*c.nanosecond + 999'999) / 1'000'000);
    if (!fitsInt32(ms)) return std::nullopt;
    set(UCAL_MILLISECOND, ms);
    fraction = static_cast<double>(*c.nanosecond - ms * 1'000'000) / 1e9;
  }
  UErrorCode status = U_ZERO_ERROR;
  // The setters report no errors; the fields are resolved here, so this is where a bad combination
  // shows.
  UDate ms = cal->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return Date::fromUnixSeconds(ms / 1000.0 + fraction);
}

}  // namespace wk
