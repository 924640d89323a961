// The provider page's web view on Qt WebEngine: JavaScript and local storage on, one profile
// shared by the open pages with its storage and cache under the application's data folder, the
// user style sheet and the load script injected into every frame as page scripts, and only
// http and https navigations accepted, in every frame.
#pragma once

#include <filesystem>
#include <memory>

#include "screens/weather_web.h"

class QWebEngineProfile;
class QWebEnginePage;
class QWebEngineView;

namespace wk {

class WebEnginePageView : public WebPageView {
  Q_OBJECT

 public:
  explicit WebEnginePageView(const std::filesystem::path& folder, QWidget* parent = nullptr);
  ~WebEnginePageView() override;

  void setUserStyleSheet(const std::string& css) override;
  void setLoadScript(const std::string& script) override;
  void setDrawsBackground(bool draws) override;
  void load(const QUrl& url) override;
  void stopLoading() override;

  QWebEnginePage* page() const { return page_.get(); }
  QWebEngineProfile* profile() const { return profile_.get(); }

 private:
  void replaceScript(const QString& name, const QString& source);

  std::shared_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<QWebEnginePage> page_;
  QWebEngineView* view_ = nullptr;
};

// Registers the provider page with this web view (registerWeatherWeb).
void registerWebEnginePage();

}  // namespace wk
