// The provider page's web view: the page itself is Qt WebEngine's, made by the plugin
// "welkinary-web" (web_engine_widget.h), which is loaded when the first page opens so that the
// engine costs nothing before. The plugin is looked for in the program's library folder
// (lib/welkinary beside bin/, in the build tree as in an installation), then where the build put
// it (for test programs); without it the page shows no web view and the log says why, once.
#pragma once

#include <filesystem>

#include "platform/ui/web_page_view.h"
#include "platform/web/web_engine_widget.h"

namespace wk {

class WebEnginePageView : public WebPageView {
  Q_OBJECT

 public:
  // Takes the engine's view as its only child.
  explicit WebEnginePageView(WebEngineWidget* engine, QWidget* parent = nullptr);

  void setUserStyleSheet(const std::string& css) override;
  void setLoadScript(const std::string& script) override;
  void setDrawsBackground(bool draws) override;
  void load(const QUrl& url) override;
  void stopLoading() override;

  QWebEnginePage* page() const { return engine_->page(); }
  QWebEngineProfile* profile() const { return engine_->profile(); }

 private:
  WebEngineWidget* engine_;
};

// A view on the engine, its storage and cache below the folder; none when the plugin cannot be
// loaded. A `WebPageViewFactory`.
WebPageView* makeWebEnginePageView(const std::filesystem::path& folder);

}  // namespace wk
