/*
 * Puts a Qt WebEngine view behind the interface that the provider page's controller drives. Each
 * view has a page of its own, while views open on the same folder share a profile and with it
 * their storage and cache. The style sheet and load script are kept in the page's script
 * collection and take effect in documents created afterwards, so callers set them before loading.
 */
#include "screens/web/web_engine_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace wk {

namespace {

class ProviderWebPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  // Asked for links and redirects as well as for load. The unnamed last argument tells main frame
  // from subframe; ignoring it applies the rule to both.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return url.scheme() == "http" || url.scheme() == "https";
  }
};

// One profile for all open pages: two profiles must not share a storage folder.
std::shared_ptr<QWebEngineProfile> sharedProfile(const std::filesystem::path& folder) {
  // Held weakly: the open views keep the profile alive, and after the last one closes the next
  // call makes a new one.
  static std::weak_ptr<QWebEngineProfile> shared;
  static std::filesystem::path sharedFolder;
  if (auto profile = shared.lock(); profile && sharedFolder == folder) return profile;
  // A profile with a name keeps its data on disk; one without would keep it in memory only.
  auto profile = std::make_shared<QWebEngineProfile>(QStringLiteral("WeatherWeb"));
  const std::filesystem::path storage = folder / "WebPage";
  profile->setPersistentStoragePath(QString::fromStdString(storage.string()));
  profile->setCachePath(QString::fromStdString((storage / "Cache").string()));
  shared = profile;
  sharedFolder = folder;
  return profile;
}

// A JavaScript string literal of the text.
QString scriptString(const std::string& text) {
  // A JSON document needs an array or object at its top, so the text is wrapped in an array and
  // the brackets are cut off: a"b becomes ["a\"b"], then "a\"b".
  const QByteArray json =
      QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

WebEnginePageView::WebEnginePageView(const std::filesystem::path& folder, QWidget* parent)
    : WebPageView(parent), profile_(sharedProfile(folder)) {
  page_ = std::make_unique<ProviderWebPage>(profile_.get());
  QWebEngineSettings* settings = page_->settings();
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
  view_ = new QWebEngineView(this);
  // The view does not take ownership of the page; page_ keeps it.
  view_->setPage(page_.get());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

WebEnginePageView::~WebEnginePageView() {
  // The view before its page, the page before its profile.
  delete view_;
  // The profile_ member is released after this body, so the page never outlives its profile.
  page_.reset();
}

void WebEnginePageView::replaceScript(const QString& name, const QString& source) {
  QWebEngineScriptCollection& scripts = page_->scripts();
  // Removing the old script of that name makes a second call replace it, not add to it. The search
  // returns a list of its own, so removal does not disturb the loop.
  for (const QWebEngineScript& old : scripts.find(name)) scripts.remove(old);
  QWebEngineScript script;
  script.setName(name);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  // This world shares the document with the page's own scripts but not their variables.
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(source);
  scripts.insert(script);
}

void WebEnginePageView::setUserStyleSheet(const std::string& css) {
  // At document creation there may be no root element yet; the style is then added once the
  // document has been parsed.
  replaceScript("userStyleSheet",
                "(function () { var css = " + scriptString(css) +
                    "; function add() { var s = document.createElement('style'); "
                    "s.textContent = css; (document.head || document.documentElement)"
                    ".appendChild(s); } if (document.documentElement) add(); else "
                    "document.addEventListener('DOMContentLoaded', add); })();");
}

void WebEnginePageView::setLoadScript(const std::string& script) {
  // The script is pasted in as code, so it must be complete statements. An error ends it at that
  // statement, silently.
  replaceScript("loadScript", "window.addEventListener('load', function () { try { " +
                                  QString::fromStdString(script) + "} catch (e) {} });");
}

void WebEnginePageView::setDrawsBackground(bool draws) {
  page_->setBackgroundColor(draws ? QColor(Qt::white) : QColor(Qt::transparent));
}

void WebEnginePageView::load(const QUrl& url) {
  page_->load(url);
}

void WebEnginePageView::stopLoading() {
  page_->triggerAction(QWebEnginePage::Stop);
}

void registerWebEnginePage() {
  // Made without a parent; the container's layout takes the view over.
  registerWeatherWeb([](const std::filesystem::path& folder) -> WebPageView* {
    return new WebEnginePageView(folder);
  });
}

}  // namespace wk
