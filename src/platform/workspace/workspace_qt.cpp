#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QStringList>
#include <QUrl>

#include "platform/core/log.h"
#include "platform/workspace/workspace.h"

namespace wk::workspace_backend {

void revealFiles(const std::vector<std::string>& fileUrls, std::function<void()> failed) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    warnOnce(wkDesktopLog, QStringLiteral("No session bus; cannot ask a file manager."));
    failed();
    return;
  }
  QStringList uris;
  for (const auto& u : fileUrls) uris << QString::fromStdString(u);
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1",
                                                     "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", "ShowItems");
  call << uris << QString();
  // A file manager that never answers must not hold the interface.
  auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call, 3000));
  QObject::connect(pending, &QDBusPendingCallWatcher::finished, pending,
                   [failed = std::move(failed)](QDBusPendingCallWatcher* done) {
                     done->deleteLater();
                     if (done->isError()) failed();
                   });
}

bool openUrl(const std::string& url) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace wk::workspace_backend
