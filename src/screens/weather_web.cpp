/*
 * Chooses the provider address to open and runs the window that shows it. A usable stored address
 * wins over the configured site root, and that choice depends only on the arguments given to
 * providerPageAddress. The controller works in stages: the web view is built with the view, the
 * window is set up just after loading, and the page is filled half a second after it appears. Each
 * later stage looks the window up again and returns early when there is none, so a stage that
 * comes too late does no work.
 */
#include "screens/weather_web.h"

#include <QKeySequence>
#include <QLayout>
#include <QShortcut>
#include <QStringList>
#include <system_error>

#include "platform/core/bundle.h"
#include "platform/core/log.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/window.h"
#include "shared/globals.h"
#include "ui_weather_web.h"
#include "weatherdata/service/service_config.h"
#include "weatherdata/service/weather.h"

namespace wk {

namespace {

// The host is needed as well as the scheme: "http:page" has an accepted scheme but names no
// server.
bool isWebAddress(const QUrl& url) {
  return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") &&
         !url.host().isEmpty();
}

std::optional<QUrl> siteRoot(const std::string& site) {
  QUrl url(QString::fromStdString(site), QUrl::StrictMode);
  if (!isWebAddress(url)) return std::nullopt;
  url.setPath("/");
  return url;
}

// The query item "apiref" carries the token, last; the other items stay as they were written.
QUrl withReferral(QUrl url, const std::string& token) {
  // With the token "T", the query "a=1&apiref=old&b=2" becomes "a=1&b=2&apiref=T". With an empty
  // token the old "apiref" still goes and nothing takes its place.
  QStringList items;
  if (url.hasQuery()) {
    // Split in encoded form, so that a "%26" inside a value is not taken for a separator.
    for (const QString& item : url.query(QUrl::FullyEncoded).split('&', Qt::SkipEmptyParts)) {
      // The name is decoded before the comparison, so "api%72ef" counts as "apiref" too.
      const QString key = QUrl::fromPercentEncoding(item.section('=', 0, 0).toUtf8());
      if (key != "apiref") items << item;
    }
  }
  if (!token.empty()) {
    // Encoding keeps the token one item: "a&b" is written as "a%26b" and cannot start a second
    // one.
    items << "apiref=" +
                 QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(token)));
  }
  // A null string removes the query together with its "?".
  if (items.isEmpty())
    url.setQuery(QString());
  else
    url.setQuery(items.join('&'), QUrl::StrictMode);
  return url;
}

