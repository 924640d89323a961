/*
 * Turns dates into text and back through ICU, with styles, templates and explicit patterns all
 * reduced to one pattern string. dateFormat() yields that string, and both string() and date()
 * start from it, so they agree on the layout. ICU objects are costly to build, so patterns,
 * weekday names, writers and readers sit in thread-local caches keyed by the settings they are
 * built from; changing a setting leads to another entry, not a stale one.
 */
#include "platform/time/date_formatter.h"

#include "platform/time/icu_objects.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace wk {

namespace {

std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// The calendar travels as a locale keyword, "en_GB" with "buddhist" becoming
// en_GB@calendar=buddhist, so ICU picks patterns, names and year numbering for that calendar.
icu::Locale icuLocale(const std::string& locale, const std::string& calendar) {
  icu::Locale loc(locale.c_str());
  UErrorCode status = U_ZERO_ERROR;
  loc.setKeywordValue("calendar", calendar.c_str(), status);
  return loc;
}

icu::DateFormat::EStyle icuStyle(DateFormatterStyle s) {
  switch (s) {
    case DateFormatterStyle::Short:
      return icu::DateFormat::kShort;
    case DateFormatterStyle::Medium:
      return icu::DateFormat::kMedium;
    case DateFormatterStyle::Long:
      return icu::DateFormat::kLong;
    case DateFormatterStyle::Full:
      return icu::DateFormat::kFull;
    case DateFormatterStyle::None:
      break;
  }
  return icu::DateFormat::kNone;
}

// Returns a copy the caller owns. adoptTimeZone() deletes what it is given, so passing the cached
// zone itself would leave the cache with a dangling object.
icu::TimeZone* icuZone(const TimeZone& zone) {
  return icu_objects::zone(zone.identifier()).clone();
}

// One digit per style, so a Medium date with a Short time gives "21". This relies on the enum
// values staying between 0 and 9.
std::string styleKey(DateFormatterStyle date, DateFormatterStyle time) {
  return {static_cast<char>('0' + static_cast<int>(date)),
          static_cast<char>('0' + static_cast<int>(time))};
}

}  // namespace

// Locale and calendar are fixed here, so later context changes do not reach this formatter; the
// zone is left unset and looked up at each use.
DateFormatter::DateFormatter() {
  TimeSettings s = TimeContext::current();
  locale_ = s.locale;
  calendar_ = s.calendar;
}

TimeZone DateFormatter::timeZone() const {
  return timeZone_ ? *timeZone_ : TimeContext::current().defaultTimeZone;
}

void DateFormatter::setDateStyle(DateFormatterStyle style) {
  dateStyle_ = style;
  // Only the explicit pattern goes; the time style is kept, so the two styles can be set in either
  // order.
  pattern_.reset();
}

void DateFormatter::setTimeStyle(DateFormatterStyle style) {
  timeStyle_ = style;
  pattern_.reset();
}

void DateFormatter::setDateFormat(std::string pattern) {
  // The styles stay stored and take effect again once a style setter clears the pattern. An empty
  // pattern still counts as set: string() then gives "" and date() nullopt.
  pattern_ = std::move(pattern);
}

void DateFormatter::setLocalizedDateFormatFromTemplate(std::string_view skeleton) {
  thread_local icu_objects::Cache<std::unique_ptr<icu::DateTimePatternGenerator>> generators;
  thread_local icu_objects::Cache<std::optional<std::string>> best;
  // Two levels of cache: the generator depends on locale and calendar alone and serves many
  // skeletons, while the finished pattern also depends on the skeleton.
  const auto& found = best.get(icu_objects::key({locale_, calendar_, skeleton}), [&] {
    std::optional<std::string> pattern;
    auto& gen = generators.get(icu_objects::key({locale_, calendar_}), [&] {
      UErrorCode status = U_ZERO_ERROR;
      std::unique_ptr<icu::DateTimePatternGenerator> made(
          icu::DateTimePatternGenerator::createInstance(icuLocale(locale_, calendar_), status));
      if (U_FAILURE(status)) made.reset();
      return made;
    });
    if (!gen) return pattern;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text =
        gen->getBestPattern(icu::UnicodeString::fromUTF8(std::string(skeleton)), status);
    if (U_SUCCESS(status)) pattern = utf8(text);
    return pattern;
  });
  // The pattern is settled for the locale and calendar of this moment, so a later setLocale() does
  // not recompute it. When ICU finds none, the earlier pattern or styles stay in force.
  if (found) pattern_ = *found;
}

std::string DateFormatter::dateFormat() const {
  if (pattern_) return *pattern_;
  if (dateStyle_ == DateFormatterStyle::None && timeStyle_ == DateFormatterStyle::None) {
    return "";
  }
  thread_local icu_objects::Cache<std::string> patterns;
  return patterns.get(
      icu_objects::key({locale_, calendar_, styleKey(dateStyle_, timeStyle_)}), [&] {
        // The formatter is built only to read its pattern. The zone has no part in that, so it is
        // not in the key.
        std::unique_ptr<icu::DateFormat> f(icu::DateFormat::createDateTimeInstance(
            icuStyle(dateStyle_), icuStyle(timeStyle_), icuLocale(locale_, calendar_)));
        // toPattern() belongs to SimpleDateFormat; the cast also gives null when ICU returned no
        // formatter, and the result is then empty.
        auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.get());
        if (!simple) return std::string();
        icu::UnicodeString pattern;
        simple->toPattern(pattern);
        return utf8(pattern);
      });
}

