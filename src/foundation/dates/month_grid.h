// The first and last day of a month or a year, the number of days in a month, and the days of
// a month as cells for a month view. firstDate and lastDate are built in the Gregorian calendar
// from the date's Gregorian year and month (13:00 on the 1st and 23:00 on the last day, so a
// one-hour change of the clocks never moves them to another day); reading the year in the
// user's calendar and building in the Gregorian one would move a Buddhist-calendar user 543
// years. The other bounds use the user's current calendar.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/time/calendar.h"
#include "platform/time/date.h"

namespace wk {

// Of the current month, and of the date's month.
Date firstDate();
Date firstDate(Date date);
Date lastDate();
Date lastDate(Date date);

Date dateAtTheStartOfMonth(Date date);  // the 1st at 00:00:00
Date dateAtTheEndOfMonth(Date date);    // the last day at 00:00:00
Date dateAtTheStartOfYear(Date date);   // 1 January at 00:00:00
Date dateAtTheEndOfYear(Date date);     // 31 December at 23:59:59

// Days in the date's month in the current calendar, and in a given one.
std::int64_t monthDays(Date date);
std::int64_t numberOfDaysInMonth(const Calendar& calendar, Date date);

struct CalendarCell {
  Date date;
};

// One cell per day of the date's month, in day order, each at 13:00:00; no days of the
// neighbouring months.
std::vector<CalendarCell> dates(const Calendar& calendar, Date date);

}  // namespace wk
