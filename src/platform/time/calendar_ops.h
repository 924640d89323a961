// Calendar operations the date members need beyond reading and forming components: adding
// units without wrapping, the range of a unit in the next larger one, the start of a day,
// comparing two dates to a unit, weekends and whole-unit differences. Each call builds its own
// ICU calendar from the calendar value; fractions below a millisecond ride along unchanged.
//
// Wall times that a zone skips or repeats are resolved one way throughout: a skipped time is
// read with the offset before the change (so a midnight that does not exist becomes the first
// moment after the gap, 01:00 on such a day), and a time that occurs twice, when clocks go
// back, is the later of the two.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/time/calendar.h"
#include "platform/time/date.h"

namespace wk {

// The date plus value units, larger units carrying; a month or year addition keeps the day
// inside the target month (31 January + 1 month = the last day of February). nullopt when the
// value does not fit the calendar or no date results.
std::optional<Date> dateByAdding(const Calendar& calendar, CalendarUnit unit, std::int64_t value,
                                 Date date);

// False when n units from the date would leave the span ICU calendars compute correctly
// (about 5.7 million years either side of 1970); beyond it their arithmetic wraps.
bool withinCalendarReach(Date date, CalendarUnit unit, double n);

// Allowed values of month in year, day in month, hour in day, minute in hour, second in
// minute and nanosecond in second for the date: lower included, upper excluded.
struct UnitRange {
  std::int64_t lower = 0;
  std::int64_t upper = 0;
  bool contains(std::int64_t v) const { return v >= lower && v < upper; }
};
std::optional<UnitRange> rangeOfUnit(const Calendar& calendar, CalendarUnit unit, Date date);

// The most months a year of the calendar has (12 Gregorian, 13 Hebrew).
std::int64_t numberOfMonths(const Calendar& calendar);

// The first moment of the date's day (not midnight on a day whose midnight is skipped).
std::optional<Date> startOfDay(const Calendar& calendar, Date date);

// True when both dates lie in the same unit: the same year, month, week (by week-based year
// and week of year), day, hour, ...; nanosecond means the same instant.
bool isDate(const Calendar& calendar, Date a, Date b, CalendarUnit granularity);

bool isDateInWeekend(const Calendar& calendar, Date date);

// Whole units from one date to another as the calendar counts them (a part unit does not
// count); nullopt for a unit with no numeric difference (weekday, weekday ordinal).
std::optional<std::int64_t> difference(const Calendar& calendar, CalendarUnit unit, Date from,
                                       Date to);

// The date with one component set in place, the others kept where the calendar can keep
// them; nullopt when the value does not fit or the component does not read back as set.
std::optional<Date> dateBySetting(const Calendar& calendar, CalendarUnit unit, std::int64_t value,
                                  Date date);

// Checked conversion of a number of seconds divided by a unit, truncated toward zero;
// nullopt when it is not finite or does not fit.
std::optional<std::int64_t> truncatedCount(double seconds, double unitSeconds);

}  // namespace wk
