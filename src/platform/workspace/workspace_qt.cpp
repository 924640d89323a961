#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

#include "platform/core/child_environment.h"
#include "platform/core/log.h"
#include "platform/workspace/workspace.h"

namespace wk::workspace_backend {

namespace {
// Every program started from here goes through this: with the user's environment, not the
// settings this program made for its own renderer.
void prepare(QProcess& process, const QString& program, const QStringList& arguments) {
  process.setProgram(program);
  process.setArguments(arguments);
  process.setProcessEnvironment(childEnvironment());
}
}  // namespace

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
  // As written: a URL lower-cases its host, and some schemes carry a case-sensitive identifier
  // there. In a sandbox xdg-open is the portal's.
  QProcess opener;
  prepare(opener, QStringLiteral("xdg-open"), {QString::fromStdString(url)});
  if (opener.startDetached()) return true;
  warnOnce(wkDesktopLog, QStringLiteral("No xdg-open; cannot open addresses."));
  return false;
}

void askSchemeHandler(const std::string& scheme, std::function<void(bool)> done) {
  auto* process = new QProcess();
  auto finish = [process, done = std::move(done)](bool handled) {
    process->disconnect();
    process->deleteLater();
    done(handled);
  };
  QObject::connect(process, &QProcess::finished, process, [process, finish](int code) {
    finish(code == 0 && !process->readAllStandardOutput().trimmed().isEmpty());
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) finish(false);
  });
  prepare(*process, QStringLiteral("xdg-mime"),
          {QStringLiteral("query"), QStringLiteral("default"),
           QStringLiteral("x-scheme-handler/") + QString::fromStdString(scheme)});
  process->start();
}

}  // namespace wk::workspace_backend
