#include "screens/weather_publishing.h"

namespace wk {

WeatherPublishing WeatherPublishing::core() {
  return {};
}

WeatherPublishing& weatherPublishing() {
  static WeatherPublishing routines = WeatherPublishing::core();
  return routines;
}

}  // namespace wk
