// Registers the weather screens in their storyboards: the main weather view as the controller
// "WeatherController" of the storyboard "Main", made from its form. Call it before the main
// interface is loaded.
#pragma once

namespace wk {

void registerWeatherScreens();

}  // namespace wk
