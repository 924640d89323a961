// What the application core needs of the weather screens, as small interfaces the screens
// implement: the main weather view (reload, its scene view, the weather button, the values and
// texts the presenter reads) and the GPS location screen (restart its search). The window showing
// is a member of the main view's base; the outputs after new weather (app/weather_outputs.h) are
// given what the view has shown. Tests use doubles.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <memory>
#include <string>

#include "app/scene_presenter.h"
#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/path.h"
#include "platform/ui/view_controller.h"
#include "scene/scene_view.h"

namespace wk {

class DefaultsStore;
class Scheduler;

class WeatherControllerBase : public ViewController, public SceneRefreshMainView {
  Q_OBJECT

 public:
  // Reloads the home place's weather: the stored report at once, a request when it is stale.
  virtual void reloavUverara() = 0;
  // The scene view model; nullptr when the form has none.
  virtual SceneView* sceneView() const = 0;
  // The weather button, which the migration of an older installation clicks; may be absent.
  virtual QAbstractButton* btnWather() const { return nullptr; }
  // The place name's text, which the tray item carries.
  virtual std::string lblWeatherPlace() const { return {}; }

  // Brings the window forward centred on a screen rectangle (y-up points) raised by 11
  // points, then reloads, or without a home place (in settings) opens the location search
  // 0.2 s later on scheduler.
  void showWeatherWindow(Rect screenRect, const DefaultsStore& settings, Scheduler& scheduler);
  // Hides the window when it shows, else brings it and the application forward. Where no tray
  // item is shown (nothing would bring a hidden window back) it minimises instead.
  void toggleWeatherWindow();

  void setColorWeather(const Color& sky) override { colorWeather = sky; }
  bool isWeatherNight() const override { return weatherNight; }

  Color colorWeather = Color::hex("#7dd9ff");
  bool weatherNight = false;
  float wShortC = 0;
  std::string wShort;
  bool isAppActive = false;
};

// The GPS location screen, while one is shown.
class GpsLocationScreen {
 public:
  virtual ~GpsLocationScreen() = default;
  virtual void restartGPS() = 0;
  // False once the screen has been dismissed (its view no longer shows).
  virtual bool isScreenShown() const { return true; }
};

}  // namespace wk
