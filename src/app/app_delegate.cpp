/*
 * Runs the application's life outside its screens: launch, the repeating weather refresh, the tray
 * item, the Dock policy, reachability, settings notices, help links and the login item.
 * Construction publishes the delegate, routes tray clicks to it and registers the defaults;
 * applicationDidFinishLaunching() must follow to start the timers and observers. Refreshes asked
 * for by the timer, the launch and the network meet in refreshAllWeather(), where reachProcced
 * drops repeats within a second. Later work goes through delay() to the main queue, and the choice
 * of product and stored settings decide which branches run.
 */
#include "app/app_delegate.h"

#include <sys/utsname.h>

#include <QCursor>
#include <atomic>
#include <filesystem>

#include "app/reach.h"
#include "app/registered_defaults.h"
#include "app/weather_screens.h"
#include "foundation/text/string_members.h"
#include "platform/core/bundle.h"
#include "platform/core/console.h"
#include "platform/core/defaults.h"
#include "platform/text/text.h"
#include "platform/ui/actions.h"
#include "platform/ui/alert.h"
#include "platform/ui/login_item.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "platform/workspace/workspace.h"
#include "shared/globals.h"
#include "weatherdata/service/weather.h"
#include "widgets/images/image_drawing.h"

namespace wk {

namespace {

// A plain pointer that owns nothing. Being atomic, it can be read and set from different threads,
// but that does not keep the delegate alive for a caller.
std::atomic<AppDelegate*> g_delegate{nullptr};

// The running kernel's "major.minor.patch" (for example "6.1.0").
std::string systemVersion() {
  // Parsing stops at the first part that does not fit, and unread parts stay 0: "6.1.0-13-amd64"
  // gives "6.1.0", and "6.1" gives "6.1.0" too.
  utsname u{};
  if (uname(&u) != 0) return "0.0.0";
  int v[3] = {0, 0, 0};
  std::sscanf(u.release, "%d.%d.%d", &v[0], &v[1], &v[2]);
  return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]);
}

}  // namespace

AppDelegate* appDelegate() {
  return g_delegate.load();
}

void setAppDelegate(AppDelegate* delegate) {
  g_delegate.store(delegate);
}

AppDelegate::AppDelegate() : AppDelegate(userDefaults(), Scheduler::shared()) {}

// The status item is created before the settings are consulted; setupStatusBarIcon() later
// replaces it or takes it off the bar, as UDStatusBarIcon says.
AppDelegate::AppDelegate(DefaultsStore& settings, Scheduler& scheduler)
    : statusBarBtn(StatusBar::system().statusItemWithLength(StatusBar::kVariableLength)),
      savedPlaces(settings),
      trayPopover(TrayPopover::Options{}),
      settings_(settings),
      scheduler_(scheduler) {
  // The router is kept by the shared status bar, which can outlive this object. The QPointer turns
  // null with the delegate, and a click is then reported as not handled.
  QPointer<AppDelegate> self(this);
  StatusBar::system().setActionRouter([self](StatusItem&, const std::string& action) {
    return self && self->routeStatusItemAction(action);
  });
  setAppDelegate(this);
  // Tested before the defaults are registered, so only a stored value counts.
  bIsOldVersion = settings_.objectForKey("UDversion").isAbsent();
  registerDefaults();
}

// The click router goes first, so no tray action reaches a delegate being torn down. The global
// pointer is cleared only if it still names this object: when a second delegate has been created
// since, destroying the first leaves the second in place.
AppDelegate::~AppDelegate() {
  StatusBar::system().setActionRouter(nullptr);
  if (clockTimer) clockTimer->invalidate();
  trayPopover.close();
  if (reachToken_) NotificationCenter::defaultCenter().removeObserver(reachToken_);
  if (appDelegate() == this) setAppDelegate(nullptr);
}

void AppDelegate::registerDefaults() {
  registerApplicationDefaults(settings_, Bundle::main());
}

// Keeps a weak pointer, so the caller remains the owner. Register a controller once: a second
// entry would make it appear, and be reloaded, twice.
void AppDelegate::registerController(QObject* controller) {
  controllers_.emplace_back(controller);
}

