// The provider page's web view: the page itself is Qt WebEngine's, made by the plugin
// "welkinary-web" (web_engine_widget.h), which is loaded when the first page opens so that the
// engine costs nothing before. The plugin is looked for in the program's library folder
// (lib/welkinary beside bin/, in the build tree as in an installation), then where the build put
// it (for test programs); without it the page shows no web view and the log says why, once.
// Where the engine cannot start (as root, its sandbox not switched off: the engine would end the
// whole program) neither is loaded: the page says why in words, and so does the log, once. A
// load that fails shows the program's own words and the cause, not the engine's error page.
#pragma once

#include <QLabel>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/web_page_view.h"
#include "platform/web/web_engine_widget.h"

namespace wk {

// What decides whether the engine can start: the effective user, whether
// QTWEBENGINE_DISABLE_SANDBOX is set, and QTWEBENGINE_CHROMIUM_FLAGS with the program's arguments.
struct EngineStartEnvironment {
  unsigned effectiveUser = 0;
  bool sandboxDisabled = false;
  std::string flags;
  static EngineStartEnvironment current();
};

// Why the engine cannot start there, in words; none where it can.
std::optional<std::string> engineStartRefusal(const EngineStartEnvironment& environment);

// The cause of a failed load in words ("The connection was refused."); none for a load that was
// stopped.
std::optional<std::string> pageFailureCause(const PageLoadFailure& failure);

inline constexpr const char* kPageCannotOpen = "The provider page cannot open.";
inline constexpr const char* kPageNotLoaded = "The provider page could not be loaded.";

// A page that says why it shows nothing: the headline over its cause, light on the page's dark.
class PageNote : public QLabel {
  Q_OBJECT

 public:
  explicit PageNote(QWidget* parent = nullptr);
  void say(const std::string& headline, const std::string& cause);
  const std::string& headline() const { return headline_; }
  const std::string& cause() const { return cause_; }

 private:
  std::string headline_, cause_;
};

class WebEnginePageView : public WebPageView {
  Q_OBJECT

 public:
  // Takes the engine's view as its only child but for the note of a failed load.
  explicit WebEnginePageView(WebEngineWidget* engine, QWidget* parent = nullptr);

  void setUserStyleSheet(const std::string& css) override;
  void setLoadScript(const std::string& script) override;
  void setDrawsBackground(bool draws) override;
  void load(const QUrl& url) override;
  void stopLoading() override;

  QWebEnginePage* page() const { return engine_->page(); }
  QWebEngineProfile* profile() const { return engine_->profile(); }
  const PageNote& note() const { return *note_; }

 private:
  WebEngineWidget* engine_;
  PageNote* note_;
};

// The page where the engine cannot start: the note of why, and nothing it loads.
class UnavailablePageView : public WebPageView {
  Q_OBJECT

 public:
  UnavailablePageView(const std::string& cause, QWidget* parent = nullptr);
  void setUserStyleSheet(const std::string&) override {}
  void setLoadScript(const std::string&) override {}
  void setDrawsBackground(bool) override {}
  void load(const QUrl&) override {}
  void stopLoading() override {}
  const PageNote& note() const { return *note_; }

 private:
  PageNote* note_;
};

// A view on the engine, its storage and cache below the folder; the unavailable page where the
// engine cannot start; none when the plugin cannot be loaded. A `WebPageViewFactory`.
WebPageView* makeWebEnginePageView(const std::filesystem::path& folder);
// The same in the environment given.
WebPageView* makeWebEnginePageViewIn(const EngineStartEnvironment& environment,
                                     const std::filesystem::path& folder);

}  // namespace wk
