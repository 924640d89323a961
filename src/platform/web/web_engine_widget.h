// The provider page's web view on Qt WebEngine as the plugin "welkinary-web" makes it. The engine
// and the libraries it brings (tens of MiB once mapped and relocated) stay out of the program
// until the page first opens: the program loads the plugin then (web_engine_page.h). The plugin
// and the program share only this header and Qt, so everything here is inline or virtual.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QWebEnginePage;
class QWebEngineProfile;

namespace wk {

// A load that failed as the engine tells it: QWebEngineLoadingInfo's error domain (as a number),
// its error code (a network error number, or the HTTP status) and its own text.
struct PageLoadFailure {
  int domain = 0;
  int code = 0;
  QString engineText;
};

class WebEngineWidget : public QWidget {
 public:
  using QWidget::QWidget;
  // The engine shows no error page of its own: a failed load is told here, and every load that
  // starts to loadStarted.
  std::function<void(const PageLoadFailure&)> loadFailed;
  std::function<void()> loadStarted;
  virtual void setUserStyleSheet(const QString& css) = 0;
  virtual void setLoadScript(const QString& script) = 0;
  virtual void setDrawsBackground(bool draws) = 0;
  virtual void load(const QUrl& url) = 0;
  virtual void stopLoading() = 0;
  virtual QWebEnginePage* page() const = 0;
  virtual QWebEngineProfile* profile() const = 0;
};

// The plugin's one entry point: a new view whose storage and cache go below the folder.
using MakeWebEngineWidget = WebEngineWidget* (*)(const QString& folder);
inline constexpr const char* kMakeWebEngineWidget = "welkinary_make_web_engine_widget";

}  // namespace wk