// Drops the entries whose objects have been destroyed, then returns the rest in the order of
// registration. The raw pointers are for immediate use, since nothing here keeps the controllers
// alive.
std::vector<QObject*> AppDelegate::controllers() {
  std::erase_if(controllers_, [](const QPointer<QObject>& p) { return p.isNull(); });
  std::vector<QObject*> out;
  for (const auto& p : controllers_) out.push_back(p.data());
  return out;
}

std::vector<WeatherControllerBase*> AppDelegate::weatherControllers() {
  std::vector<WeatherControllerBase*> out;
  for (QObject* c : controllers()) {
    if (auto* w = qobject_cast<WeatherControllerBase*>(c)) out.push_back(w);
  }
  return out;
}

void AppDelegate::applicationDidFinishLaunching() {
  QPointer<AppDelegate> self(this);
  savedPlaces.reload();

  // 1. Migration of an older installation; tried again at the next launch until it runs.
  if (bIsOldVersion && settings_.stringForKey("UVUveraraHome") && weatherController_) {
    // The version is stored only after the button was found and clicked. Without a button nothing
    // is recorded, which leaves the migration open for the next launch.
    if (QAbstractButton* button = weatherController_->btnWather()) {
      button->click();
      settings_.setString("UDversion", "3.11");
      settings_.scheduleWrite();
    }
  }
  // 2. The refresh loop, first run one interval from now.
  delay(refreshIntervalSeconds(), this, [this] { weatherTimerFired(); });
  // 3. Activation.
  if (Application* app = Application::shared()) app->activate(true);
  // 4. The Dock-icon policy, after this sequence has returned.
  delay(0, this, [this] { applyDockIconPolicy(); });
  // 5. Clock editions, or Harbinel's prohibited policy until the policy step runs.
  if (isClockApp()) {
    // This product check excludes the Harbinel branch below, so a clock edition does not get the
    // prohibited policy here.
    startClockTimer(1.0);
  } else if (appNameIs("Harbinel") && settings_.integerForKey("UDDockIcon") == 1) {
    if (Application* app = Application::shared()) {
      app->setActivationPolicy(ActivationPolicy::Prohibited);
    }
  }
  // 6. The status item.
  setupStatusBarIcon();
  // 7. Reachability, in the main product only.
  if (appNameIs("Welkinary")) {
    // The observer is added before monitoring starts, so a change reported straight away is not
    // missed. The token is kept for the destructor to remove it.
    reachToken_ = NotificationCenter::defaultCenter().addObserver(
        Reach::kNotification, nullptr, [self](const Notification& note) {
          if (self) self->networkStatusChanged(note);
        });
    Reach::startReachabilityMonitoring();
  }
  // The desktop reports only changes of reachability, so the first weather is asked for here.
  delay(0, this, [this] { refreshAllWeather(); });
  // Queued rather than shown here, because a modal alert would hold up the rest of the launch. The
  // closure refers to the settings and is not bound to the delegate, so the store must still exist
  // when it runs.
  if (!settings_.unreadableFile().empty())
    delay(0, [&settings = settings_] { showUnreadableSettingsNotice(settings); });
  // The handler runs on the settings writer's queue; the scheduler outlives the store's use.
  settings_.setSaveFailureHandler(
      [&scheduler = scheduler_](const std::filesystem::path& folder, const std::string& cause) {
        // Moves the alert from the writer's queue to the main one. Folder and cause are copied, as
        // the references need not last beyond the handler's call.
        scheduler.schedule(Queue::main(), Nanos(0),
                           [folder, cause] { showUnsavedSettingsNotice(folder, cause); });
      });
}

namespace {

void showSettingsNotice(AlertStyle style, const std::string& message, const std::string& text) {
  Alert alert;
  alert.setStyle(style);
  alert.setMessageText(message);
  alert.setInformativeText(text);
  alert.addButton("OK");
  alert.runModal();
}

}  // namespace

