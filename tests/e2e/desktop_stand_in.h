// The desktop around the program under test, on the private session bus: a notification server
// (org.freedesktop.Notifications) and a tray watcher (org.kde.StatusNotifierWatcher) that log
// what the program hands them. Both answer from the thread that pumps events.
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace wk::e2e {

// A name and object taken on the session bus, given back when this goes, so that the next test
// on the same bus can take them (or run without them).
struct BusClaim {
  BusClaim() = default;
  BusClaim(const BusClaim&) = delete;
  BusClaim& operator=(const BusClaim&) = delete;
  ~BusClaim();
  bool take(QObject* object, const QString& service, const QString& path, QString* error);

 private:
  QString service_, path_;
};

struct ShownNotification {
  uint id = 0;
  QString appName, summary, body;
};

class NotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  // Takes the name on the session bus; false (with the reason in error) when it is taken.
  bool start(QString* error);
  const std::vector<ShownNotification>& shown() const { return shown_; }

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int timeout);
  QStringList GetCapabilities();
  QString GetServerInformation(QString& vendor, QString& version, QString& protocolVersion);
  void CloseNotification(uint id);

 signals:
  void NotificationClosed(uint id, uint reason);
  void ActionInvoked(uint id, const QString& actionKey);

 private:
  std::vector<ShownNotification> shown_;
  uint lastId_ = 0;
  BusClaim claim_;
};

// A registered tray item: the bus name that serves it and its object path.
struct TrayItem {
  QString service, path;
};

class StatusNotifierWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
  Q_PROPERTY(int ProtocolVersion READ protocolVersion)

 public:
  bool start(QString* error);
  const std::vector<TrayItem>& items() const { return items_; }

  QStringList registeredStatusNotifierItems() const;
  bool isStatusNotifierHostRegistered() const { return true; }
  int protocolVersion() const { return 0; }

 public slots:
  void RegisterStatusNotifierItem(const QString& serviceOrPath, const QDBusMessage& message);
  void RegisterStatusNotifierHost(const QString& service);

 signals:
  void StatusNotifierItemRegistered(const QString& item);
  void StatusNotifierItemUnregistered(const QString& item);
  void StatusNotifierHostRegistered();

 private:
  std::vector<TrayItem> items_;
  BusClaim claim_;
};

}  // namespace wk::e2e
