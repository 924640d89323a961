/*
 * Resolves zone names through a per-thread cache of ICU zones and keeps one process-wide set of
 * time settings behind a mutex. Readers take a shared pointer to an immutable TimeSettings, and a
 * change swaps in a new object, so a reader's set stays consistent while another thread replaces
 * it. The first read fills the slot from the environment, where the locale is found first because
 * the calendar follows from it.
 */
#include "platform/time/date.h"

#include "platform/time/icu_objects.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <utility>

namespace wk {

// A NaN on either side fails both tests and gives 0, like two equal instants.
int compare(Date a, Date b) {
  if (a.secondsSinceReferenceDate < b.secondsSinceReferenceDate) return -1;
  if (a.secondsSinceReferenceDate > b.secondsSinceReferenceDate) return 1;
  return 0;
}

namespace {

struct Abbreviation {
  std::string_view abbreviation;
  std::string_view zone;
};

// Our own fixed table: ICU's localized short names vary by locale and ICU version.
constexpr Abbreviation kAbbreviations[] = {
    {"ADT", "America/Halifax"},
    {"AKDT", "America/Juneau"},
    {"AKST", "America/Juneau"},
    {"ART", "America/Argentina/Buenos_Aires"},
    {"AST", "America/Halifax"},
    {"BDT", "Asia/Dhaka"},
    {"BRST", "America/Sao_Paulo"},
    {"BRT", "America/Sao_Paulo"},
    {"BST", "Europe/London"},
    {"CAT", "Africa/Harare"},
    {"CDT", "America/Chicago"},
    {"CEST", "Europe/Paris"},
    {"CET", "Europe/Paris"},
    {"CLST", "America/Santiago"},
    {"CLT", "America/Santiago"},
    {"COT", "America/Bogota"},
    {"CST", "America/Chicago"},
    {"EAT", "Africa/Addis_Ababa"},
    {"EDT", "America/New_York"},
    {"EEST", "Europe/Athens"},
    {"EET", "Europe/Athens"},
    {"EST", "America/New_York"},
    {"GMT", "GMT"},
    {"GST", "Asia/Dubai"},
    {"HKT", "Asia/Hong_Kong"},
    {"HST", "Pacific/Honolulu"},
    {"ICT", "Asia/Bangkok"},
    {"IRST", "Asia/Tehran"},
    {"IST", "Asia/Kolkata"},
    {"JST", "Asia/Tokyo"},
    {"KST", "Asia/Seoul"},
    {"MDT", "America/Denver"},
    {"MSD", "Europe/Moscow"},
    {"MSK", "Europe/Moscow"},
    {"MST", "America/Phoenix"},
    {"NZDT", "Pacific/Auckland"},
    {"NZST", "Pacific/Auckland"},
    {"PDT", "America/Los_Angeles"},
    {"PET", "America/Lima"},
    {"PHT", "Asia/Manila"},
    {"PKT", "Asia/Karachi"},
    {"PST", "America/Los_Angeles"},
    {"SGT", "Asia/Singapore"},
    {"TRT", "Europe/Istanbul"},
    {"UTC", "UTC"},
    {"WAT", "Africa/Lagos"},
    {"WEST", "Europe/Lisbon"},
    {"WET", "Europe/Lisbon"},
    {"WIT", "Asia/Jakarta"},
    {"ACST", "Australia/Adelaide"},
    {"AEST", "Australia/Sydney"},
    {"AEDT", "Australia/Sydney"},
};

}  // namespace

// ICU answers an unreadable identifier with its unknown zone, not null, so there is an object to
// dereference. The cache is per thread, so lookups take no lock.
const icu::TimeZone& icu_objects::zone(const std::string& identifier) {
  thread_local Cache<std::unique_ptr<icu::TimeZone>> zones;
  return *zones.get(identifier, [&] {
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier)));
  });
}

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
  if (identifier.empty()) return std::nullopt;
  // ICU also reads custom offsets such as GMT+05:30, so those pass here too.
  if (icu_objects::zone(std::string(identifier)) == icu::TimeZone::getUnknown())
    return std::nullopt;
  return TimeZone(std::string(identifier));
}

std::optional<TimeZone> TimeZone::abbreviation(std::string_view abbreviation) {
  // The match is exact and case-sensitive. The result carries the zone's identifier, not the
  // abbreviation, so "EST" asked about a July date gives the summer offset.
  for (const auto& entry : kAbbreviations) {
    if (entry.abbreviation == abbreviation) return named(entry.zone);
  }
  return std::nullopt;
}

