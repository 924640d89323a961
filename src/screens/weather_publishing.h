// Where the main weather view sends the weather it has shown: the desktop notification, the
// application icon and the tray item, and the login item of the start-at-login switch. The
// screens get them in their ScreenServices; each is a function, so that tests see the order of
// the calls; the defaults are the application core's routines. The view hands the notification
// and the tile one value of what it has shown.
#pragma once

#include <functional>
#include <string>

#include "app/weather_outputs.h"
#include "platform/graphics/path.h"

namespace wk {

struct ScreenServices;

struct WeatherPublishing {
  std::function<void(const ShownWeather&)> postWeatherNotification;
  std::function<void(const ShownWeather&)> updateDockTile;
  std::function<void(const Path& icon)> updateStatusItem;
  std::function<void()> setLoginItem;

  // The application core's routines, through the services' application (none once it went).
  static WeatherPublishing core(const ScreenServices& services);
};

}  // namespace wk
