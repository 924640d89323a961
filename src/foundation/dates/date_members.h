// Date members the rest of the system calls: bounds tests, time and month texts, the day of the
// month, the date from components, day boundaries and day tests, weekday names and formatting
// in a zone named by its abbreviation (minute arithmetic comes with date_shifts.h). Each call
// builds its calendar and formatter from the time context as it is at that moment; nothing is kept
// between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/dates/date_shifts.h"
#include "platform/time/calendar.h"
#include "platform/time/date.h"
#include "platform/time/date_formatter.h"

namespace wk {

// The working calendar: a fresh calendar of the current calendar's kind with default rules.
Calendar calendar(Date date);

// True when the date lies strictly between the bounds (in either order); with includeBounds
// also when it equals one of them.
bool isBetween(Date date, Date first, Date second, bool includeBounds = false);

// The time of day alone, in the locale's style.
std::string timeString(Date date, DateFormatterStyle style = DateFormatterStyle::Medium);

// Day of the month in the working calendar.
std::int64_t day(Date date);

enum class MonthNameStyle { threeLetters, oneLetter, full };
std::string monthName(Date date, MonthNameStyle style);

// One argument of makeDate: left out (the default), explicitly absent, or a value.
struct AbsentArgument {};
inline constexpr AbsentArgument absent{};

template <typename T>
class DateArgument {
 public:
  DateArgument() = default;
  DateArgument(AbsentArgument) : state_(State::Absent) {}
  DateArgument(T value) : state_(State::Given), value_(std::move(value)) {}
  template <typename U>
  requires std::is_integral_v<U> && std::is_same_v<T, std::int64_t> DateArgument(U value)
      : state_(State::Given), value_(static_cast<T>(value)) {}

  bool isLeftOut() const { return state_ == State::LeftOut; }
  // The value given, or nullopt when passed as absent; fallback when left out.
  std::optional<T> resolve(const std::optional<T>& fallback) const {
    if (state_ == State::LeftOut) return fallback;
    if (state_ == State::Absent) return std::nullopt;
    return value_;
  }

 private:
  enum class State { LeftOut, Absent, Given };
  State state_ = State::LeftOut;
  std::optional<T> value_;
};

struct DateInit {
  DateArgument<Calendar> calendar;  // left out: the current calendar
  DateArgument<TimeZone> timeZone;  // left out: the default time zone
  // Left out: that component of the current moment.
  DateArgument<std::int64_t> era, year, month, day, hour, minute, second, nanosecond;
};

// The date of the given components in the given calendar; nullopt without a calendar or when
// the calendar forms no date. With everything left out: the current moment.
std::optional<Date> makeDate(const DateInit& init = {});

// The same calendar day at 00:00:00 and at 23:59:59 (no fraction of a second).
Date dateAtStartOfDay(Date date);
Date dateAtEndOfDay(Date date);
// The same day at the given time; values out of range carry (hour 25 is 01:00 the next day).
// The date unchanged when no date results.
Date setTimeOfDate(Date date, std::int64_t hour, std::int64_t minute, std::int64_t second);
// dateAtStartOfDay, the present moment, and whether the date lies before today began.
Date zero(Date date);
Date today();
bool isInPastZero(Date date);
// Both dates on the same calendar day of the current calendar.
bool isEqualToDateIgnoringTime(Date date, Date other);

// Full and abbreviated weekday names in the user's locale.
std::string weekDay(Date date);
std::string weekDayShort(Date date);

// The date written with a pattern in the zone named by an abbreviation ("BST", "CEST"); an
// abbreviation the table does not know means the default time zone.
std::string string(Date date, std::string_view with, std::string_view tz);

}  // namespace wk