// Runs the closure whatever has happened to the caller in the meantime. Closures that capture this
// belong in the overload with a context object. A delay of 0 still goes through the queue, so the
// closure does not run inside this call.
void AppDelegate::delay(double seconds, std::function<void()> closure) const {
  scheduler_.schedule(Queue::main(), secondsToNanos(seconds), std::move(closure));
}

void AppDelegate::delay(double seconds, QObject* context, std::function<void()> closure) const {
  delay(seconds, boundTo(context, std::move(closure)));
}

// Does nothing when no file was unreadable, so the text below can rely on a path. The store's own
// file tells the two cases apart: empty means that changes cannot be saved, otherwise a fresh file
// is in use.
void AppDelegate::showUnreadableSettingsNotice(const DefaultsStore& settings) {
  const std::filesystem::path& kept = settings.unreadableFile();
  if (kept.empty()) return;
  const std::string name = appName().value_or("");
  // A store that could not move the file aside keeps its settings in memory only.
  const std::string where = settings.file().empty()
                                ? "The settings file was left as it is at " + kept.string() + ". " +
                                      name +
                                      " started with default settings and does not save "
                                      "changes until it is moved away."
                                : "The settings file was kept as " + kept.string() + ". " + name +
                                      " started with default settings.";
  showSettingsNotice(AlertStyle::Informational, "Your settings could not be read", where);
}

void AppDelegate::showUnsavedSettingsNotice(const std::filesystem::path& folder,
                                            const std::string& cause) {
  const std::string name = appName().value_or("");
  showSettingsNotice(AlertStyle::Warning, "Your settings could not be saved",
                     "The folder " + folder.string() + " cannot be written (" + cause + "). " +
                         name +
                         " keeps your changes while it runs and tries again after each change; "
                         "changes not saved by the time it quits are lost.");
}

// Settings are normally written some time after a change; this writes what is still waiting before
// the process ends.
void AppDelegate::applicationWillTerminate() {
  settings_.synchronize();
}

// The setting is in minutes: 30 gives 1800 seconds. An absent value, one that is not a number, and
// zero or less all fall back to one minute, so the loop never re-arms itself without a pause.
double AppDelegate::refreshIntervalSeconds() const {
  const Value minutes = settings_.objectForKey("UVUveraraTimer");
  const std::int64_t m = settings_.integerForKey("UVUveraraTimer");
  if (!minutes.isNumber() || m <= 0) return 60.0;
  return static_cast<double>(m) * 60.0;
}

// Re-arms itself after each refresh and reads the interval again, so a changed setting counts from
// the next round while the wait under way keeps its length. Calling this from elsewhere would
// start a second loop beside the first.
void AppDelegate::weatherTimerFired() {
  refreshAllWeather();
  delay(refreshIntervalSeconds(), this, [this] { weatherTimerFired(); });
}

// Requests that come while reachProcced is 1 are dropped, not queued. If the launch refresh runs
// at 0 s, a network change at 0.3 s is ignored and one at 1.2 s reloads again. The display
// notification follows the reloads, and only once isLunched is set.
void AppDelegate::refreshAllWeather() {
  if (reachProcced == 1) return;
  for (WeatherControllerBase* c : weatherControllers()) c->reloavUverara();
  reachProcced = 1;
  delay(1.0, this, [this] { reachProcced = 0; });
  if (isLunched) postWeatherDisplayNotification();
}

// Reloads at once: unlike refreshAllWeather(), it neither checks nor sets reachProcced. The
// display notification is limited to one product here.
void AppDelegate::reloavUveraraControllers() {
  for (WeatherControllerBase* c : weatherControllers()) c->reloavUverara();
  if (isLunched && appNameIs("Nimbrel")) postWeatherDisplayNotification();
}

// Exactly one of two notifications is posted, chosen by the stored isPreference flag at the time
// of the call.
void AppDelegate::postWeatherDisplayNotification() {
  NotificationCenter::defaultCenter().post(
      settings_.boolForKey("isPreference") ? "doWeatherDisplay" : "preLoavUveraraCrtl");
}

