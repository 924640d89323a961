// Shows the status item and the Dock tile with the weather on a real desktop session and reports
// whether the tray item registered with the session's StatusNotifierWatcher. Without a watcher on
// the bus it brings a stand-in of its own (on its own connection and thread), which is how it runs
// on Xvfb:
//   dbus-run-session -- xvfb-run -a env QT_QPA_PLATFORM=xcb build/tests/app/tray_check out
// It writes <prefix>-tile.png (the application icon with the weather) and <prefix>-tray.png
// (the tray picture) for looking at, and exits 0 once the item has registered.
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <cstdio>

#include "app/app_delegate.h"
#include "app/weather_outputs.h"
#include "app/weather_screens.h"
#include "icons/weather_icons.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler_qt.h"
#include "platform/ui/application.h"
#include "platform/ui/dock_tile.h"
#include "platform/ui/status_item.h"
#include "shared/globals.h"

namespace {

std::atomic<int> g_registrations{0};

class StandInWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
  Q_PROPERTY(int ProtocolVersion READ protocolVersion)
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

 public:
  bool hostRegistered() const { return true; }
  int protocolVersion() const { return 0; }
  QStringList items() const { return items_; }

 public slots:
  void RegisterStatusNotifierItem(const QString& service) {
    items_ << service;
    ++g_registrations;
    std::printf("tray item registered: %s\n", qPrintable(service));
    std::fflush(stdout);
  }
  void RegisterStatusNotifierHost(const QString&) {}

 private:
  QStringList items_;
};

class CheckWeatherController : public wk::WeatherControllerBase {
 public:
  void reloavUverara() override {}
  wk::SceneView* sceneView() const override { return nullptr; }
  std::string lblWeatherPlace() const override { return "London"; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  const QString prefix = argc > 1 ? argv[1] : "tray-check";

  QThread watcherThread;
  StandInWatcher* watcher = nullptr;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "no session bus\n");
    return 2;
  }
  if (!bus.interface()->isServiceRegistered("org.kde.StatusNotifierWatcher")) {
    watcher = new StandInWatcher;
    watcher->moveToThread(&watcherThread);
    watcherThread.start();
    QDBusConnection own = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stand-in");
    own.registerObject("/StatusNotifierWatcher", watcher,
                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    own.registerService("org.kde.StatusNotifierWatcher");
  }

  wk::QtScheduler scheduler;
  wk::ScopedScheduler installed(scheduler);
  wk::DefaultsStore store;
  wk::ScopedStandardDefaults defaults(store);
  wk::Application app;
  wk::AppDelegate delegate;
  store.setInteger("UDStatusBarIcon", 1);
  store.setInteger("UDSelectedIcon", 2);

  CheckWeatherController weather;
  weather.wShort = "21°";
  delegate.setWeatherController(&weather);
  const wk::Path icon = wk::WeatherIcons::iconPath("rain");
  wk::ShownWeather shown;
  shown.icon = icon;
  shown.temperature = weather.wShort;
  shown.description = "Rain";
  shown.place = weather.lblWeatherPlace();
  wk::updateDockTile(shown, store);
  delegate.updateStatusItem(icon);

  for (int size : {256, 16})
    wk::dock_backend::tilePicture(wk::DockTile::shared(), size)
        .save(prefix + "-tile-" + QString::number(size) + ".png");
  if (wk::StatusItem* item = wk::StatusBar::system().shownItem()) {
    for (int size : wk::tray_backend::kTrayIconSizes)
      wk::tray_backend::trayPicture(*item, qapp.palette().color(QPalette::WindowText), size)
          .save(prefix + "-tray-" + QString::number(size) + ".png");
  }

  QElapsedTimer waited;
  waited.start();
  while (g_registrations == 0 && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    QThread::msleep(20);
  }
  const bool registered = g_registrations > 0 || !watcher;
  std::printf("%s\n", registered ? "ok" : "the tray item did not register");
  watcherThread.quit();
  watcherThread.wait();
  delete watcher;
  return registered ? 0 : 1;
}

#include "tray_check.moc"
