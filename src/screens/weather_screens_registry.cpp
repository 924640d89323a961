#include "screens/weather_screens_registry.h"

#include "platform/ui/storyboard.h"
#include "screens/weather_controller.h"
#include "screens/weather_details.h"
#include "ui_weather_view.h"

namespace wk {

void registerWeatherScreens(std::function<WeatherController*()> make) {
  Storyboard& main = Storyboard::define("Main");
  main.addViewController("WeatherController", [make] {
    WeatherController* controller = make ? make() : new WeatherController;
    controller->setViewBuilder([](ViewController*) {
      auto* view = new QWidget;
      Ui::WeatherViewForm form;
      form.setupUi(view);
      return view;
    });
    return controller;
  });
  registerWeatherDetails();
}

}  // namespace wk
