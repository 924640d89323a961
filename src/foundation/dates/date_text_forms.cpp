/*
 * Turns dates into text and text into dates, mostly through formatters that are set up and used
 * within a single call. The helpers at the top prepare three kinds: a bare pattern, a pattern with
 * fixed locale and calendar, and a pair of locale styles. The public functions pick one, override
 * the time zone where they need another, then format or parse.
 */
#include "foundation/dates/date_text_forms.h"

namespace wk {

namespace {

// Sets nothing but the pattern, so locale, calendar and zone keep the formatter's defaults unless
// the caller changes them afterwards.
DateFormatter withPattern(std::string_view pattern) {
  DateFormatter f;
  f.setDateFormat(std::string(pattern));
  return f;
}

// Fixed settings for machine-readable text: the user's locale and calendar would bring their
// own digits and year numbers.
DateFormatter isoFormatter(std::string_view pattern) {
  DateFormatter f = withPattern(pattern);
  f.setLocale("en_US_POSIX");
  f.setCalendar("gregorian");
  return f;
}

DateFormatter styled(DateFormatterStyle date, DateFormatterStyle time) {
  DateFormatter f;
  f.setDateStyle(date);
  f.setTimeStyle(time);
  return f;
}

}  // namespace

std::string iso8601String(Date date) {
  DateFormatter f = isoFormatter("yyyy-MM-dd'T'HH:mm:ss.SSS");
  // The Z added below is plain text, not a pattern field, so the zone must be GMT or the text
  // would name the wrong instant.
  f.setTimeZone(TimeZone::abbreviation("GMT"));
  return f.string(date) + "Z";
}

std::optional<Date> dateFromIso8601String(std::string_view text) {
  // Here Z is a pattern field that consumes the zone in the text, not a quoted literal like the T.
  DateFormatter f = isoFormatter("yyyy-MM-dd'T'HH:mm:ss.SSSZ");
  f.setTimeZone(TimeContext::current().systemTimeZone);
  return f.date(text);
}

std::string string(Date date, std::string_view pattern) {
  return withPattern(pattern).string(date);
}
std::string toString(Date date, std::string_view format) {
  return string(date, format);
}
std::string toStringTimes(Date date, std::string_view format) {
  return string(date, format);
}
std::string ToString(Date date, std::string_view format) {
  return string(date, format);
}

std::string toStringLocal(Date date, std::string_view format) {
  DateFormatter f = withPattern(format);
  f.setTimeZone(TimeContext::current().systemTimeZone);
  return f.string(date);
}

// Locale, calendar and zone are used as the caller set them; only the pattern is replaced.
std::string string(Date date, std::string_view pattern, DateFormatter& formatter) {
  formatter.setDateFormat(std::string(pattern));
  return formatter.string(date);
}

std::string stringFromTZ(Date date, std::string_view abbreviation) {
  DateFormatter f = styled(DateFormatterStyle::Full, DateFormatterStyle::Full);
  f.setTimeZone(TimeZone::abbreviation(abbreviation));
  return f.string(date);
}

std::optional<Date> dateFromString(std::string_view pattern, std::string_view text) {
  return withPattern(pattern).date(text);
}

std::string dateString(Date date, DateFormatterStyle style) {
  return styled(style, DateFormatterStyle::None).string(date);
}

std::string dateTimeString(Date date, DateFormatterStyle style) {
  return styled(style, style).string(date);
}

std::string dayName(Date date, DayNameStyle style) {
  DateFormatter f;
  // The number of letters selects the width: three for the short name, four for the full one, five
  // for the narrow one, so the shortest name needs the longest template.
  switch (style) {
    case DayNameStyle::threeLetters:
      f.setLocalizedDateFormatFromTemplate("EEE");
      break;
    case DayNameStyle::oneLetter:
      f.setLocalizedDateFormatFromTemplate("EEEEE");
      break;
    case DayNameStyle::full:
      f.setLocalizedDateFormatFromTemplate("EEEE");
      break;
  }
  return f.string(date);
}

// to_string adds no leading zeros: 20240229 fills the eight-digit pattern, while 101 arrives as
// three digits.
std::optional<Date> dateFromIntegerLiteral(std::int64_t value) {
  return dateFromString("yyyyMMdd", std::to_string(value));
}

}  // namespace wk