// Ignored during the second after a refresh, when reachProcced is set; the request is not repeated
// afterwards, so a caller that needs the change must ask again.
void AppDelegate::setScenesAnimating(bool active) {
  if (reachProcced == 1) return;
  for (WeatherControllerBase* c : weatherControllers()) {
    // With the animation setting off, scenes are neither paused nor resumed but left in their
    // present state.
    if (!settings_.boolForKey("UDActiveAnimation")) continue;
    SceneView* view = c->sceneView();
    if (!view || !view->scene() || !view->isAppReady) continue;
    if (active) {
      view->resumeScene();
    } else {
      view->pauseScene();
    }
  }
}

// A notification without user info, without StatusVal or with a value that is not an integer is
// ignored. Every other status can lead to a refresh, still subject to the one-second limit.
void AppDelegate::networkStatusChanged(const Notification& note) {
  const Dictionary* info = note.userInfo.asDictionary();
  if (!info) return;
  auto it = info->find("StatusVal");
  const std::int64_t* statusVal = it == info->end() ? nullptr : it->second.asInteger();
  if (!statusVal) return;
  const std::int64_t status = *statusVal;
  if (status == 0) {
    // For status 0 the present reachability is asked for again, and the weather is refreshed only
    // if that answer is online.
    if (Reach::currentReachabilityStatus().kind == ReachabilityStatus::Kind::online) {
      refreshAllWeather();
    }
  } else if (status == 1) {
    refreshAllWeather();
    // A screen already dismissed stays current until it goes; it must not start locating.
    GpsLocationScreen* gps = locationScreen();
    if (gps && gps->isScreenShown()) gps->restartGPS();
  } else {
    refreshAllWeather();
  }
}

void AppDelegate::applyDockIconPolicy() {
  Application* app = Application::shared();
  if (!app) return;
  if (settings_.integerForKey("UDDockIcon") == 1) {
    app->setActivationPolicy(ActivationPolicy::Regular);
  } else {
    app->setActivationPolicy(ActivationPolicy::Accessory);
    // Brings the main window forward 50 ms after the switch to the accessory policy, and so after
    // the activate() call below. The closure captures nothing and looks up the application and
    // window afresh, so either may be gone by then.
    delay(0.05, [] {
      Application* a = Application::shared();
      if (Window* w = a ? a->mainWindow() : nullptr) w->makeKeyAndOrderFront();
    });
  }
  app->activate(true);
}

// Starts with blank lines, leaving room above the details for the sender's own text. " Pro" needs
// all three conditions: a lite version that is not the air version, with UD_Fly set. Absent texts
// become empty, so the layout stays the same.
std::string AppDelegate::supportMailBody() const {
  const std::string name = appName().value_or("");
  const bool pro = isLiteVersion && !isAirVersion && settings_.boolForKey("UD_Fly");
  return "\n\n\nApp: " + name + (pro ? " Pro" : "") + "\nVersion: " + appVersion().value_or("") +
         " - " + std::to_string(settings_.integerForKey("UD_DailyDelight")) + " | " +
         std::to_string(settings_.integerForKey("UD_TotalStars")) + " | " +
         settings_.stringForKey("UD_TotalDays").value_or("") +
         "\nSystem Linux: " + systemVersion() + "\n";
}

namespace {
// Created on first use, which makes it independent of the order in which static objects are
// initialised. It holds no function until one is set.
AppDelegate::HelpAddressSource& helpAddressSource() {
  static AppDelegate::HelpAddressSource source;
  return source;
}
}  // namespace

// Applies to the whole process, not to one delegate. Setting an empty function brings back the
// lookup in the bundle.
void AppDelegate::setHelpAddressSource(HelpAddressSource source) {
  helpAddressSource() = std::move(source);
}

// A source that is set has the last word: an empty answer from it is returned as it is, and the
// bundle is not asked.
std::string AppDelegate::helpAddress(std::string_view key) {
  if (const HelpAddressSource& source = helpAddressSource()) return source(key);
  return Bundle::main().infoString(key).value_or("");
}

