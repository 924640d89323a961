// The Qt backend of the reachability monitor: QNetworkInformation (NetworkManager, else glib).
#include <poll.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QNetworkInformation>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/core/log.h"
#include "platform/ui/reachability.h"

namespace wk::reachability_backend {

namespace {

NetworkReachability fromQt(QNetworkInformation::Reachability r) {
  switch (r) {
    case QNetworkInformation::Reachability::Online:
      return NetworkReachability::Reachable;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
      return NetworkReachability::NotReachable;
    case QNetworkInformation::Reachability::Unknown:
      break;
  }
  return NetworkReachability::Unknown;
}

void load() {
  if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance()) {
    warnOnce(wkDesktopLog,
             QStringLiteral("No network information service: reachability is not watched."));
    return;
  }
  QNetworkInformation* info = QNetworkInformation::instance();
  ReachabilityMonitor::shared().begin(fromQt(info->reachability()));
  QObject::connect(
      info, &QNetworkInformation::reachabilityChanged, info,
      [](QNetworkInformation::Reachability r) { ReachabilityMonitor::shared().report(fromQt(r)); });
}

// The bus's second counts while this thread is free to hear its answer. A check that comes late
// (start-up held the thread: a software GL context, a busy machine) judges nothing, since the
// handshake may not even have left and an answer may wait unread; nor does one that finds input
// waiting. Either gives the bus a fresh second, without waiting.
void judgeAfterASecond(QLocalSocket* socket, const std::function<void(SystemBus)>& finish) {
  constexpr int kSecondMs = 1000, kLateMs = 250;
  QElapsedTimer armed;
  armed.start();
  QTimer::singleShot(kSecondMs, socket, [socket, finish, armed] {
    pollfd input{static_cast<int>(socket->socketDescriptor()), POLLIN, 0};
    const bool waiting = input.fd >= 0 && ::poll(&input, 1, 0) > 0;
    if (waiting || armed.elapsed() > kSecondMs + kLateMs) {
      judgeAfterASecond(socket, finish);
      return;
    }
    finish(SystemBus::Silent);
  });
}

}  // namespace

// Whether the system bus answers at all, asked on its socket without waiting: a bus daemon that
// is stopped would hold any Qt connection to it (its handshake waits without bound), and the
// program's exit with it. The bus's own handshake is begun and its first line waited for. A
// transport other than a local socket is left to Qt.
void askSystemBus(std::function<void(SystemBus)> then) {
  const QString address =
      qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS",
                           QStringLiteral("unix:path=/var/run/dbus/system_bus_socket"))
          .section(';', 0, 0);
  QString path;
  bool abstract = false;
  if (address.startsWith(QStringLiteral("unix:"))) {
    for (const QString& part : address.mid(5).split(',')) {
      if (part.startsWith(QStringLiteral("path="))) path = part.mid(5);
      if (part.startsWith(QStringLiteral("abstract="))) {
        path = part.mid(9);
        abstract = true;
      }
    }
  }
  if (path.isEmpty()) {
    then(SystemBus::Answers);
    return;
  }
  auto* socket = new QLocalSocket(QCoreApplication::instance());
  if (abstract) socket->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
  auto finish = [socket, then = std::move(then),
                 done = std::make_shared<bool>(false)](SystemBus bus) {
    if (*done) return;
    *done = true;
    socket->abort();
    socket->deleteLater();
    then(bus);
  };
  QObject::connect(socket, &QLocalSocket::connected, socket, [socket] {
    socket->write(QByteArray(1, '\0') + "AUTH EXTERNAL " +
                  QByteArray::number(static_cast<qulonglong>(::getuid())).toHex() + "\r\n");
  });
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, finish] {
    if (socket->canReadLine()) finish(SystemBus::Answers);
  });
  QObject::connect(socket, &QLocalSocket::errorOccurred, socket,
                   [finish](QLocalSocket::LocalSocketError) { finish(SystemBus::Absent); });
  judgeAfterASecond(socket, finish);
  socket->connectToServer(path);
}

namespace {

void askNetworkService() {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    load();
    return;
  }
  const QDBusMessage ping = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.NetworkManager"),
      QStringLiteral("/org/freedesktop/NetworkManager"),
      QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
  auto* watcher =
      new QDBusPendingCallWatcher(bus.asyncCall(ping, 2000), QCoreApplication::instance());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [](QDBusPendingCallWatcher* call) {
                     call->deleteLater();
                     const QDBusPendingReply<> reply = *call;
                     const QDBusError::ErrorType error =
                         reply.isError() ? reply.error().type() : QDBusError::NoError;
                     if (error == QDBusError::NoError || error == QDBusError::ServiceUnknown) {
                       load();
                       return;
                     }
                     warnOnce(wkDesktopLog, QStringLiteral("The network information service does "
                                                           "not answer: reachability is not "
                                                           "watched."));
                   });
}

}  // namespace

// Qt's NetworkManager backend reads the service's properties when it loads, on this thread,
// with a call that waits up to 25 s: a service that owns its name but does not answer would hold
// the interface, and a Quit, that long. So the bus and then the service are asked first without
// waiting; the backend loads once the service answers, or at once when nothing owns the name or
// there is no bus (Qt then takes its other backend). A silent bus or service is left alone.
void start() {
  askSystemBus([](SystemBus bus) {
    if (bus == SystemBus::Silent) {
      warnOnce(wkDesktopLog,
               QStringLiteral("The system bus does not answer: reachability is not watched."));
      return;
    }
    // Without a bus Qt's other backend serves at once.
    if (bus == SystemBus::Absent) {
      load();
      return;
    }
    askNetworkService();
  });
}

}  // namespace wk::reachability_backend
