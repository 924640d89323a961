#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QStringList>
#include <QUrl>

#include "platform/core/log.h"
#include "platform/workspace/workspace.h"

namespace wk::workspace_backend {

bool revealFiles(const std::vector<std::string>& fileUrls) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    warnOnce(wkDesktopLog, QStringLiteral("No session bus; cannot ask a file manager."));
    return false;
  }
  QStringList uris;
  for (const auto& u : fileUrls) uris << QString::fromStdString(u);
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1",
                                                     "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", "ShowItems");
  call << uris << QString();
  QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool openUrl(const std::string& url) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace wk::workspace_backend
