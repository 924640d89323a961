// The ICU side of `Calendar`, for code that needs ICU calendar operations beyond reading and
// forming components: the lenient ICU calendar a calendar value stands for, and the ICU field
// of each unit. Quarter and nanosecond have no ICU field.
#pragma once

#include <unicode/calendar.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/time/calendar.h"

namespace wk {

// A lenient ICU calendar of the calendar's kind and week rules, reading fields in the zone
// given; null when ICU cannot make one.
std::unique_ptr<icu::Calendar> makeIcuCalendar(const Calendar& calendar, const TimeZone& zone);

std::optional<UCalendarDateFields> icuField(CalendarUnit unit);

// ICU fields hold 32-bit values.
inline bool fitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace wk