bool isSecure(const QUrl& url) {
  return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// The token is the provider's: a page on any other host opens without it.
bool isProviderHost(const QUrl& url, const ProviderPageSites& sites) {
  for (const std::string* site : {&sites.undergroundSite, &sites.worldWeatherSite}) {
    const QUrl root(QString::fromStdString(*site), QUrl::StrictMode);
    if (isWebAddress(root) && root.host().compare(url.host(), Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

QSize toQSize(Size s) {
  return QSize(int(s.width), int(s.height));
}

// The folder is the user's alone: the page's storage may hold site data.
void preparePrivateFolder(const std::filesystem::path& folder) {
  // Errors are dropped, so a folder that cannot be made or restricted does not stop the page from
  // opening. Creation comes first because permissions can only be set on an existing folder.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, ignored);
}

}  // namespace

ProviderPageSites ProviderPageSites::fromConfiguration() {
  const ServiceConfiguration config = ServiceConfiguration::load();
  return {config.undergroundSite, config.worldWeatherSite, config.referralToken};
}

std::optional<QUrl> providerPageAddress(std::int64_t feed, const std::optional<std::string>& stored,
                                        const ProviderPageSites& sites) {
  if (stored) {
    const QUrl url(QString::fromStdString(*stored).trimmed());
    if (isWebAddress(url)) {
      // Over plain http the token would travel in the clear.
      if (!isProviderHost(url, sites) || !isSecure(url)) return url;
      // Checked again after the rewrite, because a strict setQuery can leave the address invalid;
      // the site root is then used instead.
      QUrl target = withReferral(url, sites.referralToken);
      if (isWebAddress(target)) return target;
    } else if (!QString::fromStdString(*stored).trimmed().isEmpty()) {
      // A blank text counts as nothing stored and falls through without this warning.
      qCWarning(wkAppLog,
                "The stored provider page is not a web address; the provider's site opens.");
    }
  }
  if (feed == 2) return siteRoot(sites.worldWeatherSite);
  std::optional<QUrl> root = siteRoot(sites.undergroundSite);
  if (!root) return std::nullopt;
  return isSecure(*root) ? withReferral(*root, sites.referralToken) : *root;
}

// Provider 2 has the same minimum and maximum width, 360, so only its height can change. The
// others keep their present size and may widen to 960.
WebWindowSizes webWindowSizes(std::int64_t feed) {
  if (feed == 2) return {{360, 440}, Size{360, 540}, {360, 1720}};
  return {{360, 440}, std::nullopt, {960, 1720}};
}

WeatherWeb::WeatherWeb(WebPageViewFactory factory) : factory_(std::move(factory)) {}

WeatherWeb::~WeatherWeb() {
  // The delayed steps capture this directly, so they must be cancelled before the object goes.
  scheduler().cancelPerforms(this);
}

void WeatherWeb::loadView() {
  ViewController::loadView();
  QWidget* root = ViewController::view();
  if (!root) return;
  QWidget* container = root->findChild<QWidget*>("webContainer");
  if (container && container->layout() && factory_) {
    // The folder is prepared before the factory gets it, since the view it makes may use it for
    // storage at once.
    const std::filesystem::path folder = applicationSupportDirectory();
    preparePrivateFolder(folder);
    webPage = factory_(folder);
    // The layout gives the view to the container, which then deletes it; webPage is a guarded
    // pointer and turns null at that moment.
    if (webPage) container->layout()->addWidget(webPage);
  }
  // The window has no title bar, so the keyboard closes it.
  QPointer<WeatherWeb> self(this);
  for (const QKeySequence& keys :
       {QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)}) {
    auto* shortcut = new QShortcut(keys, root);
    // The window is looked up when the key is pressed, as the view need not be in one while it
    // loads.
    QObject::connect(shortcut, &QShortcut::activated, this, [self] {
      if (Window* w = self ? self->window() : nullptr) w->performClose();
    });
  }
}

void WeatherWeb::viewDidLoad() {
  ViewController::viewDidLoad();
  // Even a zero delay runs the setup after the current call, when the view may have its window.
  delay(0, this, [this] { setupWindow(); });
}

void WeatherWeb::viewDidAppear() {
  ViewController::viewDidAppear();
  delay(0.5, this, [this] { setupWebPage(); });
}

void WeatherWeb::viewDidDisappear() {
  ViewController::viewDidDisappear();
  if (webPage) webPage->stopLoading();
}

void WeatherWeb::setupWindow() {
  Window* w = window();
  if (!w) return;
  // The page has no close, move or reload control of its own: the desktop's frame gives them.
  // Set first, so that the shown window never flips between framed and frameless.
  w->setKeepsDesktopFrame(true);
  const WebWindowSizes sizes = webWindowSizes(weatherStore().feedProvider());
  w->widget()->setMinimumSize(toQSize(sizes.minimum));
  // Only the size changes, so the window keeps its origin. The 360 by 540 of provider 2 lies
  // within the limits set around it.
  if (sizes.size) w->setFrame(Rect{w->frame().origin, *sizes.size});
  w->widget()->setMaximumSize(toQSize(sizes.maximum));
  w->setTitlebarAppearsTransparent(true);
  w->setAlphaValue(1.0);
  w->setOpaque(true);
  w->setBackgroundColor(Color::hex("1E2023"));
  w->setTitleVisible(false);
  w->setStyleMask(w->styleMask() | style_mask::FullSizeContentView);
}

void WeatherWeb::setupWebPage() {
  Window* w = window();
  // A page closed within the half second loads nothing.
  if (!w || !w->isVisible() || !webPage) return;
  w->setMovableByWindowBackground(true);
  const std::filesystem::path folder = applicationSupportDirectory();
  preparePrivateFolder(folder);
  DefaultsStore& defaults = settings();
  for (const char* key :
       {"WebDatabaseDirectory", "LocalStorageDatabasePath", "_setLocalStorageDatabasePath"})
    defaults.setString(key, folder.string());
  defaults.setBool("setLocalStorageEnabled", true);
  // Background, style sheet and script all come before load: the engine view runs its scripts as a
  // document is created, so one set later would miss this page.
  webPage->setDrawsBackground(false);
  installUserStyleSheet();
  webPage->setLoadScript(kCleanUpScript);
  const std::optional<QUrl> target = providerPageAddress(
      weatherStore().feedProvider(), defaults.stringForKey("UDCurrentWeatherURL"),
      ProviderPageSites::fromConfiguration());
  if (target)
    webPage->load(*target);
  else
    qCWarning(wkAppLog, "The provider's site is not configured; the provider page stays empty.");
}

void WeatherWeb::installUserStyleSheet() {
  if (webPage) webPage->setUserStyleSheet(kUserStyleSheet);
}

void registerWeatherWeb(const ScreenServicesPtr& services, WebPageViewFactory factory) {
  Storyboard& main = Storyboard::define("Main");
  // The services and the factory are captured by value, because the builder runs after this
  // function has returned.
  main.addViewController("WeatherWeb", [services, factory] {
    auto controller = makeWithServices<WeatherWeb>(services, factory);
    controller->setViewBuilder(formViewBuilder<Ui::WeatherWebForm>());
    return controller;
  });
  // Removed first, so that registering again does not leave two segues of the same name.
  main.removeSegue("WeatherController", "ShowWeatherWeb");
  main.addSegue({"WeatherController", "ShowWeatherWeb", "WeatherWeb", SegueKind::Window, "", ""});
}

}  // namespace wk
