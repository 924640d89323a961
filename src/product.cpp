#include "product.h"

#include "screens/location_gps.h"
#include "screens/weather_list_controller.h"
#include "screens/weather_screens_registry.h"
#include "screens/weather_web.h"
#include "screens/welcome_controller.h"
#ifdef WK_WEB_PAGE
#include "platform/web/web_engine_page.h"
#endif

namespace wk {

void registerProductScreens(const ScreenServicesPtr& services) {
  registerWeatherScreens(services);
  registerLocationScreens(services);
  registerSavedListScreens(services);
  registerWelcomeStory(services);
#ifdef WK_WEB_PAGE
  // The provider page on the desktop's web engine.
  registerWeatherWeb(services, makeWebEnginePageView);
#endif
}

}  // namespace wk
