// Calendar shifts and interval counts. A shift adds n to one wall-clock component of the date
// in the default time zone and rebuilds the date in the Gregorian calendar, carrying what runs
// over into the larger units: 31 January + 1 month is February 31, which is 3 March (unlike
// adding, which keeps the day inside the month). The result has no fraction of a second. A
// shift whose component would leave the range of the calendar (or of a 64-bit integer) gives
// the date unchanged. Interval counts are elapsed seconds over the unit, truncated toward
// zero; a day is 86,400 seconds, not a calendar day. The components are read in the Gregorian
// calendar too, whatever the user's: read in a Buddhist calendar and rebuilt in the Gregorian
// one, every shifted date would move 543 years.
#pragma once

#include <cstdint>

#include "platform/time/date.h"

namespace wk {

Date beforeYear(Date date, std::int64_t n);
Date afterYear(Date date, std::int64_t n);
Date beforeMonth(Date date, std::int64_t n);
Date afterMonth(Date date, std::int64_t n);
Date beforeDay(Date date, std::int64_t n);
Date afterDay(Date date, std::int64_t n);
Date beforeHour(Date date, std::int64_t n);
Date afterHour(Date date, std::int64_t n);
Date beforeMinute(Date date, std::int64_t n);
// n minutes later on the wall clock, whole seconds only: the fraction of a second is dropped.
Date afterMinute(Date date, std::int64_t n);
Date beforeSecond(Date date, std::int64_t n);
Date afterSecond(Date date, std::int64_t n);

// "After" counts date minus other, "before" other minus date. A count beyond the range of a
// 64-bit integer is clamped to it.
std::int64_t secondsAfterDate(Date date, Date other);
std::int64_t secondsBeforeDate(Date date, Date other);
// Whole minutes by which date is later than other, truncated toward zero.
std::int64_t minutesAfterDate(Date date, Date other);
std::int64_t minutesBeforeDate(Date date, Date other);
std::int64_t hoursAfterDate(Date date, Date other);
std::int64_t hoursBeforeDate(Date date, Date other);
std::int64_t daysAfterDate(Date date, Date other);
std::int64_t daysBeforeDate(Date date, Date other);

}  // namespace wk