int TimeZone::secondsFromGMT(Date at) const {
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The false says the time is UTC, not local wall time. New York in July has raw -18000000 and
  // dst 3600000 ms, which gives -14400 seconds.
  icu_objects::zone(id_).getOffset(at.unixSeconds() * 1000.0, false, raw, dst, status);
  return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

bool TimeZone::isDaylightSavingTime(Date at) const {
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  icu_objects::zone(id_).getOffset(at.unixSeconds() * 1000.0, false, raw, dst, status);
  return U_SUCCESS(status) && dst != 0;
}

namespace {

std::mutex& contextMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const TimeSettings>& contextSlot() {
  static std::shared_ptr<const TimeSettings> slot;
  return slot;
}

std::shared_ptr<const TimeSettings> snapshot() {
  // The lock is held while the environment is read, so one thread does it once. The mutex is not
  // recursive: fromEnvironment() must not call current() or now(), or it would deadlock.
  std::lock_guard lock(contextMutex());
  auto& slot = contextSlot();
  if (!slot) slot = std::make_shared<const TimeSettings>(TimeContext::fromEnvironment());
  return slot;
}

std::string localeFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string s(v);
    // Cut before the comparison, so "C.UTF-8" counts as "C" and "en_GB.UTF-8" becomes "en_GB".
    s = s.substr(0, s.find_first_of(".@"));
    if (s == "C" || s == "POSIX" || s.empty()) return "en_US_POSIX";
    return s;
  }
  return "en_US_POSIX";
}

TimeZone zoneFromEnvironment() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string_view id(tz);
    if (id.front() == ':') id.remove_prefix(1);
    // A TZ that ICU does not know falls through to the system files.
    if (auto zone = TimeZone::named(id)) return *zone;
  }
  std::error_code ec;
  // With ec, a file that is not a symlink gives an error code instead of an exception.
  auto target = std::filesystem::read_symlink("/etc/localtime", ec).string();
  if (!ec) {
    if (auto at = target.find("zoneinfo/"); at != std::string::npos) {
      // 9 is the length of "zoneinfo/": "/usr/share/zoneinfo/Europe/Paris" leaves "Europe/Paris".
      if (auto zone = TimeZone::named(target.substr(at + 9))) return *zone;
    }
  }
  std::ifstream file("/etc/timezone");
  std::string line;
  if (std::getline(file, line)) {
    if (auto zone = TimeZone::named(line)) return *zone;
  }
  return TimeZone::gmt();
}

}  // namespace

TimeSettings TimeContext::fromEnvironment() {
  TimeSettings s;
  s.locale = localeFromEnvironment();
  s.systemTimeZone = zoneFromEnvironment();
  s.defaultTimeZone = s.systemTimeZone;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> cal(
      icu::Calendar::createInstance(icu::Locale(s.locale.c_str()), status));
  // On failure the calendar stays at the struct's default, "gregorian".
  if (U_SUCCESS(status) && cal) s.calendar = cal->getType();
  return s;
}

TimeSettings TimeContext::current() {
  return *snapshot();
}

void TimeContext::set(TimeSettings settings) {
  auto next = std::make_shared<const TimeSettings>(std::move(settings));
  std::lock_guard lock(contextMutex());
  contextSlot() = std::move(next);
}

void TimeContext::setDefaultTimeZone(TimeZone zone) {
  TimeSettings s = current();
  s.defaultTimeZone = std::move(zone);
  set(std::move(s));
}

Date TimeContext::now() {
  auto s = snapshot();
  // The clock runs after the lock is released, so it may use TimeContext itself, and the snapshot
  // keeps it alive if the settings are replaced meanwhile.
  if (s->clock) return s->clock();
  using namespace std::chrono;
  auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return Date::fromUnixSeconds(static_cast<double>(us) / 1e6);
}

Date Date::now() {
  return TimeContext::now();
}

// The previous settings are copied before the new ones go in. The change reaches all threads, and
// nested scopes must end in reverse order.
ScopedTimeContext::ScopedTimeContext(TimeSettings settings) : previous_(TimeContext::current()) {
  TimeContext::set(std::move(settings));
}

// Puts back the whole earlier set, so a default zone set during the scope is dropped too.
ScopedTimeContext::~ScopedTimeContext() {
  TimeContext::set(std::move(previous_));
}

}  // namespace wk
