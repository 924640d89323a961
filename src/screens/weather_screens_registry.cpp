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
    controller->setViewBuilder(formViewBuilder<Ui::WeatherViewForm>());
    return controller;
  });
  registerWeatherDetails();
}

}  // namespace wk
