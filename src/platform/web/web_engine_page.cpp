#include "platform/web/web_engine_page.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcWeb, "wk.web", QtInfoMsg)

namespace wk {

namespace {

// Loaded once, kept for the rest of the run (the engine cannot be unloaded); none when missing.
MakeWebEngineWidget engineFactory() {
  static MakeWebEngineWidget factory = [] {
    const QStringList places{QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/" WK_WEB_PLUGIN_FROM_PROGRAM "/welkinary-web"),
                             QStringLiteral(WK_WEB_PLUGIN_BUILT)};
    QString errors;
    for (const QString& place : places) {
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

}  // namespace

WebEnginePageView::WebEnginePageView(WebEngineWidget* engine, QWidget* parent)
    : WebPageView(parent), engine_(engine) {
  engine_->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(engine_);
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
  const MakeWebEngineWidget make = engineFactory();
  if (!make) return nullptr;
  return new WebEnginePageView(make(QString::fromStdString(folder.string())));
}

}  // namespace wk
