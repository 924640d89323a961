#include "foundation/dates/date_members.h"
#include "shared/globals.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk {

void Weather::saveWeatherReport(std::string_view locationCode, const ArrayController& controller) {
  auto& defaults = userDefaults();
  defaults.setObject(weatherReportKey(locationCode), Value(controller.arrangedObjects()));
  // Every component of the current moment, put together again in the user's calendar and the
  // default zone: the current moment, or nothing when the calendar cannot form it.
  std::optional<Date> stamp = makeDate();
  defaults.setObject(weatherUpdateKey(locationCode), stamp ? Value(stamp->toValue()) : Value());
  // The store's coalesced write takes it to disk shortly after (and at quit): a whole-file
  // rewrite with fsync here would hold up the network callback queue for every answer.
}

std::optional<Array> Weather::storedWeatherReport(std::string_view locationCode) {
  const Value stored = userDefaults().objectForKey(weatherReportKey(locationCode));
  const Array* report = stored.asArray();
  if (!report || report->empty() || !report->front().asDictionary()) return std::nullopt;
  return *report;
}

std::int64_t Weather::feedProvider() {
  constexpr std::int64_t kDefaultProvider = 2;
  const Value setting = userDefaults().objectForKey("UVUveraraFeed");
  if (setting.isAbsent()) return 0;  // an integer setting that is absent reads as 0
  double number = -1;
  if (const auto* n = setting.asInteger()) number = double(*n);
  if (const auto* u = setting.asUnsigned()) number = double(*u);
  if (const auto* d = setting.asDouble()) number = *d;
  for (std::int64_t provider = 0; provider <= 5; ++provider)
    if (number == double(provider)) return provider;
  return kDefaultProvider;
}

bool Weather::isWeatherFresh(std::string_view locationCode) {
  if (!storedWeatherReport(locationCode)) return false;
  auto& defaults = userDefaults();
  const Value stamp = defaults.objectForKey(weatherUpdateKey(locationCode));
  const DateValue* stored = stamp.asDate();
  if (!stored) return false;
  std::int64_t minutes = defaults.integerForKey("UVUveraraTimer");
  Date expiry = afterMinute(Date::fromValue(*stored), minutes);
  if (TimeContext::now() <= expiry) return true;
  return appNameIs("Meridane");
}

}  // namespace wk
