/*
 * Puts a notification service and a tray watcher on the session bus and records what the program
 * under test sends them. Both start() methods go through BusClaim::take, and calls then arrive as
 * slots while the test pumps events. Notifications and tray items are appended to vectors that the
 * test reads. The claim is a member of its server, so destroying the server gives the name back.
 */
#include "desktop_stand_in.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <cstdio>

namespace wk::e2e {

namespace {

constexpr auto kExported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                           QDBusConnection::ExportAllProperties;

}  // namespace

BusClaim::~BusClaim() {
  // service_ is set only after a successful take(), so a failed claim never releases a name here.
  if (service_.isEmpty()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(service_);
  bus.unregisterObject(path_);
}

bool BusClaim::take(QObject* object, const QString& service, const QString& path, QString* error) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    *error = "no session bus (run under dbus-run-session)";
    return false;
  }
  if (bus.interface()->isServiceRegistered(service)) {
    *error = service + " is already owned: this is not a private session bus";
    return false;
  }
  // The object goes first, so a client that sees the name appear already finds something at the
  // path.
  if (!bus.registerObject(path, object, kExported) || !bus.registerService(service)) {
    *error = "could not own " + service + ": " + bus.lastError().message();
    return false;
  }
  service_ = service;
  path_ = path;
  return true;
}

bool NotificationServer::start(QString* error) {
  return claim_.take(this, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                     error);
}

uint NotificationServer::Notify(const QString& appName, uint replacesId, const QString&,
                                const QString& summary, const QString& body, const QStringList&,
                                const QVariantMap&, int) {
  // Two calls with replacesId 0 get ids 1 and 2; a third with replacesId 1 returns 1 and leaves
  // lastId_ at 2.
  const uint id = replacesId ? replacesId : ++lastId_;
  // Replacements are appended too, so shown() counts Notify calls.
  shown_.push_back({id, appName, summary, body});
  std::printf("[desktop] notification %u from \"%s\": \"%s\" / \"%s\"\n", id, qPrintable(appName),
              qPrintable(summary), qPrintable(QString(body).replace('\n', " | ")));
  std::fflush(stdout);
  return id;
}

QStringList NotificationServer::GetCapabilities() {
  return {"body", "body-markup", "icon-static"};
}

// Qt D-Bus sends the return value first, then the non-const references as further output
// arguments.
QString NotificationServer::GetServerInformation(QString& vendor, QString& version,
                                                 QString& protocolVersion) {
  vendor = "Welkinary end-to-end test";
  version = "1";
  protocolVersion = "1.2";
  return "welkinary-e2e-desktop";
}

void NotificationServer::CloseNotification(uint id) {
  std::printf("[desktop] notification %u closed\n", id);
  std::fflush(stdout);
  // Reason 3 means closed by a CloseNotification call. The entry stays in shown_.
  emit NotificationClosed(id, 3);
}

bool StatusNotifierWatcher::start(QString* error) {
  return claim_.take(this, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", error);
}

QStringList StatusNotifierWatcher::registeredStatusNotifierItems() const {
  QStringList names;
  for (const TrayItem& item : items_) names << item.service + item.path;
  return names;
}

// Qt fills in the trailing message itself; it is not part of the D-Bus signature, and gives the
// sender's bus name.
void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& serviceOrPath,
                                                       const QDBusMessage& message) {
  // Items name either their bus name (object at the usual path) or only a path on the sender.
  TrayItem item = serviceOrPath.startsWith('/') ? TrayItem{message.service(), serviceOrPath}
                                                : TrayItem{serviceOrPath, "/StatusNotifierItem"};
  // Nothing removes items, so after a program restart the newest one is at the back.
  items_.push_back(item);
  std::printf("[desktop] tray item registered: %s%s\n", qPrintable(item.service),
              qPrintable(item.path));
  std::fflush(stdout);
  emit StatusNotifierItemRegistered(item.service + item.path);
}

void StatusNotifierWatcher::RegisterStatusNotifierHost(const QString& service) {
  std::printf("[desktop] tray host registered: %s\n", qPrintable(service));
  std::fflush(stdout);
  emit StatusNotifierHostRegistered();
}

}  // namespace wk::e2e
