// Where the main weather view sends the weather it has shown: the desktop notification, the
// application icon and the tray item, and the login item of the start-at-login switch. The
// screens get them in their ScreenServices; each is a function, so that tests see the order of
// the calls; the defaults are the application core's routines.
#pragma once

#include <functional>
#include <string>

#include "platform/graphics/path.h"

namespace wk {

class WeatherController;
struct ScreenServices;

struct WeatherPublishing {
  std::function<void(WeatherController&, const Path& icon, const std::string& temperature)>
      postWeatherNotification;
  std::function<void(WeatherController&, const Path* icon)> updateDockTile;
  std::function<void(const Path& icon)> updateStatusItem;
  std::function<void()> setLoginItem;

  // The application core's routines, through the services' application (none once it went).
  static WeatherPublishing core(const ScreenServices& services);
};

}  // namespace wk