// Subject and body are percent-encoded because the line breaks, spaces or an "&" in them would
// otherwise break up the address. For the name "Welkinary" the subject reads "Welkinary: Support"
// before encoding.
std::string AppDelegate::supportMailUrl() const {
  const std::string address = helpAddress("SupportEmail");
  const std::string subject = appName().value_or("") + ": Support";
  return "mailto:" + text::percentEncoded(address, "@") +
         "?subject=" + text::percentEncoded(subject, "") +
         "&body=" + text::percentEncoded(supportMailBody(), "");
}

// Needs both an address and a handler for mailto; when the desktop cannot say whether it has one,
// the answer is no.
bool AppDelegate::hasSupportAddress() {
  return !helpAddress("SupportEmail").empty() &&
         Workspace::shared().handlesScheme("mailto").value_or(false);
}

std::optional<std::string> AppDelegate::helpLink(int tag) {
  if (tag < 1 || tag > 3) return std::nullopt;
  std::string link = helpAddress("HelpLink" + std::to_string(tag));
  // Only addresses of the web and of the desktop's software centre are opened; the software
  // centre's only where the desktop has one (elsewhere nothing would happen).
  if (link.starts_with("https://") || link.starts_with("http://")) return link;
  if (link.starts_with("appstream://") &&
      Workspace::shared().handlesScheme("appstream").value_or(false)) {
    return link;
  }
  return std::nullopt;
}

// Checks the address and the handler itself, since helpEmail() queues this call without testing
// either.
void AppDelegate::composeSupportMail() {
  if (!hasSupportAddress()) return;
  Workspace::shared().openUrl(supportMailUrl());
}

void AppDelegate::helpEmail(QObject*) {
  delay(0, this, [this] { composeSupportMail(); });
}

void AppDelegate::openHelpLink(QObject* sender) {
  if (const auto link = helpLink(tagOf(sender))) Workspace::shared().openUrl(*link);
}

void AppDelegate::openPrefernce(QObject* sender) {
  NotificationCenter::defaultCenter().post("onchangPrefPage", sender);
}

void AppDelegate::hotKeyOne() {
  consolePrint("hotKeyOne called!!!!");
}

void AppDelegate::hotKeyTwo() {
  consolePrint("hotKeyTwo called!!!!");
}

void AppDelegate::hotKeyThree() {
  consolePrint("hotKeyThree called!!!!");
}

// With the setting off, the item leaves the bar but statusBarBtn is not reset. updateStatusItem()
// makes the same test, so a later icon update does not bring a hidden item back.
void AppDelegate::setupStatusBarIcon() {
  if (settings_.integerForKey("UDStatusBarIcon") != 1) {
    if (statusBarBtn) StatusBar::system().removeStatusItem(statusBarBtn.get());
    return;
  }
  statusBarBtn = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  statusBarBtn->setToolTip(appName().value_or(""));
  statusBarBtn->setImage(Image::named("statusIcon"));
  statusBarBtn->setHighlightMode(true);
  statusBarBtn->setAction("openStatusBarWindow");
}

void AppDelegate::updateStatusItem(const Path& icon) {
  if (settings_.integerForKey("UDStatusBarIcon") != 1) {
    if (statusBarBtn) StatusBar::system().removeStatusItem(statusBarBtn.get());
    return;
  }
  // The new item is in the tray before the old one goes, so the tray never empties meanwhile.
  auto item = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  Path outline = icon;
  // The path is rendered into a 100 x 100 image first and then reduced to 36 x 36.
  item->setImage(resizedImage(imageFromPath(outline, Size{100, 100}), 36, 36));
  item->setImageTemplate(true);
  std::error_code ec;
  // The tooltip is the name of the running executable: a link to /usr/bin/example gives "example".
  // With the error code argument a failed read gives an empty tooltip instead of an exception.
  item->setToolTip(std::filesystem::read_symlink("/proc/self/exe", ec).filename().string());
  item->setHighlightMode(true);
  WeatherControllerBase* main = weatherController();
  // Without a main controller, title and subject are empty and the item shows just its icon.
  item->setTitle(main ? main->wShort : std::string());
  item->setSubject(main ? main->lblWeatherPlace() : std::string());
  item->setAction("openStatusBarWindow");
  statusBarBtn = std::move(item);
}

