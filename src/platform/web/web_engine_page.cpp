/*
 * Makes the page view and decides what it shows when the engine cannot run or a load fails. The
 * start environment is judged first, and only if it passes is the plugin searched for and its
 * factory called. The resulting widget is wrapped in a view that shows either the engine or a
 * note. The engine reports back through two callbacks: a started load brings the engine's view
 * back, a failed one swaps in the note with a cause worked out from the error's domain and code.
 */
#include "platform/web/web_engine_page.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QVBoxLayout>
#include <string_view>
#include <utility>

Q_LOGGING_CATEGORY(lcWeb, "wk.web", QtInfoMsg)

namespace wk {

namespace {

// Loaded once, kept for the rest of the run (the engine cannot be unloaded); none when missing.
MakeWebEngineWidget engineFactory() {
  // The initializer runs on the first call only, so a failed search is remembered too: later calls
  // return null without trying or logging again.
  static MakeWebEngineWidget factory = [] {
    const QStringList places{QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/" WK_WEB_PLUGIN_FROM_PROGRAM "/welkinary-web"),
                             QStringLiteral(WK_WEB_PLUGIN_BUILT)};
    QString errors;
    for (const QString& place : places) {
      // QLibrary's destructor does not unload the library, so the resolved pointer stays valid
      // after this local is gone.
      QLibrary plugin(place);
      if (auto make = reinterpret_cast<MakeWebEngineWidget>(plugin.resolve(kMakeWebEngineWidget))) {
        return make;
      }
      errors += "\n  " + plugin.errorString();
    }
    qCWarning(lcWeb, "The web page plugin does not load, so the provider page stays empty:%s",
              qPrintable(errors));
    return MakeWebEngineWidget{};
  }();
  return factory;
}

// QWebEngineLoadingInfo's domains, as numbers.
constexpr int kCertificateDomain = 3;
constexpr int kHttpStatusDomain = 7;

QVBoxLayout* bareLayout(QWidget* view) {
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

}  // namespace

EngineStartEnvironment EngineStartEnvironment::current() {
  std::string flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString();
  // The argument list needs an application object; without one only the variable's flags count.
  // The space put before each argument lets engineStartRefusal match whole words.
  if (QCoreApplication::instance())
    for (const QString& argument : QCoreApplication::arguments())
      flags += ' ' + argument.toStdString();
  return {static_cast<unsigned>(::geteuid()),
          qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), flags};
}

std::optional<std::string> engineStartRefusal(const EngineStartEnvironment& environment) {
  if (environment.effectiveUser != 0 || environment.sandboxDisabled) return std::nullopt;
  // Only a whole word counts. In "--no-sandbox-x --no-sandbox" the hit at 0 ends at 12, before a
  // '-', and is passed over; the search goes on from 1 and accepts the hit at 15.
  for (std::size_t at = environment.flags.find("--no-sandbox"); at != std::string::npos;
       at = environment.flags.find("--no-sandbox", at + 1)) {
    const std::size_t end = at + std::string_view("--no-sandbox").size();
    const bool starts = at == 0 || environment.flags[at - 1] == ' ';
    const bool ends = end == environment.flags.size() || environment.flags[end] == ' ';
    if (starts && ends) return std::nullopt;
  }
  return "Its web engine cannot start as root with its sandbox on. Start the program with "
         "QTWEBENGINE_DISABLE_SANDBOX=1 set to open it.";
}

std::optional<std::string> pageFailureCause(const PageLoadFailure& failure) {
  // The domain is checked before the code because both kinds of number share one field: code 404
  // in this domain is a status, not a network error.
  if (failure.domain == kHttpStatusDomain)
    return "The server answered with status " + std::to_string(failure.code) + ".";
  if (failure.domain == kCertificateDomain) return "The server's certificate was refused.";
  // Chromium's network error numbers.
  switch (failure.code) {
    case -3:  // aborted: the page was stopped or left
      // No cause tells the loadFailed handler to leave the view as it is.
      return std::nullopt;
    case -102:
      return "The connection was refused.";
    case -105:
    case -137:
      return "The host was not found.";
    case -106:
      return "The computer is not connected to a network.";
    case -7:
    case -118:
      return "The server did not answer in time.";
    case -100:
    case -101:
    case -324:
      return "The server closed the connection.";
    case -104:
    case -109:
      return "The server cannot be reached.";
    default:
      break;
  }
  if (failure.engineText.isEmpty()) return "The web engine gave no reason.";
  return "The web engine says: " + failure.engineText.toStdString();
}

PageNote::PageNote(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setMargin(24);
  // Plain text keeps markup in the engine's own message from being interpreted.
  setTextFormat(Qt::PlainText);
  // Light on the page window's dark (#1E2023): 13.5:1.
  setStyleSheet(QStringLiteral("color: #E8EAED; background-color: #1E2023;"));
  // Hidden explicitly, so showing the parent does not show an empty note; say() reveals it.
  hide();
}

void PageNote::say(const std::string& headline, const std::string& cause) {
  headline_ = headline;
  cause_ = cause;
  setText(QString::fromStdString(headline + "\n\n" + cause));
  show();
}

WebEnginePageView::WebEnginePageView(WebEngineWidget* engine, QWidget* parent)
    : WebPageView(parent), engine_(engine), note_(new PageNote(this)) {
  // The Qt parent now owns the engine widget and deletes it with this view.
  engine_->setParent(this);
  QVBoxLayout* layout = bareLayout(this);
  layout->addWidget(engine_);
  layout->addWidget(note_);
  // Undoes what a failed load did, so a retry after a failure becomes visible again.
  engine_->loadStarted = [this] {
    note_->hide();
    engine_->show();
  };
  engine_->loadFailed = [this](const PageLoadFailure& failure) {
    const std::optional<std::string> cause = pageFailureCause(failure);
    if (!cause) return;
    qCInfo(lcWeb, "%s %s", kPageNotLoaded, cause->c_str());
    engine_->hide();
    note_->say(kPageNotLoaded, *cause);
  };
}

UnavailablePageView::UnavailablePageView(const std::string& cause, QWidget* parent)
    : WebPageView(parent), note_(new PageNote(this)) {
  bareLayout(this)->addWidget(note_);
  note_->say(kPageCannotOpen, cause);
}

void WebEnginePageView::setUserStyleSheet(const std::string& css) {
  engine_->setUserStyleSheet(QString::fromStdString(css));
}

void WebEnginePageView::setLoadScript(const std::string& script) {
  engine_->setLoadScript(QString::fromStdString(script));
}

void WebEnginePageView::setDrawsBackground(bool draws) {
  engine_->setDrawsBackground(draws);
}

void WebEnginePageView::load(const QUrl& url) {
  engine_->load(url);
}

void WebEnginePageView::stopLoading() {
  engine_->stopLoading();
}

WebPageView* makeWebEnginePageView(const std::filesystem::path& folder) {
  return makeWebEnginePageViewIn(EngineStartEnvironment::current(), folder);
}

WebPageView* makeWebEnginePageViewIn(const EngineStartEnvironment& environment,
                                     const std::filesystem::path& folder) {
  // Checked before engineFactory(), so a refused start never loads the plugin.
  if (const std::optional<std::string> refusal = engineStartRefusal(environment)) {
    static bool said = false;
    // The flag is shared by all calls: the log gets the refusal once, while each view still shows
    // it.
    if (!std::exchange(said, true)) qCWarning(lcWeb, "%s %s", kPageCannotOpen, refusal->c_str());
    return new UnavailablePageView(*refusal);
  }
  const MakeWebEngineWidget make = engineFactory();
  // Callers must expect null here, unlike after a refusal, which yields a view.
  if (!make) return nullptr;
  return new WebEnginePageView(make(QString::fromStdString(folder.string())));
}

}  // namespace wk
