// The plugin "welkinary-web": the provider page's view on Qt WebEngine.
#include "platform/web/web_engine_widget.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>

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
  return new wk::ProviderWebView(folder);
}
