// The D-Bus backend of user notifications: org.freedesktop.Notifications on the session bus (or
// on the bus a test names). Calls block for at most three seconds; without a server the backend
// logs once and reports that nothing was handed over.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QVariantMap>
#include <cstdio>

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

void logOnce(const char* what) {
  static bool logged = false;
  if (!logged) std::fprintf(stderr, "welkinary: %s; notifications are not shown\n", what);
  logged = true;
}

}  // namespace

void useBus(const std::string& address) {
  if (!g_address.isEmpty()) {
    QDBusConnection::disconnectFromBus("wk.notifications." + g_address);
  }
  g_address = QString::fromStdString(address);
}

std::optional<std::uint32_t> notify(const Bubble& bubble, std::uint32_t replaces) {
  QDBusConnection connection = bus();
  if (!connection.isConnected()) {
    logOnce("no session bus");
    return std::nullopt;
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
  const QDBusMessage reply = connection.call(call, QDBus::Block, kTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    logOnce("no notification server answers");
    return std::nullopt;
  }
  return reply.arguments().first().toUInt();
}

void close(std::uint32_t id) {
  QDBusConnection connection = bus();
  if (!connection.isConnected()) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, "CloseNotification");
  call << uint(id);
  connection.call(call, QDBus::Block, kTimeoutMs);
}

}  // namespace wk::notifications_backend
