/*
 * Turns provider texts into model values and puts finished rows into a controller. ProviderTimes
 * tries a hand-written reader first and, when that declines, passes the same text to a strict
 * formatter, so a nullopt from the quick road means "not read here" rather than "invalid". The
 * quick road checks its own result by comparing the wall time asked for with the one the calendar
 * returns.
 */
#include "weatherdata/convert/convert_support.h"

#include <charconv>
#include <memory>

#include "platform/json/json.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk::convert {

std::string describe(const Value& value) {
  if (const std::string* s = value.asString()) return *s;
  if (const bool* b = value.asBool()) return *b ? "1" : "0";
  if (const std::int64_t* i = value.asInteger()) return std::to_string(*i);
  if (const std::uint64_t* u = value.asUnsigned()) return std::to_string(*u);
  if (const double* d = value.asDouble()) {
    char buffer[64];
    // The shortest form of a double needs at most 24 characters, so 64 suffice. to_chars writes no
    // terminating zero, hence the string built from the two ends; 14.0 becomes "14".
    auto end = std::to_chars(buffer, buffer + sizeof buffer, *d).ptr;
    return std::string(buffer, end);
  }
  if (value.isAbsent()) return "";
  return json::write(value);
}

std::string scaledText(bool celsius, std::string_view celsiusText,
                       std::string_view fahrenheitText) {
  // The number is not parsed or converted; the provider supplies both scales and this only picks
  // one and adds its unit.
  return celsius ? std::string(celsiusText) + "\u00B0C" : std::string(fahrenheitText) + "\u00B0F";
}

DateFormatter providerFormatter(std::string pattern) {
  DateFormatter formatter;
  formatter.setLocale("en_US_POSIX");
  formatter.setDateFormat(std::move(pattern));
  return formatter;
}

namespace {

// Digits only, as a number; nullopt for an empty text, a width outside [least, most] or any
// other character.
std::optional<int> digits(std::string_view text, std::size_t least, std::size_t most) {
  if (text.size() < least || text.size() > most) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Callers allow at most four digits, so n stays at or below 9999 and cannot overflow.
    n = n * 10 + (c - '0');
  }
  return n;
}

bool leapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table; quick tests the month before it calls this.
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to a Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the end of the year before, which puts the leap day last in the
  // shifted year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down.
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  // Days since 1 March: for 11 June, (153 * 3 + 2) / 5 = 92, plus 10 gives 102.
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 2024-06-11, era is 5 and doe is 8868, so 730485 + 8868 - 719468 = 19885 days.
  return era * 146097 + doe - 719468;
}

}  // namespace

ProviderTimes::ProviderTimes() {
  // With another calendar gregorian_ stays empty and quick declines each text. The zone is taken
  // from the formatter so that both roads place a wall time alike.
  if (day_.calendar() == "gregorian") {
    Calendar cal = Calendar::withIdentifier("gregorian");
    cal.setTimeZone(day_.timeZone());
    gregorian_ = std::move(cal);
  }
}

std::optional<Date> ProviderTimes::quick(std::string_view date, std::string_view time,
                                         Form form) const {
  if (!gregorian_ || date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  auto y = digits(date.substr(0, 4), 4, 4);
  auto mo = digits(date.substr(5, 2), 2, 2);
  auto d = digits(date.substr(8, 2), 2, 2);
  // Before the Gregorian reform the calendar is Julian; leave those to the formatter.
  if (!y || !mo || !d || *y < 1600 || *mo < 1 || *mo > 12 || *d < 1 || *d > daysInMonth(*y, *mo))
    return std::nullopt;
  // The day form ignores the time text and keeps these zeros, meaning midnight.
  int hour = 0, minute = 0;
  if (form != Form::Day) {
    bool pm = false;
    if (form == Form::TwelveHour) {
      if (time.size() < 3) return std::nullopt;
      std::string_view half = time.substr(time.size() - 3);
      if (half != " AM" && half != " PM") return std::nullopt;
      pm = half == " PM";
      // Cuts the marker off, so "06:45 AM" goes on as "06:45".
      time.remove_suffix(3);
    }
    auto colon = time.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto h = digits(time.substr(0, colon), 1, 2);
    auto m = digits(time.substr(colon + 1), 1, 2);
    if (!h || !m || *m > 59) return std::nullopt;
    if (form == Form::TwelveHour) {
      if (*h < 1 || *h > 12) return std::nullopt;
      // 12 AM gives 0, 12 PM gives 12 and 6 PM gives 18.
      hour = *h % 12 + (pm ? 12 : 0);
    } else {
      if (*h > 23) return std::nullopt;
      hour = *h;
    }
    minute = *m;
  }
  DateComponents c;
  c.year = *y;
  c.month = *mo;
  c.day = *d;
  c.hour = hour;
  c.minute = minute;
  std::optional<Date> at = gregorian_->date(c);
  if (!at) return std::nullopt;
  // A wall time the zone skips comes back moved; the strict formatter refuses it.
  double wall = at->unixSeconds() + gregorian_->timeZone().secondsFromGMT(*at);
  // Both sides are wall-clock seconds counted as if in GMT. If 02:30 is skipped and comes back as
  // 03:30, they differ by 3600 and the text is declined.
  double asked =
      static_cast<double>(daysFromCivil(*y, *mo, *d) * 86400 + hour * 3600 + minute * 60);
  if (wall != asked) return std::nullopt;
  return at;
}

std::optional<Date> ProviderTimes::day(std::string_view date) const {
  if (auto at = quick(date, {}, Form::Day)) return at;
  return day_.date(date);
}

std::optional<Date> ProviderTimes::moment(std::string_view date, std::string_view time) const {
  if (auto at = quick(date, time, Form::Moment)) return at;
  // The single space matches the one between day and hour in the formatter's pattern.
  return moment_.date(std::string(date) + " " + std::string(time));
}

std::optional<Date> ProviderTimes::twelveHour(std::string_view date, std::string_view time) const {
  if (auto at = quick(date, time, Form::TwelveHour)) return at;
  return twelveHour_.date(std::string(date) + " " + std::string(time));
}

Array detailsHead(Dictionary feelsLike, std::string humidity, std::string chill, std::string wind) {
  Array list;
  list.emplace_back(std::move(feelsLike));
  // Looping over pointers lets each text be moved; a braced list of strings would hold const
  // copies.
  for (std::string* tile : {&humidity, &chill, &wind}) list.emplace_back(tileRow(std::move(*tile)));
  return list;
}

void fillController(ArrayController& controller, Array report) {
  // An existing array is kept and overwritten in place, so the controller has to be told to
  // rearrange afterwards.
  if (!controller.content()) controller.setContent(std::make_shared<Array>());
  *controller.content() = std::move(report);
  controller.rearrangeObjects();
}

}  // namespace wk::convert
