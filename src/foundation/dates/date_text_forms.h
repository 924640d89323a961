// Dates as text and back: the ISO 8601 form with milliseconds, a caller's pattern in the
// default, local or an abbreviated zone, the locale's date and date-and-time styles, weekday
// names, the eight-digit year-month-day number. Each call makes its own formatter with the
// user's locale and calendar and the default time zone unless said otherwise; reading is
// strict, so a text or number that names no real day (20230229) gives no date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/dates/date_members.h"

namespace wk {

// UTC, Gregorian, Latin digits and exactly three fraction digits, whatever the user's
// settings: "2001-01-01T00:00:00.000Z".
std::string iso8601String(Date date);
// Reads "yyyy-MM-dd'T'HH:mm:ss.SSS" followed by a zone ("Z", "+0200"); a text without a zone
// or that does not follow the pattern gives no date.
std::optional<Date> dateFromIso8601String(std::string_view text);

// The date written with a pattern in the default time zone. The same text as toString,
// toStringTimes and ToString.
std::string string(Date date, std::string_view pattern);
std::string toString(Date date, std::string_view format);
std::string toStringTimes(Date date, std::string_view format);
std::string ToString(Date date, std::string_view format);
// The same in the system's own time zone rather than the program's default one.
std::string toStringLocal(Date date, std::string_view format);
// Sets the pattern on the caller's formatter, which keeps it, and writes the date with it.
std::string string(Date date, std::string_view pattern, DateFormatter& formatter);
// Full date and full time in the zone named by an abbreviation; the default time zone for one
// the table does not know.
std::string stringFromTZ(Date date, std::string_view abbreviation);
// The text read with a pattern in the default time zone; nullopt when it does not match.
std::optional<Date> dateFromString(std::string_view pattern, std::string_view text);

// The date alone, and date and time, in one of the locale's styles (None gives "").
std::string dateString(Date date, DateFormatterStyle style);
std::string dateTimeString(Date date, DateFormatterStyle style);

enum class DayNameStyle { threeLetters, oneLetter, full };
std::string dayName(Date date, DayNameStyle style);

// The start of the day that a number such as 20240229 names in the default time zone; nullopt
// when its digits name no day.
std::optional<Date> dateFromIntegerLiteral(std::int64_t value);

}  // namespace wk
