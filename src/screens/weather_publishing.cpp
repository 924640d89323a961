#include "screens/weather_publishing.h"

#include "app/app_delegate.h"
#include "screens/weather_controller.h"

namespace wk {

WeatherPublishing WeatherPublishing::core() {
  WeatherPublishing core;
  core.postWeatherNotification = [](WeatherController& c, const Path& icon,
                                    const std::string& temperature) {
    c.postWeatherNotification(icon, temperature);
  };
  core.updateDockTile = [](WeatherController& c, const Path* icon) { c.updateDockTile(icon); };
  core.updateStatusItem = [](const Path& icon) {
    if (AppDelegate* delegate = appDelegate()) delegate->updateStatusItem(icon);
  };
  core.setLoginItem = [] {
    if (AppDelegate* delegate = appDelegate()) delegate->setLoginItem();
  };
  return core;
}

WeatherPublishing& weatherPublishing() {
  static WeatherPublishing routines = WeatherPublishing::core();
  return routines;
}

}  // namespace wk
