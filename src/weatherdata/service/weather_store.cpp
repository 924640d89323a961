#include "weatherdata/service/weather_store.h"

#include "foundation/dates/date_members.h"
#include "platform/time/calendar.h"
#include "shared/globals.h"
#include "weatherdata/service/weather_report.h"

namespace wk {

WeatherStore::WeatherStore(DefaultsStore& settings, Clock clock)
    : settings_(settings), clock_(std::move(clock)) {}

Date WeatherStore::now() const {
  return clock_ ? clock_() : Date::now();
}

void WeatherStore::saveWeatherReport(std::string_view locationCode,
                                     const ArrayController& controller) {
  // A report is fetched again when it is lost: it waits for the commit interval.
  constexpr auto kLater = DefaultsStore::Commit::WithinInterval;
  settings_.setObject(weatherReportKey(locationCode), Value(controller.arrangedObjects()), kLater);
  // Every component of the current moment, put together again in the user's calendar and the
  // default zone: the current moment, or nothing when the calendar cannot form it.
  const Date moment = now();
  const Calendar working = calendar(moment);
  DateInit init;
  init.era = working.component(CalendarUnit::Era, moment);
  init.year = working.component(CalendarUnit::Year, moment);
  init.month = working.component(CalendarUnit::Month, moment);
  init.day = working.component(CalendarUnit::Day, moment);
  init.hour = working.component(CalendarUnit::Hour, moment);
  init.minute = working.component(CalendarUnit::Minute, moment);
  init.second = working.component(CalendarUnit::Second, moment);
  init.nanosecond = working.component(CalendarUnit::Nanosecond, moment);
  std::optional<Date> stamp = makeDate(init);
  settings_.setObject(weatherUpdateKey(locationCode), stamp ? Value(stamp->toValue()) : Value(),
                      kLater);
  // The coalesced write takes it to disk shortly after (and at quit): a whole-file rewrite with
  // fsync here would hold up the network callback queue for every answer.
}

std::optional<Array> WeatherStore::storedWeatherReport(std::string_view locationCode) const {
  const Value stored = settings_.objectForKey(weatherReportKey(locationCode));
  const Array* report = stored.asArray();
  if (!report || report->empty() || !report->front().asDictionary()) return std::nullopt;
  return *report;
}

std::int64_t WeatherStore::feedProviderOf(const Value& setting) {
  constexpr std::int64_t kDefaultProvider = 2;
  constexpr std::int64_t kLastProvider = 5;
  if (setting.isAbsent()) return 0;  // an integer setting that is absent reads as 0
  double number = -1;
  if (const auto* n = setting.asInteger()) number = double(*n);
  if (const auto* u = setting.asUnsigned()) number = double(*u);
  if (const auto* d = setting.asDouble()) number = *d;
  for (std::int64_t provider = 0; provider <= kLastProvider; ++provider)
    if (number == double(provider)) return provider;
  return kDefaultProvider;
}

std::int64_t WeatherStore::feedProvider() const {
  return feedProviderOf(settings_.objectForKey("UVUveraraFeed"));
}

bool WeatherStore::isWeatherFresh(std::string_view locationCode) const {
  if (!storedWeatherReport(locationCode)) return false;
  const Value stamp = settings_.objectForKey(weatherUpdateKey(locationCode));
  const DateValue* stored = stamp.asDate();
  if (!stored) return false;
  std::int64_t minutes = settings_.integerForKey("UVUveraraTimer");
  Date expiry = afterMinute(Date::fromValue(*stored), minutes);
  if (now() <= expiry) return true;
  return appNameIs("Meridane");
}

void WeatherStore::writeSoon() {
  settings_.scheduleWrite();
}

}  // namespace wk
