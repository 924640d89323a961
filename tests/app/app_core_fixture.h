// A pinned world for the application core's tests: a manual scheduler, a fresh settings store,
// a product name, an application object that does not quit, and weather screen doubles.
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>
#include <optional>

#include "app/app_delegate.h"
#include "app/weather_screens.h"
#include "platform/core/bundle.h"
#include "platform/core/defaults.h"
#include "platform/core/scheduler.h"
#include "platform/ui/application.h"
#include "platform/ui/dock_tile.h"
#include "platform/ui/reachability.h"
#include "platform/ui/status_item.h"
#include "platform/ui/user_notifications.h"
#include "test_support.h"

namespace wk::testing {

class FakeWeatherController : public WeatherControllerBase {
 public:
  FakeWeatherController() : scene_(SceneView::make()) {}
  int reloads = 0;
  std::string place;
  std::unique_ptr<QPushButton> button;
  int clicks = 0;
  void reloavUverara() override { ++reloads; }
  SceneView* sceneView() const override { return scene_.get(); }
  // Null until addButton() is called, which is how a test stands for a screen without the button.
  QAbstractButton* btnWather() const override { return button.get(); }
  std::string lblWeatherPlace() const override { return place; }
  void addButton() {
    button = std::make_unique<QPushButton>();
    QObject::connect(button.get(), &QPushButton::clicked, [this] { ++clicks; });
  }

 private:
  std::shared_ptr<SceneView> scene_;
};

class AppCoreTest : public ::testing::Test {
 protected:
  // Without a product the bundle has no information dictionary at all, only the resource folder.
  // The shared services outlive a single test, so each test switches their backends off again and
  // clears notifications delivered by an earlier one.
  explicit AppCoreTest(std::optional<std::string> product = "Welkinary")
      : bundle_(product ? Bundle(Dictionary{{"CFBundleName", Value(*product)}}, resources())
                        : Bundle(std::nullopt, resources())) {
    ReachabilityMonitor::shared().setBackendEnabled(false);
    StatusBar::system().setBackendEnabled(false);
    DockTile::shared().setBackendEnabled(false);
    UserNotificationCenter::defaultCenter().setBackendEnabled(false);
    UserNotificationCenter::defaultCenter().removeAllDeliveredNotifications();
    // Quitting is only counted, so the test process goes on.
    app.setQuitHandler([this] { ++quits; });
  }

  static std::filesystem::path resources() { return sourceDir() / "resources"; }

  // The order of these members matters: each scoped installer follows the object it installs, so
  // it is destroyed first and never refers to a dead scheduler or store. Members of derived
  // fixtures are destroyed before all of these, so a delegate kept there can still use them while
  // it goes.
  ManualScheduler scheduler;
  ScopedScheduler installedScheduler{scheduler};
  DefaultsStore store;
  ScopedStandardDefaults installedStore{store};
  ScopedMainBundle bundle_;
  Application app;
  int quits = 0;
};

}  // namespace wk::testing