// The main controller gets the action first, but only with a loaded view, a visible window and a
// matching action. In all other cases the delegate handles it, which is how openStatusBarWindow()
// is reached while the window is hidden.
bool AppDelegate::routeStatusItemAction(const std::string& action) {
  if (WeatherControllerBase* main = weatherController()) {
    Window* window = main->isViewLoaded() ? main->window() : nullptr;
    if (window && window->isVisible() && respondsToAction(main, action)) {
      return sendAction(main, action, nullptr);
    }
  }
  return sendAction(this, action, nullptr);
}

// Gives null both when no screen is set and when the current one is of another type, so callers
// need a single test.
GpsLocationScreen* AppDelegate::locationScreen() const {
  return dynamic_cast<GpsLocationScreen*>(locationScreen_.data());
}

std::optional<QPoint> AppDelegate::lastTrayClick() const {
  return statusBarBtn ? statusBarBtn->lastClickPosition() : std::nullopt;
}

void AppDelegate::openStatusBarWindow() {
  WeatherControllerBase* main = weatherController();
  if (!main) return;
  if (!appNameIs("Harbinel")) {
    // The action reaches the delegate when the main window is not shown: the tray click is
    // then the way back to it.
    if (Window* w = main->isViewLoaded() ? main->window() : nullptr; w && !w->isVisible()) {
      main->toggleWeatherWindow();
    }
    return;
  }
  // However the popover closed, the next click opens a new view.
  if (trayPopover.isShown()) {
    // A click while the popover is open just closes it, which makes the tray item a toggle.
    trayPopover.close();
    return;
  }
  Storyboard* storyboard = Storyboard::named("HBN");
  if (!storyboard || !storyboard->hasController("HBN")) return;
  std::unique_ptr<ViewController> loaded = storyboard->instantiateViewController("HBN");
  // Taken before ownership moves to the popover below, because the reload at the end still needs
  // the controller. If the cast fails, the loaded controller is destroyed on return.
  auto* weather = qobject_cast<WeatherControllerBase*>(loaded.get());
  // Without its weather view there is nothing to show.
  if (!weather) return;
  // The tray tells no item geometry: the popover opens at the click, kept on the screen.
  const QPoint at = lastTrayClick().value_or(QCursor::pos());
  trayPopover.open(std::move(loaded), QRect(at, QSize(1, 1)), nullptr);
  // A new view has nothing to show until it reloads.
  weather->reloavUverara();
}

// Registers the login item whatever the setting says, then switches it on or off by UDOpenAtLogin.
// A failed registration is only logged, and the second step is still tried. Without a file
// location for the identifier nothing happens at all.
void AppDelegate::setLoginItem() {
  const std::string identifier = Bundle::main().identifier() + ".helper";
  const auto file = loginItemFile(identifier);
  if (!file) return;
  const int status = registerLoginItem(*file);
  const std::string code = std::to_string(status);
  if (status == 0) {
    consolePrint("LSRegisterURL " + file->string() + ": " + code);
  } else {
    consolePrint("Failed to LSRegisterURL " + file->string() + ": " + code + ", " + code);
  }
  const bool enabled = settings_.boolForKey("UDOpenAtLogin");
  if (setLoginItemEnabled(*file, enabled, appName().value_or(identifier), loginItemCommand())) {
    consolePrint(std::string("SMLoginItemSetEnabled change to ") +
                 (settings_.boolForKey("UDOpenAtLogin") ? "true" : "false") + " worked!");
  }
}

void AppDelegate::toggleWidgetWithSender(QObject*) {
  if (WeatherControllerBase* main = weatherController()) main->toggleWeatherWindow();
}

void AppDelegate::terminate(QObject*) {
  if (Application* app = Application::shared()) app->terminate();
}

}  // namespace wk
