// Points in time and the time context (locale, zones, calendar and clock) that every date
// computation reads. The context is set once from the environment for the program and pinned
// by ScopedTimeContext in tests, so no result depends on the machine's settings.
#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace wk {

// Seconds since 2001-01-01 00:00:00 UTC as a double, so fractions below a millisecond survive
// (ICU calendars keep whole milliseconds only).
struct Date {
  static constexpr double kUnixOfReferenceDate = 978307200.0;

  double secondsSinceReferenceDate = 0;

  static Date now();  // the context's clock
  static Date fromUnixSeconds(double s) { return {s - kUnixOfReferenceDate}; }
  static Date fromValue(DateValue v) { return {v.secondsSinceReferenceDate}; }

  double unixSeconds() const { return secondsSinceReferenceDate + kUnixOfReferenceDate; }
  DateValue toValue() const { return {secondsSinceReferenceDate}; }
  double timeIntervalSince(Date other) const {
    return secondsSinceReferenceDate - other.secondsSinceReferenceDate;
  }
  Date addingTimeInterval(double seconds) const { return {secondsSinceReferenceDate + seconds}; }

  friend auto operator<=>(const Date&, const Date&) = default;
};

// -1 when a is earlier than b, 0 when they are the same instant, 1 when a is later.
int compare(Date a, Date b);

// A time zone by its IANA identifier.
class TimeZone {
 public:
  TimeZone() = default;  // GMT
  static TimeZone gmt() { return {}; }
  // nullopt for an identifier the zone database does not know.
  static std::optional<TimeZone> named(std::string_view identifier);
  // From a fixed table of common abbreviations ("BST" is Europe/London, "EST" is
  // America/New_York with its daylight saving); nullopt for one not in the table.
  static std::optional<TimeZone> abbreviation(std::string_view abbreviation);

  const std::string& identifier() const { return id_; }
  int secondsFromGMT(Date at) const;
  bool isDaylightSavingTime(Date at) const;

  friend bool operator==(const TimeZone&, const TimeZone&) = default;

 private:
  explicit TimeZone(std::string id) : id_(std::move(id)) {}
  std::string id_ = "GMT";
};

// What date members read instead of the machine: the user's locale (an ICU locale identifier
// such as "en_GB"), the default zone (settable by the program), the system zone, the identifier
// of the current calendar ("gregorian", "buddhist", "japanese", ...) and the clock.
struct TimeSettings {
  std::string locale = "en_US_POSIX";
  TimeZone defaultTimeZone;
  TimeZone systemTimeZone;
  std::string calendar = "gregorian";
  std::function<Date()> clock;  // empty: the system clock

  static std::function<Date()> fixedClock(Date d) {
    return [d] { return d; };
  }
};

class TimeContext {
 public:
  // A snapshot of the settings. The first use reads the environment (fromEnvironment).
  static TimeSettings current();
  static void set(TimeSettings settings);
  static void setDefaultTimeZone(TimeZone zone);
  static Date now();
  // LC_ALL, LC_TIME or LANG for the locale ("C" and "POSIX" mean en_US_POSIX); TZ, else the
  // target of /etc/localtime, else /etc/timezone, else GMT for the zones; the locale's
  // preferred calendar.
  static TimeSettings fromEnvironment();
};

// Replaces the time context for its lifetime and restores the previous one.
class ScopedTimeContext {
 public:
  explicit ScopedTimeContext(TimeSettings settings);
  ~ScopedTimeContext();
  ScopedTimeContext(const ScopedTimeContext&) = delete;
  ScopedTimeContext& operator=(const ScopedTimeContext&) = delete;

 private:
  TimeSettings previous_;
};

}  // namespace wk
