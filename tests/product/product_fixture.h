// The program's own registration (src/product.cpp) on the shipped bundle, with the desktop
// services recording instead of acting; loadMain() opens the main interface as main() does.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/app_delegate.h"
#include "app/main_interface.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/ui/application.h"
#include "platform/ui/dock_tile.h"
#include "platform/ui/reachability.h"
#include "platform/ui/status_item.h"
#include "platform/ui/user_notifications.h"
#include "platform/workspace/workspace.h"
#include "product.h"
#include "screens/weather_controller.h"
#include "test_support.h"

namespace wk {

// Members are built in declaration order before the constructor body runs, so the scheduler,
// standard defaults and main bundle are already installed when the delegate and screens are made.
class ProductTest : public ::testing::Test {
 protected:
  ProductTest() {
    // The backends go off before the delegate exists, so building it cannot reach the desktop
    // through them.
    ReachabilityMonitor::shared().setBackendEnabled(false);
    StatusBar::system().setBackendEnabled(false);
    DockTile::shared().setBackendEnabled(false);
    UserNotificationCenter::defaultCenter().setBackendEnabled(false);
    Workspace::shared().setBackendEnabled(false);
    app.setQuitHandler([] {});
    delegate = std::make_unique<AppDelegate>();
    app.setDelegate(delegate.get());
    // The services take the delegate and its saved places, so the delegate must come first.
    services = std::make_unique<ScopedScreenServices>(*delegate, delegate->savedPlaces, store,
                                                      scheduler, render::openGlSceneSurfaces(),
                                                      std::make_shared<UrlSession>());
    registerProductScreens(services->get());
  }
  ~ProductTest() override {
    // The window closes while the services, delegate and application are still there; members are
    // destroyed after this body.
    mainWindow.reset();
    // delegate is declared after app and so dies first; app must drop the raw pointer before that.
    app.setDelegate(nullptr);
  }

  WeatherController& loadMain() {
    // The fixture owns the window, so use the returned reference only until the next call or the
    // test's end.
    mainWindow.reset(loadMainInterface(store));
    auto* main = dynamic_cast<WeatherController*>(mainWindow->contentViewController());
    EXPECT_NE(main, nullptr);
    return *main;
  }

  ManualScheduler scheduler;
  ScopedScheduler installedScheduler{scheduler};
  DefaultsStore store;
  ScopedStandardDefaults installedStore{store};
  ScopedMainBundle bundle{Bundle::load(testing::sourceDir() / "resources")};
  Application app;
  std::unique_ptr<AppDelegate> delegate;
  std::unique_ptr<ScopedScreenServices> services;
  std::unique_ptr<WindowController> mainWindow;
};

}  // namespace wk
