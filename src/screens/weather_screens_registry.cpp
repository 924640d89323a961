#include "screens/weather_screens_registry.h"

#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "screens/weather_controller.h"
#include "screens/weather_details.h"
#include "ui_weather_view.h"

namespace wk {

void registerWeatherScreens(const ScreenServicesPtr& services,
                            std::function<std::unique_ptr<WeatherController>()> make) {
  Storyboard& main = Storyboard::define("Main");
  main.addViewController("WeatherController", [make, services] {
    std::unique_ptr<WeatherController> controller =
        make ? make() : std::make_unique<WeatherController>();
    controller->setScreenServices(services);
    controller->setViewBuilder(formViewBuilder<Ui::WeatherViewForm>());
    return controller;
  });
  // The weather view of the tray's popover (and of a list container): the same form, told
  // apart by its view's identifier, so it publishes nothing of its own.
  Storyboard::define("HBN").addViewController("HBN", [make, services] {
    std::unique_ptr<WeatherController> controller =
        make ? make() : std::make_unique<WeatherController>();
    controller->setScreenServices(services);
    controller->setViewBuilder([](ViewController* owner) {
      QWidget* view = formViewBuilder<Ui::WeatherViewForm>()(owner);
      setViewIdentifier(view, "WinStatus");
      return view;
    });
    return controller;
  });
  registerWeatherDetails(services);
}

}  // namespace wk
