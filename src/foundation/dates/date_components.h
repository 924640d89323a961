// Reading one calendar component of a date and writing it back. A write moves the date by the
// difference between the new and the current value, so the other components stay where the
// calendar can keep them; a value outside the unit's range (month 13, day 31 in April, hour 24)
// leaves the date unchanged and does not carry. A month or year write keeps the day inside the
// target month (31 January with month 2 is 28 or 29 February). All in the working calendar.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/dates/date_members.h"

namespace wk {

std::int64_t era(Date date);
std::int64_t year(Date date);
// 1 to 4; a thirteenth month belongs to the fourth quarter.
std::int64_t quarter(Date date);
std::int64_t month(Date date);
std::int64_t weekOfYear(Date date);
std::int64_t weekOfMonth(Date date);
std::int64_t weekday(Date date);  // 1 is Sunday in the Gregorian calendar
// day(Date) is with the members the system calls.
std::int64_t hour(Date date);
std::int64_t minute(Date date);
std::int64_t second(Date date);
std::int64_t nanosecond(Date date);
std::int64_t millisecond(Date date);  // truncated, never rounded up to the next second

// Writes that follow the acceptance rule above; year accepts any value above 0.
void setYear(Date& date, std::int64_t value);
void setMonth(Date& date, std::int64_t value);
void setDay(Date& date, std::int64_t value);
void setHour(Date& date, std::int64_t value);
void setMinute(Date& date, std::int64_t value);
void setSecond(Date& date, std::int64_t value);
void setNanosecond(Date& date, std::int64_t value);
// Sets the fraction of the second; value x 1,000,000 must be a nanosecond of the second.
void setMillisecond(Date& date, std::int64_t value);

// The date with one component changed by the rule of the writes above, or nullopt where a
// write would leave the date unchanged. Other units are set in place when the calendar can
// give them that value.
std::optional<Date> changing(Date date, CalendarUnit unit, std::int64_t value);

}  // namespace wk
