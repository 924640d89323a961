// Registers the weather screens in their storyboards: the main weather view as the controller
// "WeatherController" of the storyboard "Main", made from its form, the same view as "HBN" of the
// storyboard "HBN" (the tray's popover), and the details lists. Call it before the main
// interface is loaded.
#pragma once

#include <functional>
#include <memory>

namespace wk {

class WeatherController;
struct ScreenServices;
using ScreenServicesPtr = std::shared_ptr<ScreenServices>;

// Every controller made gets `services`. `make` gives the controller object (a WeatherController
// when empty); tests pass a subclass.
void registerWeatherScreens(const ScreenServicesPtr& services,
                            std::function<std::unique_ptr<WeatherController>()> make = {});

}  // namespace wk
