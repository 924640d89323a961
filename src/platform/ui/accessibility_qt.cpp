// The accessibility bridge's start-up, bounded. Qt's bridge comes up at the first accessibility
// question (a label's first text), on the interface thread: where the session bus has an owner of
// "org.a11y.Bus", it reads that owner's Status properties one after the other with the bus's 25 s
// default, so an owner that never answers holds the first window some 50 s, and nothing in Qt
// bounds that wait. So the program asks the same question first, with a short timeout. An answer
// (or no owner at all) leaves Qt to do as it always does. Silence lets Qt skip its reads for
// this run (QT_LINUX_ACCESSIBILITY_ALWAYS_ON, set only while the bridge comes up): the bridge
// then asks for the accessibility bus's address without waiting, and connects if an answer ever
// comes.
#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QGuiApplication>

#include "platform/core/log.h"
#include "platform/ui/application.h"

namespace wk {

void Application::boundAccessibilityStartUp() {
  // An explicit address, or a bridge always on, makes Qt read no status.
  if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS") ||
      qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
    return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  const QString service = QStringLiteral("org.a11y.Bus");
  QDBusMessage call = QDBusMessage::createMethodCall(
      service, QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  call << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
  // Qt starts no accessibility bus either; it only watches for one.
  call.setAutoStartService(false);
  constexpr int kTimeoutMs = 1000;
  QDBusPendingCall pending = bus.asyncCall(call, kTimeoutMs);
  pending.waitForFinished();
  const QDBusError::ErrorType error = pending.error().type();
  if (error != QDBusError::NoReply && error != QDBusError::Timeout && error != QDBusError::TimedOut)
    return;
  warnOnce(wkDesktopLog, QStringLiteral("The accessibility bus does not answer on the session "
                                        "bus; accessibility connects if it answers later."));
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  (void)QAccessible::isActive();  // brings the bridge up now, while the variable is set
  // Programs started from here (a browser for a link) decide for themselves.
  qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

}  // namespace wk
