#include "screens/weather_publishing.h"

#include "screens/screen_services.h"
#include "screens/weather_controller.h"

namespace wk {

WeatherPublishing WeatherPublishing::core(const ScreenServices& services) {
  WeatherPublishing core;
  core.postWeatherNotification = [](WeatherController& c, const Path& icon,
                                    const std::string& temperature) {
    c.postWeatherNotification(icon, temperature);
  };
  core.updateDockTile = [](WeatherController& c, const Path* icon) { c.updateDockTile(icon); };
  const ScreenServices* s = &services;
  core.updateStatusItem = [s](const Path& icon) {
    if (s->app) s->app->updateStatusItem(icon);
  };
  core.setLoginItem = [s] {
    if (s->app) s->app->setLoginItem();
  };
  return core;
}

}  // namespace wk
