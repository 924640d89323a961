/*
 * Binds each publishing hook to an application core routine, and the settings and application are
 * looked up at each call.
 */
#include "screens/weather_publishing.h"

#include "screens/screen_services.h"

namespace wk {

WeatherPublishing WeatherPublishing::core(const ScreenServices& services) {
  WeatherPublishing core;
  // The hooks keep this raw pointer, so the services must outlive them.
  const ScreenServices* s = &services;
  core.postWeatherNotification = [s](const ShownWeather& shown) {
    wk::postWeatherNotification(shown, settingsOf(s));
  };
  core.updateDockTile = [s](const ShownWeather& shown) {
    wk::updateDockTile(shown, settingsOf(s));
  };
  core.updateStatusItem = [s](const Path& icon) {
    if (s->app) s->app->updateStatusItem(icon);
  };
  core.setLoginItem = [s] {
    if (s->app) s->app->setLoginItem();
  };
  return core;
}

}  // namespace wk
