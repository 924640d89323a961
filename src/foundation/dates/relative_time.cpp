#include "foundation/dates/relative_time.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/dates/date_members.h"
#include "foundation/localized.h"
#include "platform/time/calendar_ops.h"
#include "platform/time/date_formatter.h"

namespace wk {

namespace {

// The phrase of a count: prefix, text and suffix for a date in the past, "in " and the text
// for one ahead.
std::string relativePhrase(std::string_view text, bool past, std::string_view prefix,
                           std::string_view suffix) {
  if (!past) return "in " + std::string(text);
  return std::string(prefix) + std::string(text) + std::string(suffix);
}
std::string agoPhrase(std::string_view text, bool past) {
  return relativePhrase(text, past, "", " ago");
}
std::string sincePhrase(std::string_view text, bool past) {
  return relativePhrase(text, past, "Since ", "");
}

// The looked-up phrase with its count. A translation is outside input, so it is never used as
// a printf format: the first "%.f" is replaced by the whole count and nothing else is read.
std::string counted(const std::string& phrase, double count) {
  std::string text = localized(phrase);
  if (auto at = text.find("%.f"); at != std::string::npos) {
    text.replace(at, 3, std::to_string(static_cast<std::int64_t>(count)));
  }
  return text;
}

// The locale's word for a day near today ("yesterday"), when it has one.
std::optional<std::string> relativeDayName(Date date) {
  Calendar cal = Calendar::current();
  Date now = Date::now();
  for (std::int64_t offset = -2; offset <= 2; ++offset) {
    auto day = dateByAdding(cal, CalendarUnit::Day, offset, now);
    if (!day || !isDate(cal, date, *day, CalendarUnit::Day)) continue;
    return relativeDayWord(static_cast<int>(offset), TimeContext::current().locale);
  }
  return std::nullopt;
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The medium date, the locale's day word in its place where there is one.
std::string relativeDate(Date date, bool withTime) {
  DateFormatter full;
  full.setDateStyle(DateFormatterStyle::Medium);
  full.setTimeStyle(withTime ? DateFormatterStyle::Short : DateFormatterStyle::None);
  auto name = relativeDayName(date);
  if (!name) return full.string(date);
  if (!withTime) return *name;
  DateFormatter dateOnly;
  dateOnly.setDateStyle(DateFormatterStyle::Medium);
  std::string pattern = full.dateFormat();
  std::string datePart = dateOnly.dateFormat();
  auto at = pattern.find(datePart);
  if (datePart.empty() || at == std::string::npos) return full.string(date);
  pattern.replace(at, datePart.size(), quoted(*name));
  full.setDateFormat(pattern);
  return full.string(date);
}

struct Rounded {
  double seconds, minutes, hours, days;
  bool past;
};

Rounded rounded(Date date) {
  double delta = Date::now().unixSeconds() - date.unixSeconds();
  Rounded r{};
  r.seconds = std::fabs(delta);
  r.past = delta > 0;
  r.minutes = std::round(r.seconds / 60);
  r.hours = std::round(r.minutes / 60);
  r.days = std::round(r.hours / 24);
  return r;
}

using Phrase = std::string (*)(std::string_view, bool);

// "just now", then the count of the first unit under its limit; nullopt beyond the last.
std::optional<std::string> countText(const Rounded& r, Phrase phrase, bool withDays) {
  if (r.seconds < 60) return localized("just now");
  struct Step {
    double count, limit;
    const char *one, *many;
  };
  const Step steps[] = {{r.minutes, 60, "1 min", "%.f min"},
                        {r.hours, 24, "1 hr", "%.f hr"},
                        {r.days, withDays ? 10000.0 : 0.0, "1 day", "%.f days"}};
  for (const auto& step : steps) {
    if (step.count >= step.limit) continue;
    if (step.count == 1) return localized(phrase(step.one, r.past));
    return counted(phrase(step.many, r.past), step.count);
  }
  return std::nullopt;
}

}  // namespace

std::string timeAgoDisplay(Date date) {
  std::int64_t s = secondsAfterDate(Date::now(), date);
  if (s < 60) return std::to_string(s) + " seconds ago";
  if (s < 3600) return std::to_string(s / 60) + " minutes ago";
  if (s < 86400) return std::to_string(s / 3600) + " hours ago";
  if (s < 604800) return std::to_string(s / 86400) + " days ago";
  return std::to_string(s / 604800) + " weeks ago";
}

std::string relativeTimeToString(Date date, bool withTime) {
  if (auto text = countText(rounded(date), agoPhrase, false)) return *text;
  return relativeDate(date, withTime);
}

std::string relativeSinceToString(Date date) {
  if (auto text = countText(rounded(date), sincePhrase, true)) return *text;
  return relativeDate(date, false);
}

}  // namespace wk
