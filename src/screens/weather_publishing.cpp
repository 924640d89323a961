#include "screens/weather_publishing.h"

#include "screens/screen_services.h"

namespace wk {

WeatherPublishing WeatherPublishing::core(const ScreenServices& services) {
  WeatherPublishing core;
  core.postWeatherNotification = &wk::postWeatherNotification;
  core.updateDockTile = &wk::updateDockTile;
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
