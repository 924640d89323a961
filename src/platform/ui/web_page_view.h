// A web page view as the screens see it: a widget that loads http and https pages with a user
// style sheet and a script run in every frame. The desktop's form is Qt WebEngine's, loaded as a
// plugin only when the first page opens (platform/web); tests and builds without the engine give
// a double. Main thread only.
#pragma once

#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

namespace wk {

// What a page needs of a web view.
class WebPageView : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  ~WebPageView() override;
  // Applies to every document loaded from now on, in every frame.
  virtual void setUserStyleSheet(const std::string& css) = 0;
  // Runs in every frame once that frame has loaded; errors in it are swallowed.
  virtual void setLoadScript(const std::string& script) = 0;
  // Off: the page's own background is left out and the window shows through.
  virtual void setDrawsBackground(bool draws) = 0;
  virtual void load(const QUrl& url) = 0;
  virtual void stopLoading() = 0;
};

// Makes the web view; its storage and cache go below the given folder.
using WebPageViewFactory = std::function<WebPageView*(const std::filesystem::path& folder)>;

}  // namespace wk
