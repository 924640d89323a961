// WeatherWeb: the weather provider's own page for the home place, in a window of its own titled
// "Provider Page": the current-weather page the main weather view stored ("UDCurrentWeatherURL")
// with the referral token as its "apiref" query item, otherwise the provider's site root. The
// window is sized by provider; the page gets a transparent background through a user style
// sheet, keeps its local storage and cache under the application's data folder, and has two
// page elements hidden once each frame has loaded.
//
// Unusual paths: only http and https addresses are loaded; a stored address of another kind, or
// one that is not a URL, opens the site root instead, and an unusable site root opens nothing.
// The page is loaded through the web view's own navigation, never through a script. The web view
// itself comes from a factory (the desktop's web engine in the program, a double in tests), so
// that this controller builds without the engine. Delayed steps skip a page that has gone. Main
// thread only.
#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/web_page_view.h"
#include "screens/screen_services.h"

namespace wk {

// The providers' site roots and the referral token (configuration: the services file).
struct ProviderPageSites {
  std::string undergroundSite, worldWeatherSite, referralToken;
  static ProviderPageSites fromConfiguration();
};

// Where the page goes. A stored https address (surrounding blanks ignored) on the host of one
// of the two sites gets "apiref=<token>" as its last query item (an "apiref" it already had
// goes); one on any other host, or over plain http, opens as it is. Otherwise provider 2 opens
// its site root without a token and any other provider the other site root, with the token when
// it is https. nullopt when the site root that applies is not a web address.
std::optional<QUrl> providerPageAddress(std::int64_t feed, const std::optional<std::string>& stored,
                                        const ProviderPageSites& sites);

struct WebWindowSizes {
  Size minimum;
  std::optional<Size> size;  // a new size at the old origin; none keeps the size
  Size maximum;
};
WebWindowSizes webWindowSizes(std::int64_t feed);

class WeatherWeb : public ViewController, public UsesScreenServices {
  Q_OBJECT

 public:
  static constexpr const char* kUserStyleSheet =
      "*{-webkit-tap-highlight-color:rgba(0,0,0,0)!important;}html,body{background-color:"
      "transparent!important;background:rgba(0.0,0.0,0.0,0.0)!important; margin:0px !important; "
      "padding:0px !important}";
  static constexpr const char* kCleanUpScript =
      "document.getElementById('WX_WindowShade').style.display = 'none'; "
      "document.getElementsByClassName('header-ad-wrap')[0].innerHTML = ''; "
      "document.getElementsByClassName('header-ad-wrap')[0].style.display = 'none'; ";

  explicit WeatherWeb(WebPageViewFactory factory);
  ~WeatherWeb() override;

  // The web view the factory made, inside the form's "webContainer".
  QPointer<WebPageView> webPage;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear() override;
  void viewDidDisappear() override;

  virtual void setupWindow();
  virtual void setupWebPage();
  virtual void installUserStyleSheet();

 private:
  WebPageViewFactory factory_;
};

// Registers the page in the storyboard "Main" as "WeatherWeb", opened in its own window from
// the main weather view by the segue "ShowWeatherWeb".
void registerWeatherWeb(const ScreenServicesPtr& services, WebPageViewFactory factory);

}  // namespace wk
