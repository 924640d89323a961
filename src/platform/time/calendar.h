// Calendars on ICU: reading components of a date and forming a date from components. Forming
// is lenient, so out-of-range values carry into the larger units (day 0 is the last day of the
// month before, minute 75 a quarter past the next hour). A calendar is a plain value; each
// operation borrows the thread's ICU calendar for its settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/date.h"

namespace wk {

enum class CalendarUnit {
  Era,
  Year,
  Month,
  Day,
  Hour,
  Minute,
  Second,
  Weekday,
  WeekdayOrdinal,
  Quarter,
  WeekOfMonth,
  WeekOfYear,
  YearForWeekOfYear,
  Nanosecond,
};

// Absent fields are not given. Month and day count from 1; weekday 1 is Sunday.
struct DateComponents {
  std::optional<TimeZone> timeZone;
  std::optional<std::int64_t> era, year, month, day, hour, minute, second, nanosecond;
  std::optional<std::int64_t> weekday, weekdayOrdinal, quarter, weekOfMonth, weekOfYear,
      yearForWeekOfYear;

  std::optional<std::int64_t>& operator[](CalendarUnit unit);
};

class Calendar {
 public:
  // The user's current calendar: the context's calendar kind with the locale's week rules
  // (first weekday, minimum days in the first week) in the default time zone.
  static Calendar current();
  // A fresh calendar of a kind with default rules: weeks start on Sunday, one day makes a
  // first week; the default time zone.
  static Calendar withIdentifier(std::string identifier);

  const std::string& identifier() const { return identifier_; }
  const TimeZone& timeZone() const { return timeZone_; }
  void setTimeZone(TimeZone zone) { timeZone_ = std::move(zone); }
  int firstWeekday() const { return firstWeekday_; }
  int minimumDaysInFirstWeek() const { return minimumDays_; }

  std::int64_t component(CalendarUnit unit, Date date) const;
  DateComponents components(const std::vector<CalendarUnit>& units, Date date) const;
  // nullopt when the fields do not fit or name no date. Where a day of the month is given it
  // decides the day and the week fields are ignored; missing fields take their first value
  // (year 1, month 1, day 1, midnight). The components' zone, when given, reads the fields.
  std::optional<Date> date(const DateComponents& components) const;

  friend bool operator==(const Calendar&, const Calendar&) = default;

 private:
  Calendar(std::string identifier, TimeZone zone, int firstWeekday, int minimumDays)
      : identifier_(std::move(identifier)),
        timeZone_(std::move(zone)),
        firstWeekday_(firstWeekday),
        minimumDays_(minimumDays) {}

  std::string identifier_;
  TimeZone timeZone_;
  int firstWeekday_ = 1;
  int minimumDays_ = 1;
};

}  // namespace wk
