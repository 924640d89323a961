// The first and last moment of the calendar unit that holds a date, and the date rounded to
// five, ten, fifteen, thirty or sixty minutes. Only the minute decides a rounding: seconds and
// the fraction are dropped, not weighed, and a remainder of exactly half goes down for ten
// minutes but up for half an hour. A rounding up past the hour carries into the next hour,
// day and year. All in the working calendar.
#pragma once

#include <optional>

#include "foundation/dates/date_members.h"

namespace wk {

// For year, month, day, hour, minute, second and the weeks (weekOfMonth and weekOfYear both
// mean the calendar week); nullopt for any other unit.
std::optional<Date> beginning(Date date, CalendarUnit unit);
// The last whole second of the unit: the start of the next one minus one second.
std::optional<Date> end(Date date, CalendarUnit unit);

Date nearestFiveMinutes(Date date);
Date nearestTenMinutes(Date date);
Date nearestQuarterHour(Date date);
Date nearestHalfHour(Date date);
Date nearestHour(Date date);

}  // namespace wk
