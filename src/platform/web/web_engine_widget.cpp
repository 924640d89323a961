// The plugin "welkinary-web": the provider page's view on Qt WebEngine.
#include "platform/web/web_engine_widget.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>
#include <utility>

namespace wk {
namespace {

class ProviderWebPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return url.scheme() == "http" || url.scheme() == "https";
  }
};

// The engine reports its set-up (GL and surface types, its start parameters) on standard error
// when it starts, and the browser underneath logs its own faults there: a user who starts the
// program from a terminal sees pages of it on the provider page's first opening. Both stay
// quiet unless the user asked for them (QT_LOGGING_RULES naming the engine, QT_LOGGING_CONF, or
// a log flag of their own in QTWEBENGINE_CHROMIUM_FLAGS). Before the engine first starts.
QLoggingCategory::CategoryFilter earlierFilter = nullptr;

void quietEngineContext(QLoggingCategory* category) {
  if (earlierFilter) earlierFilter(category);
  if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0)
    category->setEnabled(QtInfoMsg, false);
}

void quietEngineStart() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains("--log-level") && !flags.contains("--enable-logging") &&
      !flags.contains("--disable-logging")) {
    // Fatal faults only.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            (flags.isEmpty() ? flags : flags + ' ') + "--log-level=3");
  }
  if (!qgetenv("QT_LOGGING_RULES").contains("qt.webengine") && qgetenv("QT_LOGGING_CONF").isEmpty())
    earlierFilter = QLoggingCategory::installFilter(quietEngineContext);
}

// One profile for all open pages: two profiles must not share a storage folder.
std::shared_ptr<QWebEngineProfile> sharedProfile(const QString& folder) {
  static std::weak_ptr<QWebEngineProfile> shared;
  static QString sharedFolder;
  if (auto profile = shared.lock(); profile && sharedFolder == folder) return profile;
  auto profile = std::make_shared<QWebEngineProfile>(QStringLiteral("WeatherWeb"));
  const QString storage = QDir(folder).filePath(QStringLiteral("WebPage"));
  profile->setPersistentStoragePath(storage);
  profile->setCachePath(QDir(storage).filePath(QStringLiteral("Cache")));
  shared = profile;
  sharedFolder = folder;
  return profile;
}

// A JavaScript string literal of the text.
QString scriptString(const QString& text) {
  const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// JavaScript and local storage on, one profile shared by the open pages, the user style sheet
// and the load script injected into every frame as page scripts, and only http and https
// navigations accepted, in every frame.
class ProviderWebView final : public WebEngineWidget {
 public:
  explicit ProviderWebView(const QString& folder) : profile_(sharedProfile(folder)) {
    page_ = std::make_unique<ProviderWebPage>(profile_.get());
    QWebEngineSettings* settings = page_->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
    // Its error page is dark grey on the transparent page: the program says a failure itself.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    QObject::connect(
        page_.get(), &QWebEnginePage::loadingChanged, this,
        [this](const QWebEngineLoadingInfo& info) {
          if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus && loadStarted)
            loadStarted();
          if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && loadFailed)
            loadFailed({int(info.errorDomain()), info.errorCode(), info.errorString()});
        });
    view_ = new QWebEngineView(this);
    view_->setPage(page_.get());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
  }

  ~ProviderWebView() override {
    // The view before its page, the page before its profile.
    delete view_;
    page_.reset();
  }

  void setUserStyleSheet(const QString& css) override {
    replaceScript("userStyleSheet",
                  "(function () { var css = " + scriptString(css) +
                      "; function add() { var s = document.createElement('style'); "
                      "s.textContent = css; (document.head || document.documentElement)"
                      ".appendChild(s); } if (document.documentElement) add(); else "
                      "document.addEventListener('DOMContentLoaded', add); })();");
  }

  void setLoadScript(const QString& script) override {
    replaceScript("loadScript", "window.addEventListener('load', function () { try { " + script +
                                    "} catch (e) {} });");
  }

  void setDrawsBackground(bool draws) override {
    page_->setBackgroundColor(draws ? QColor(Qt::white) : QColor(Qt::transparent));
  }

  void load(const QUrl& url) override { page_->load(url); }
  void stopLoading() override { page_->triggerAction(QWebEnginePage::Stop); }
  QWebEnginePage* page() const override { return page_.get(); }
  QWebEngineProfile* profile() const override { return profile_.get(); }

 private:
  void replaceScript(const QString& name, const QString& source) {
    QWebEngineScriptCollection& scripts = page_->scripts();
    for (const QWebEngineScript& old : scripts.find(name)) scripts.remove(old);
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    scripts.insert(script);
  }

  std::shared_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<QWebEnginePage> page_;
  QWebEngineView* view_ = nullptr;
};

}  // namespace
}  // namespace wk

extern "C" Q_DECL_EXPORT wk::WebEngineWidget* welkinary_make_web_engine_widget(
    const QString& folder) {
  wk::quietEngineStart();
  return new wk::ProviderWebView(folder);
}