namespace {

std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern,
                                                  const icu::Locale& locale, const TimeZone& zone) {
  UErrorCode status = U_ZERO_ERROR;
  auto f = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), locale,
                                                   status);
  if (U_FAILURE(status)) return nullptr;
  f->adoptTimeZone(icuZone(zone));
  return f;
}

// A strict formatter and the calendar it reads into, kept per thread.
struct Reader {
  // When the format is null the calendar is null too, so date() tests the format before touching
  // the calendar.
  std::unique_ptr<icu::SimpleDateFormat> format;
  std::unique_ptr<icu::Calendar> calendar;
};

}  // namespace

std::string DateFormatter::string(Date date) const {
  std::string pattern = dateFormat();
  if (pattern.empty()) return "";
  TimeZone zone = timeZone();
  thread_local icu_objects::Cache<std::unique_ptr<icu::SimpleDateFormat>> writers;
  // The cached writer carries its zone, so the zone is resolved first and made part of the key; a
  // new default zone then picks another writer.
  auto& f = writers.get(icu_objects::key({pattern, locale_, calendar_, zone.identifier()}),
                        [&] { return makeFormat(pattern, icuLocale(locale_, calendar_), zone); });
  if (!f) return "";
  icu::UnicodeString out;
  f->format(date.unixSeconds() * 1000.0, out);
  return utf8(out);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
  std::string pattern = dateFormat();
  if (pattern.empty()) return std::nullopt;
  TimeZone zone = timeZone();
  thread_local icu_objects::Cache<Reader> readers;
  Reader& r = readers.get(icu_objects::key({pattern, locale_, calendar_, zone.identifier()}), [&] {
    Reader made;
    made.format = makeFormat(pattern, icuLocale(locale_, calendar_), zone);
    if (!made.format) return made;
    // This must come before the clone below, which copies the strictness. A lenient calendar would
    // roll 31 February into March instead of failing.
    made.format->setLenient(false);
    made.calendar.reset(made.format->getCalendar()->clone());
    made.calendar->adoptTimeZone(icuZone(zone));
    return made;
  });
  if (!r.format) return std::nullopt;
  // Fields the text does not give keep those of 2000-01-01 00:00:00 in the formatter's zone.
  icu::Calendar& cal = *r.calendar;
  UErrorCode status = U_ZERO_ERROR;
  // The calendar is reused between calls, so fields left by the last text must go. With a
  // Gregorian calendar and the pattern "HH:mm", "09:30" then reads as 09:30 on 2000-01-01.
  cal.clear();
  cal.set(2000, UCAL_JANUARY, 1, 0, 0, 0);
  cal.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(std::string(text));
  icu::ParsePosition pos(0);
  r.format->parse(input, cal, pos);
  // The error index is -1 while nothing failed. Trailing text fails as well: "2024-05-01x" under
  // "yyyy-MM-dd" stops at 10 of 11 characters.
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) return std::nullopt;
  // The parse leaves fields in the calendar; turning them into an instant is where a strict
  // calendar reports a value out of range.
  UDate ms = cal.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return Date::fromUnixSeconds(ms / 1000.0);
}

namespace {

std::vector<std::string> weekdays(const std::string& locale, const std::string& calendar,
                                  icu::DateFormatSymbols::DtWidthType width) {
  thread_local icu_objects::Cache<std::vector<std::string>> names;
  // One cache serves both widths, so the width is part of the key.
  return names.get(icu_objects::key({locale, calendar, std::to_string(width)}), [&] {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icuLocale(locale, calendar), status);
    std::vector<std::string> out;
    if (U_FAILURE(status)) return out;
    int32_t count = 0;
    // The array belongs to symbols and goes with it, so the names are copied out as strings. A
    // count of 8 gives seven names.
    const icu::UnicodeString* read =
        symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, width);
    // ICU leaves index 0 empty so that index 1 is Sunday.
    for (int32_t i = 1; i < count; ++i) out.push_back(utf8(read[i]));
    return out;
  });
}

}  // namespace

std::vector<std::string> DateFormatter::weekdaySymbols() const {
  return weekdays(locale_, calendar_, icu::DateFormatSymbols::WIDE);
}

std::vector<std::string> DateFormatter::shortWeekdaySymbols() const {
  return weekdays(locale_, calendar_, icu::DateFormatSymbols::ABBREVIATED);
}

std::optional<std::string> relativeDayWord(int offset, std::string_view locale) {
  static constexpr UDateDirection kDirections[] = {UDAT_DIRECTION_LAST_2, UDAT_DIRECTION_LAST,
                                                   UDAT_DIRECTION_THIS, UDAT_DIRECTION_NEXT,
                                                   UDAT_DIRECTION_NEXT_2};
  // Guards the index below, where offset + 2 runs from 0 to 4; -1 picks entry 1, the "yesterday"
  // direction.
  if (offset < -2 || offset > 2) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  icu::RelativeDateTimeFormatter formatter(icu::Locale(std::string(locale).c_str()), status);
  icu::UnicodeString out;
  // ICU does nothing when status already holds a failure, so the check below also covers a
  // formatter that could not be made.
  formatter.format(kDirections[offset + 2], UDAT_ABSOLUTE_DAY, out, status);
  if (U_FAILURE(status) || out.isEmpty()) return std::nullopt;
  std::string word;
  out.toUTF8String(word);
  return word;
}

}  // namespace wk
