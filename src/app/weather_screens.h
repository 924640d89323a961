// What the application core needs of the weather screens, as small interfaces the screens
// implement: the main weather view (reload, its scene view, the weather button, the values the
// presenter reads) and the GPS location screen (restart its search). Tests use doubles.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <memory>
#include <string>

#include "app/scene_presenter.h"
#include "platform/graphics/color.h"
#include "platform/ui/view_controller.h"
#include "scene/scene_view.h"

namespace wk {

class WeatherControllerBase : public ViewController, public SceneRefreshMainView {
  Q_OBJECT

 public:
  // Reloads the home place's weather: the stored report at once, a request when it is stale.
  virtual void reloavUverara() = 0;
  // The scene view model; nullptr when the form has none.
  virtual SceneView* sceneView() const = 0;
  // The weather button, which the migration of an older installation clicks; may be absent.
  virtual QAbstractButton* btnWather() const { return nullptr; }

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
};

// The location screen that loaded last; it goes when its controller goes.
GpsLocationScreen* currentLocationGPS();
void setCurrentLocationGPS(ViewController* screen);

}  // namespace wk
