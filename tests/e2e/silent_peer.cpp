// A peer on the session bus (or, with --system, on the bus DBUS_SYSTEM_BUS_ADDRESS names) that
// owns the names it is given and never answers anything, not even introspection: once it owns
// them it stops itself (SIGSTOP), so messages to it stay unread until it is killed. Prints
// "ready" when the names are its own.
//   silent_peer [--system] NAME...
#include <csignal>
#include <cstdio>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QThread>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList names = app.arguments().mid(1);
  const bool system = !names.isEmpty() && names.front() == QStringLiteral("--system");
  if (system) names.removeFirst();
  QDBusConnection bus = system ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "no bus\n");
    return 1;
  }
  for (const QString& name : names) {
    // The peer of a run just ended may still hold the name for a moment.
    QDeadlineTimer limit(10000);
    while (!bus.registerService(name)) {
      if (limit.hasExpired()) {
        std::fprintf(stderr, "cannot own %s\n", qPrintable(name));
        return 1;
      }
      QThread::msleep(50);
    }
  }
  std::printf("ready\n");
  std::fflush(stdout);
  ::raise(SIGSTOP);
  return 0;
}
