// Weekdays and the days of a date's calendar week in the user's current calendar. The week is
// found by its week-based year and week of year, so a week that spans New Year stays one week
// (Friday 1 January 2021 lies in the week that began on Sunday 27 December 2020 under Sunday
// weeks, Monday 28 December under Monday weeks). Weekday numbers count from Sunday = 1 and wrap
// after seven days from the calendar's first weekday: with Monday weeks, 8 and 1 both name the
// Sunday that closes the week.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/time/date.h"

namespace wk {

enum class Week : std::int64_t {
  sunDay = 0,
  monDay = 1,
  tuesDay = 2,
  wednesDay = 3,
  thursDay = 4,
  friDay = 5,
  saturDay = 6,
};

// nullopt outside 0 to 6.
std::optional<Week> weekFromRawValue(std::int64_t rawValue);

std::int64_t weekDayIndex(Date date);  // 0 is Sunday, 6 Saturday
bool isSunday(Date date);
bool isMonday(Date date);
bool isTuesday(Date date);
bool isWednesday(Date date);
bool isThursday(Date date);
bool isFriday(Date date);
bool isSaturday(Date date);

// The abbreviated weekday name at an index, 0 for Sunday; empty outside 0 to 6.
std::string weekDayShortByIndex(std::int64_t index);
// The full weekday name of the date, as weekDay.
std::string WeekDay(Date date);

// At 00:00:00: the given weekday of the date's week, its first day and its seventh day.
Date dateAtWeekDay(Date date, std::int64_t weekday);
Date dateAtStartOfWeek(Date date);
Date dateAtEndOfWeek(Date date);
// The seventh day at 23:59:59.
Date dateAtEndOfWeekTime(Date date);

}  // namespace wk
