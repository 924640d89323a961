// Application: the one application object. It reports launch, activation and termination to its
// delegate, turns SIGTERM and SIGINT into an orderly termination, and keeps a product to one
// running instance: a second launch hands over to the first (through a local socket named after
// the bundle identifier) and the first answers it as a reopen. The activation policy becomes
// window hints: an accessory's windows have no taskbar entry, a prohibited one's take no focus.
// It also opens context menus by keyboard (keyboard_context_menu.h) and lets Enter press the
// focused button (button_keys.h).
#pragma once

#include <QIcon>

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/window.h"

class QLocalServer;
class QSocketNotifier;

namespace wk {

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual void applicationDidFinishLaunching() {}
  virtual void applicationDidBecomeActive() {}
  virtual void applicationDidResignActive() {}
  // True lets the application do its usual reopen handling (show a window when none shows).
  virtual bool applicationShouldHandleReopen(bool /*hasVisibleWindows*/) { return true; }
  virtual void applicationWillTerminate() {}
};

enum class ActivationPolicy { Regular = 0, Accessory = 1, Prohibited = 2 };

class Application : public QObject {
  Q_OBJECT

 public:
  // Set before the Qt application exists: scene views share GL resources only then.
  static void prepareToolkit();
  // The desktop's view of the program, once the Qt application exists: the project's name and
  // version, the desktop entry that the panel and the notifications server match the program
  // to, and the window icon from the icon theme (the bundle's copy when the theme has none).
  static void adoptDesktopIdentity();
  // The application's own icon as the desktop identity gave it: windows that stand for the
  // application rather than the weather keep it while the weather changes the windows' icon.
  static QIcon applicationIcon();
  static void setApplicationIcon(const QIcon& icon);
  // The interface style for every window, menu, alert and scroll bar of the program: dark panels
  // with light text, or the toolkit's own light palette. Views with colours of their own keep
  // them.
  static void adoptInterfaceStyle(bool dark);
  // Once the Qt application exists, before any window: keeps an accessibility bus that never
  // answers from holding the interface in Qt's bridge start-up (waits at most a second, only
  // when such a bus is there; accessibility still connects when the bus answers).
  static void boundAccessibilityStartUp();

  Application();
  ~Application() override;
  // The one application object; nullptr when none exists.
  static Application* shared();

  ApplicationDelegate* delegate() const { return delegate_; }
  void setDelegate(ApplicationDelegate* d) { delegate_ = d; }

  // Tells the delegate that launching has finished (once).
  void finishLaunching();
  // Runs the event loop until terminate(); returns the exit code.
  int run();
  // The delegate's termination step, then the event loop ends. Runs once.
  void terminate();
  bool isTerminating() const { return terminating_; }
  // What ends the event loop; tests replace it.
  void setQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

  // Routes SIGTERM and SIGINT to terminate() on the main thread.
  void installTerminationSignals();

  bool isActive() const { return active_; }
  // Brings the key window (or the first visible one) to the front and makes it active.
  void activate(bool ignoringOtherApps);
  // Applies a change of the desktop's application state (Qt reports it; tests call it).
  void setActive(bool active);

  ActivationPolicy activationPolicy() const { return policy_; }
  bool setActivationPolicy(ActivationPolicy policy);

  // The windows this process made, in order of creation.
  std::vector<Window*> windows() const;
  Window* keyWindow() const;
  Window* mainWindow() const { return mainWindow_; }
  void setMainWindow(Window* w) { mainWindow_ = w; }

  // Single instance. Returns false when another instance of the product runs: the request has
  // then been handed to it and this process should exit. Otherwise listens for later launches.
  bool claimSingleInstance(const std::string& bundleIdentifier);
  // A later launch reached this one: the delegate decides, then a hidden main window shows.
  void reopen();
  // The socket later launches reach this one by: in $XDG_RUNTIME_DIR when that is a folder of
  // this user's alone (mode 0700), else in <temp>/welkinary-<uid>, made with mode 0700. None
  // (with the reason in `problem`) when that folder, or a file in the socket's place, is not the
  // user's own: the launch then runs on its own rather than trust it.
  static std::optional<std::string> instanceSocketPath(const std::string& bundleIdentifier,
                                                       std::string* problem = nullptr);

 private:
  void signalArrived();

  ApplicationDelegate* delegate_ = nullptr;
  bool launched_ = false, terminating_ = false, active_ = false;
  ActivationPolicy policy_ = ActivationPolicy::Regular;
  QPointer<Window> mainWindow_;
  std::function<void()> quit_;
  QLocalServer* server_ = nullptr;
  QSocketNotifier* signalNotifier_ = nullptr;
};

}  // namespace wk
