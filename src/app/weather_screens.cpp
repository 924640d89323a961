/*
 * Holds the current location screen without owning it: the QPointer turns null when that screen is
 * destroyed.
 */
#include "app/weather_screens.h"

namespace wk {

namespace {
QPointer<ViewController> g_locationScreen;
}

GpsLocationScreen* currentLocationGPS() {
  return dynamic_cast<GpsLocationScreen*>(g_locationScreen.data());
}

void setCurrentLocationGPS(ViewController* screen) {
  g_locationScreen = screen;
}

}  // namespace wk
