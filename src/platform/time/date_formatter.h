// Writing and reading dates with Unicode date-format patterns or locale styles, on ICU. A new
// formatter takes the context's locale and calendar and the default time zone. Reading is
// strict: the whole text must match the pattern; fields the pattern lacks take those of
// 2000-01-01 00:00:00 in the formatter's zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/date.h"

namespace wk {

enum class DateFormatterStyle { None = 0, Short = 1, Medium = 2, Long = 3, Full = 4 };

class DateFormatter {
 public:
  DateFormatter();

  const std::string& locale() const { return locale_; }
  void setLocale(std::string locale) { locale_ = std::move(locale); }
  const std::string& calendar() const { return calendar_; }
  void setCalendar(std::string identifier) { calendar_ = std::move(identifier); }
  // nullopt: the default time zone at the moment of use.
  void setTimeZone(std::optional<TimeZone> zone) { timeZone_ = std::move(zone); }
  TimeZone timeZone() const;

  // A style replaces the pattern, a pattern replaces the styles.
  void setDateStyle(DateFormatterStyle style);
  void setTimeStyle(DateFormatterStyle style);
  void setDateFormat(std::string pattern);
  // The locale's best pattern for a skeleton such as "MMM" or "jm".
  void setLocalizedDateFormatFromTemplate(std::string_view skeleton);
  // The pattern in use: the one set, or the one the styles give in the locale.
  std::string dateFormat() const;

  std::string string(Date date) const;
  std::optional<Date> date(std::string_view text) const;

  // Weekday names in weekday order, Sunday first.
  std::vector<std::string> weekdaySymbols() const;
  std::vector<std::string> shortWeekdaySymbols() const;

 private:
  std::string locale_;
  std::string calendar_;
  std::optional<TimeZone> timeZone_;
  DateFormatterStyle dateStyle_ = DateFormatterStyle::None;
  DateFormatterStyle timeStyle_ = DateFormatterStyle::None;
  std::optional<std::string> pattern_;
};

// The locale's word for the day `offset` days from today, -2 to 2 ("yesterday", "today" in
// en); nullopt for another offset or when the locale has no word.
std::optional<std::string> relativeDayWord(int offset, std::string_view locale);

}  // namespace wk
