// AppDelegate: the one application delegate, alive for the whole run. Its constructor publishes
// it, notes a first run of this version and registers the defaults; the end of launch migrates an
// older installation, arms the refresh loop, applies the Dock-icon policy, and in the main
// product watches reachability. It keeps the registered weather screens (weakly: a screen that
// has gone is skipped and dropped), the saved places' array controller, and the one-second
// refresh guard. It owns the status item and the Harbinel popover, registers the login item,
// and in the clock editions keeps the clock faces ticking. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application_actions.h"
#include "app/weather_screens.h"
#include "platform/controllers/array_controller.h"
#include "platform/core/defaults.h"
#include "platform/core/notification_center.h"
#include "platform/core/repeating_timer.h"
#include "platform/core/scheduler.h"
#include "platform/graphics/path.h"
#include "platform/ui/application.h"
#include "platform/ui/status_item.h"
#include "platform/ui/tray_popover.h"
#include "weatherdata/service/saved_places.h"

namespace wk {

class AppDelegate;

// The one application delegate; nullptr until its constructor publishes itself.
AppDelegate* appDelegate();
void setAppDelegate(AppDelegate* delegate);

class AppDelegate : public QObject, public ApplicationDelegate, public ApplicationActions {
  Q_OBJECT

 public:
  // The delegate reads and writes `settings` and schedules its delayed steps on `scheduler`; both
  // outlive it. Without them, the process-wide ones.
  AppDelegate(DefaultsStore& settings, Scheduler& scheduler);
  AppDelegate();
  ~AppDelegate() override;
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // What its windows' views time their animations and steps on.
  Scheduler& scheduler() const { return scheduler_; }

  // Registers the default settings in its store: the fixed table, then the refresh interval
  // chosen by the bundle name.
  void registerDefaults();

  // ---- Fields other parts read and write.
  std::shared_ptr<StatusItem> statusBarBtn;
  // The saved places every screen shows, read from the settings at launch.
  SavedPlaces savedPlaces;
  std::shared_ptr<ArrayController> arrWeather;
  std::int64_t reachProcced = 0;
  bool isLunched = false;
  bool bIsOldVersion = false;
  bool isLiteVersion = false;
  bool isAirVersion = false;
  std::int64_t lastSS = 0;
  // Clock faces; a face that has gone is skipped.
  std::vector<QPointer<QWidget>> clocks;
  std::shared_ptr<RepeatingTimer> clockTimer;
  // The Harbinel popover and the weather view in it, while it is open.
  TrayPopover trayPopover;

  // Screens register when their view loads; entries that have gone are dropped.
  void registerController(QObject* controller) override;
  std::vector<QObject*> controllers();
  // The main weather screens among the registered controllers, in order.
  std::vector<WeatherControllerBase*> weatherControllers();
  WeatherControllerBase* weatherController() const override { return weatherController_; }
  void setWeatherController(WeatherControllerBase* c) override { weatherController_ = c; }
  GpsLocationScreen* locationScreen() const override;
  void setLocationScreen(ViewController* screen) override { locationScreen_ = screen; }
  std::optional<QPoint> lastTrayClick() const override;

  // ---- Application delegate steps.
  void applicationDidFinishLaunching() override;
  void applicationDidBecomeActive() override { setScenesAnimating(true); }
  void applicationDidResignActive() override { setScenesAnimating(false); }
  bool applicationShouldHandleReopen(bool) override { return true; }
  void applicationWillTerminate() override;

  // ---- Refresh loop and activation.
  void weatherTimerFired();
  void refreshAllWeather() override;
  void reloavUveraraControllers() override;
  void setScenesAnimating(bool active);
  void postWeatherDisplayNotification();
  // The refresh interval in seconds: "UVUveraraTimer" minutes, one minute when that is not a
  // positive number (a zero interval would re-arm on every turn).
  double refreshIntervalSeconds() const;

  // ---- Reachability.
  void networkStatusChanged(const Notification& note);

  // Says once, on screen, that the settings file could not be read and where it was kept, so a
  // user who meets the first-run story again knows why. Nothing when the file read well.
  static void showUnreadableSettingsNotice(const DefaultsStore& settings);
  // Says on screen that the settings cannot be saved in `folder` (read-only, full), naming it;
  // the launch has the store call it, through the main queue, for the first failed save only.
  static void showUnsavedSettingsNotice(const std::filesystem::path& folder,
                                        const std::string& cause);

  // ---- Dock-icon policy, status item, login item.
  void applyDockIconPolicy() override;
  // Shows a new status item ("UDStatusBarIcon" 1) or removes the current one.
  void setupStatusBarIcon() override;
  // The status item's action when it reaches the delegate: toggles the Harbinel popover.
  Q_INVOKABLE virtual void openStatusBarWindow();
  // Registers the login item and enables it as "UDOpenAtLogin" says; writes what happened to
  // the console.
  void setLoginItem() override;
  // A new status item with the weather icon and the main view's temperature, replacing the
  // current one; removes it when "UDStatusBarIcon" is not 1.
  void updateStatusItem(const Path& icon) override;
  // Where a status item's action goes: the main weather view while its window shows and it
  // answers the action, else the delegate. True when someone took it.
  bool routeStatusItemAction(const std::string& action);

  // ---- Clock editions.
  // Replaces the clock timer with one that ticks every interval.
  virtual void startClockTimer(double interval);
  virtual void clocksLoop();
  // The same with each face's zone given as an abbreviation.
  void clocksLoop2();
  // Puts the minute and hour hand images, turned by their angles, into the hand views.
  static void setClockHandImages(bool afternoon, QWidget* minuteHand, QWidget* hourHand,
                                 double minuteAngle, double hourAngle);

  // ---- Help and support.
  // The help addresses by key ("HelpLink1".."HelpLink3", "SupportEmail"). The product fills them
  // from its link configuration (registerProductScreens), so that the application menu and the
  // options menu's links offer the same pages; without a source, the bundle's keys of that name.
  using HelpAddressSource = std::function<std::string(std::string_view key)>;
  static void setHelpAddressSource(HelpAddressSource source);
  static std::string helpAddress(std::string_view key);
  // Help link 1 to 3; nullopt when it is not set, is no web or software-centre address, or is a
  // software-centre address while the desktop has no application for the scheme (or has not
  // said yet).
  static std::optional<std::string> helpLink(int tag);
  // Whether there is a support address and the desktop has an application for mailto:.
  static bool hasSupportAddress();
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
  // Shows or hides the main weather window.
  Q_INVOKABLE void toggleWidgetWithSender(QObject* sender);

 protected:
  // Runs closure once on the main queue after `seconds`, through the delegate's scheduler; with a
  // context, nothing runs once the context has gone.
  void delay(double seconds, std::function<void()> closure) const;
  void delay(double seconds, QObject* context, std::function<void()> closure) const;

 private:
  void clocksTick(bool zoneAbbreviations);

  DefaultsStore& settings_;
  Scheduler& scheduler_;

  std::vector<QPointer<QObject>> controllers_;
  QPointer<WeatherControllerBase> weatherController_;
  QPointer<ViewController> locationScreen_;
  NotificationCenter::Token reachToken_ = 0;
};

}  // namespace wk
