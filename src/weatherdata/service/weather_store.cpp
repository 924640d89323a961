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

bool Weather::isWeatherFresh(std::string_view locationCode) {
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
