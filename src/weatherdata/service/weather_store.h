// WeatherStore: the one owner of the stored weather: each place's report ("UVUverara" + code),
// the moment it was stored ("UVUveraraUpdate" + code) and the freshness test on it, and the
// provider setting ("UVUveraraFeed"). It keeps them in the settings store it is given and alone
// decides when a report reaches the file: a saved report, and writeSoon() (the scene refresh's
// save step), ask for the settings store's scheduled write within its commit interval (one
// second), which runs on the settings writer's queue, never the interface thread, and carries
// every change made meanwhile. (What the user enters is written without that wait.)
//
// What the scheduled write does not promise: a report stored less than a second before the
// process is killed is lost (the next start fetches it again); a write that fails is said in
// the log and tried again with the next change or request, not at once; a write carries every
// pending setting, not only the weather. The orderly quit writes what is pending.
//
// Thread-safe as the settings store is: the converters save on the network callback queue and
// the screens read on the main queue. The clock gives the stamp and the freshness moment; an
// empty clock reads the time context's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/controllers/array_controller.h"
#include "platform/core/defaults.h"
#include "platform/time/date.h"

namespace wk {

class WeatherStore {
 public:
  using Clock = std::function<Date()>;

  explicit WeatherStore(DefaultsStore& settings, Clock clock = {});
  WeatherStore(const WeatherStore&) = delete;
  WeatherStore& operator=(const WeatherStore&) = delete;

  DefaultsStore& settings() const { return settings_; }

  // The provider setting: the integers 0 to 5 name a provider; any other value, or one that is
  // not a whole number, reads as the registered default, World Weather Online (2); absent reads
  // 0, as an integer setting does.
  std::int64_t feedProvider() const;
  static std::int64_t feedProviderOf(const Value& setting);

  // Stores the controller's arranged report and the current moment (rebuilt in the user's
  // calendar and the default zone; when it cannot be formed the stamp is removed), then asks
  // for the scheduled write.
  void saveWeatherReport(std::string_view locationCode, const ArrayController& controller);
  // The report stored for a place: an array that starts with its weather record. Anything else
  // (a hand-edited text, a list of numbers) counts as no report, so that it is fetched again
  // rather than shown as an empty "0°".
  std::optional<Array> storedWeatherReport(std::string_view locationCode) const;
  // True while the stored time stamp plus "UVUveraraTimer" minutes (fraction of a second
  // dropped) is not yet past; a stale one is still fresh in the Meridane edition. No time stamp
  // (or one that is not a date) or no readable stored report: false.
  bool isWeatherFresh(std::string_view locationCode) const;

  // Asks for the scheduled write of whatever is pending; returns at once.
  void writeSoon();

 private:
  Date now() const;

  DefaultsStore& settings_;
  Clock clock_;
};

}  // namespace wk
