#include "screens/weather_screens_registry.h"

#include "platform/ui/storyboard.h"
#include "screens/weather_controller.h"
#include "ui_weather_view.h"

namespace wk {

void registerWeatherScreens() {
  Storyboard& main = Storyboard::define("Main");
  main.addViewController("WeatherController", [] {
    auto* controller = new WeatherController;
    controller->setViewBuilder([](ViewController*) {
      auto* view = new QWidget;
      Ui::WeatherViewForm form;
      form.setupUi(view);
      return view;
    });
    return controller;
  });
}

}  // namespace wk
