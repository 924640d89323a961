// The D-Bus backend of user notifications: org.freedesktop.Notifications on the session bus (or
// on the bus a test names). Nothing here waits for the server: a Notify call's answer comes back
// on the calling thread's event loop (at the latest after three seconds, as a failure), and a
// close is only sent. Without a server the backend logs once and reports that nothing was handed
// over.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

#include "platform/core/log.h"
#include "platform/ui/user_notifications.h"

namespace {

// The "image-data" hint: width, height, row stride, alpha, bits per sample, channels, bytes.
struct ImageData {
  QImage rgba;
};

QDBusArgument& operator<<(QDBusArgument& arg, const ImageData& image) {
  arg.beginStructure();
  arg << image.rgba.width() << image.rgba.height() << int(image.rgba.bytesPerLine()) << true << 8
      << 4
      << QByteArray(reinterpret_cast<const char*>(image.rgba.constBits()),
                    int(image.rgba.sizeInBytes()));
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, ImageData&) {
  return arg;  // only ever sent
}

}  // namespace

Q_DECLARE_METATYPE(ImageData)

namespace wk::notifications_backend {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kTimeoutMs = 3000;

QString g_address;  // empty: the session bus

QDBusConnection bus() {
  if (g_address.isEmpty()) return QDBusConnection::sessionBus();
  return QDBusConnection::connectToBus(g_address, "wk.notifications." + g_address);
}

void notShown(const char* why) {
  warnOnce(wkDesktopLog, QStringLiteral("%1; notifications are not shown").arg(why));
}

}  // namespace

void useBus(const std::string& address) {
  if (!g_address.isEmpty()) {
    QDBusConnection::disconnectFromBus("wk.notifications." + g_address);
  }
  g_address = QString::fromStdString(address);
}

void notify(const Bubble& bubble, std::uint32_t replaces, Reply reply) {
  QDBusConnection connection = bus();
  if (!connection.isConnected()) {
    notShown("no session bus");
    reply(std::nullopt);
    return;
  }
  static const QMetaType registered = qDBusRegisterMetaType<ImageData>();
  (void)registered;
  QVariantMap hints;
  if (!bubble.icon.isNull()) {
    hints["image-data"] =
        QVariant::fromValue(ImageData{bubble.icon.convertToFormat(QImage::Format_RGBA8888)});
  }
  // The server shows the application's own icon and name from its desktop entry.
  if (const QString entry = QGuiApplication::desktopFileName(); !entry.isEmpty()) {
    hints["desktop-entry"] = entry;
  }
  if (bubble.soundName) {
    hints["sound-name"] = QString::fromStdString(*bubble.soundName);
  } else {
    hints["suppress-sound"] = true;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
  call << QString::fromStdString(bubble.appName) << uint(replaces)
       << QString::fromStdString(bubble.appIcon) << QString::fromStdString(bubble.summary)
       << QString::fromStdString(bubble.body) << QStringList() << hints << int(-1);
  auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(call, kTimeoutMs));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [reply = std::move(reply)](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     const QDBusPendingReply<uint> answer = *finished;
                     if (answer.isError()) {
                       notShown("no notification server answers");
                       reply(std::nullopt);
                       return;
                     }
                     reply(answer.value());
                   });
}

void close(std::uint32_t id) {
  QDBusConnection connection = bus();
  if (!connection.isConnected()) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, "CloseNotification");
  call << uint(id);
  connection.send(call);
}

}  // namespace wk::notifications_backend
