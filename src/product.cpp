#include "product.h"

#include "app/app_delegate.h"
#include "screens/links.h"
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
  // One place configures the maker's pages and address: the link configuration. The application
  // menu's help items take them from there, as the options menu's links do.
  AppDelegate::setHelpAddressSource([](std::string_view key) -> std::string {
    const char* operation = key == "HelpLink1"   ? "getReview"
                            : key == "HelpLink2" ? "getPage"
                            : key == "HelpLink3" ? "getSite"
                                                 : nullptr;
    if (operation) return Links::addressForOperation(operation).value_or("");
    return key == "SupportEmail" ? Links::mailAddress() : std::string();
  });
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
