// AppDelegate: the one application delegate, alive for the whole run. Its constructor publishes
// it, notes a first run of this version and registers the defaults; the end of launch migrates an
// older installation, arms the refresh loop, applies the Dock-icon policy, and in the main
// product watches reachability. It keeps the registered weather screens (weakly: a screen that
// has gone is skipped and dropped), the saved places' array controller, and the one-second
// refresh guard. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/weather_screens.h"
#include "platform/controllers/array_controller.h"
#include "platform/core/notification_center.h"
#include "platform/ui/application.h"

namespace wk {

class AppDelegate;

// The one application delegate; nullptr until its constructor publishes itself.
AppDelegate* appDelegate();
void setAppDelegate(AppDelegate* delegate);

class AppDelegate : public QObject, public ApplicationDelegate {
  Q_OBJECT

 public:
  AppDelegate();
  ~AppDelegate() override;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Registers the default settings in userDefaults(): the fixed table, then the refresh
  // interval chosen by the bundle name.
  void registerDefaults();

  // ---- Fields other parts read and write.
  std::shared_ptr<ArrayController> arrLocation;
  std::shared_ptr<ArrayController> arrWeather;
  std::string lastLocationGPS;
  std::int64_t reachProcced = 0;
  bool isLunched = false;
  bool bIsOldVersion = false;
  bool isLiteVersion = false;
  bool isAirVersion = false;
  std::int64_t lastSS = 0;

  // Screens register when their view loads; entries that have gone are dropped.
  void registerController(QObject* controller);
  std::vector<QObject*> controllers();
  // The main weather screens among the registered controllers, in order.
  std::vector<WeatherControllerBase*> weatherControllers();
  WeatherControllerBase* weatherController() const { return weatherController_; }
  void setWeatherController(WeatherControllerBase* c) { weatherController_ = c; }

  // ---- Application delegate steps.
  void applicationDidFinishLaunching() override;
  void applicationDidBecomeActive() override { setScenesAnimating(true); }
  void applicationDidResignActive() override { setScenesAnimating(false); }
  bool applicationShouldHandleReopen(bool) override { return true; }
  void applicationWillTerminate() override;

  // ---- Refresh loop and activation.
  void weatherTimerFired();
  void refreshAllWeather();
  void reloavUveraraControllers();
  void setScenesAnimating(bool active);
  void postWeatherDisplayNotification();
  // The refresh interval in seconds: "UVUveraraTimer" minutes, one minute when that is not a
  // positive number (a zero interval would re-arm on every turn).
  static double refreshIntervalSeconds();

  // ---- Reachability.
  void networkStatusChanged(const Notification& note);

  // ---- Dock-icon policy, status item and clocks (their desktop forms come with the tray).
  void applyDockIconPolicy();
  virtual void setupStatusBarIcon() {}
  virtual void startClockTimer(double /*interval*/) {}

  // ---- Help and support.
  std::string supportMailBody() const;
  // The mailto: address of the support message, every part percent-encoded.
  std::string supportMailUrl() const;
  void composeSupportMail();
  void openHelpLink(QObject* sender);

  // ---- Actions the interface files wire by name.
  Q_INVOKABLE void openPrefernce(QObject* sender);
  Q_INVOKABLE void hotKeyOne();
  Q_INVOKABLE void hotKeyTwo();
  Q_INVOKABLE void hotKeyThree();
  Q_INVOKABLE void showHelp(QObject* sender) { openHelpLink(sender); }
  Q_INVOKABLE void helpEmail(QObject* sender);
  Q_INVOKABLE void terminate(QObject* sender);

 private:
  void loadSavedLocations();

  std::vector<QPointer<QObject>> controllers_;
  QPointer<WeatherControllerBase> weatherController_;
  NotificationCenter::Token reachToken_ = 0;
};

}  // namespace wk
