// ApplicationActions: what the screens ask of the application core (the delegate implements
// it). Screens get it at registration, in their ScreenServices, never through a global.
#pragma once

#include <QPoint>
#include <optional>

#include "platform/graphics/path.h"

class QObject;

namespace wk {

class GpsLocationScreen;
class ViewController;
class WeatherControllerBase;

class ApplicationActions {
 public:
  virtual ~ApplicationActions() = default;

  // Screens register when their view loads; entries that have gone are dropped.
  virtual void registerController(QObject* controller) = 0;
  // The main weather view (the tray popover's view never takes the role).
  virtual WeatherControllerBase* weatherController() const = 0;
  virtual void setWeatherController(WeatherControllerBase* controller) = 0;
  // The location screen that loaded last; it goes when its controller goes.
  virtual GpsLocationScreen* locationScreen() const = 0;
  virtual void setLocationScreen(ViewController* screen) = 0;

  virtual void refreshAllWeather() = 0;
  virtual void reloavUveraraControllers() = 0;
  virtual void applyDockIconPolicy() = 0;
  virtual void setupStatusBarIcon() = 0;
  virtual void setLoginItem() = 0;
  virtual void updateStatusItem(const Path& icon) = 0;
  // Where the tray item was last clicked (global coordinates); nullopt when it never was.
  virtual std::optional<QPoint> lastTrayClick() const = 0;
};

}  // namespace wk
