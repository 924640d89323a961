/*
 * Checks the application delegate at launch, on refresh, activation and network changes, and in
 * its support commands. Time is driven by hand: work that the delegate postpones waits in the
 * manual scheduler until runPending() or advanceSeconds() runs it, so an expectation placed before
 * such a step shows that nothing happened too early. Results are read from the counters of the
 * fake screens, the settings store, the scripted alerts and the recorded workspace requests. The
 * shared services keep their state between tests, so some tests put it back at their end.
 */
#include "app/app_delegate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/reach.h"
#include "app_core_fixture.h"
#include "platform/core/notification_center.h"
#include "platform/ui/alert.h"
#include "platform/workspace/workspace.h"
#include "shared/globals.h"

namespace wk {
namespace {

using testing::AppCoreTest;
using testing::FakeWeatherController;

class LaunchTest : public AppCoreTest {};

// The flag is true when no version is stored. The first delegate lives in its own block, so it is
// gone before the second one reads the store with a version in it.
TEST_F(LaunchTest, FirstRunIsTestedBeforeTheDefaultsAreRegistered) {
  {
    AppDelegate d;
    EXPECT_TRUE(d.bIsOldVersion);
    // Nothing here stores the timer, so the 30 comes from the defaults that creating the delegate
    // registered.
    EXPECT_EQ(userDefaults().integerForKey("UVUveraraTimer"), 30);
  }
  store.setString("UDversion", "3.11");
  AppDelegate d;
  EXPECT_FALSE(d.bIsOldVersion);
}

// The first row meets every condition and each later row breaks exactly one, so a failing row
// names the condition that is not honoured.
TEST_F(LaunchTest, MigrationClicksTheWeatherButtonOnlyWhenEverythingIsThere) {
  struct Case {
    const char* what;
    bool stored, home, controller, button, migrates;
  } cases[] = {
      {"all present", false, true, true, true, true},
      {"version already stored", true, true, true, true, false},
      {"no home place", false, false, true, true, false},
      {"main view not loaded", false, true, false, true, false},
      {"no weather button", false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store, and the first one writes "3.11"; without this reset the later rows
    // would count as already migrated.
    store.removeObjectForKey("UDversion");
    store.removeObjectForKey("UVUveraraHome");
    if (c.stored) store.setString("UDversion", "3.10");
    if (c.home) store.setString("UVUveraraHome", "london");
    AppDelegate d;
    FakeWeatherController w;
    if (c.button) w.addButton();
    if (c.controller) d.setWeatherController(&w);
    d.applicationDidFinishLaunching();
    EXPECT_EQ(w.clicks, c.migrates ? 1 : 0);
    // The version is written only together with the click. A launch that lacks something leaves
    // the key as it was, absent or "3.10".
    EXPECT_EQ(store.stringForKey("UDversion"),
              c.migrates ? std::optional<std::string>("3.11")
                         : (c.stored ? std::optional<std::string>("3.10") : std::nullopt));
  }
}

TEST_F(LaunchTest, RefreshesOnceAtTheEndOfLaunchThenEveryInterval) {
  AppDelegate d;
  FakeWeatherController w;
  d.registerController(&w);
  d.applicationDidFinishLaunching();
  EXPECT_EQ(w.reloads, 0);  // never inside the launch sequence
  scheduler.runPending();
  EXPECT_EQ(w.reloads, 1);
  // The interval changes while the chain waits: the running wait still ends at 30 minutes.
  store.setInteger("UVUveraraTimer", 5);
  // The wait began with the registered 30 minutes, so at 1799 seconds nothing has happened and at
  // 1800 the second reload comes. Only then is the stored 5 read, which puts the third reload 300
  // seconds later.
  scheduler.advanceSeconds(30 * 60 - 1);
  EXPECT_EQ(w.reloads, 1);
  scheduler.advanceSeconds(1);
  EXPECT_EQ(w.reloads, 2);
  scheduler.advanceSeconds(5 * 60);
  EXPECT_EQ(w.reloads, 3);
}

TEST_F(LaunchTest, IntervalsThatAreNoPositiveNumberArmOneMinute) {
  for (Value v : {Value(0), Value(-3), Value("ten"), Value(true), Value(2)}) {
    store.setObject("UVUveraraTimer", v);
    // The 2 is the counter-check: a positive number counts as minutes and gives 120 seconds, while
    // zero, a negative number, text and a boolean all fall back to 60.
    EXPECT_EQ(AppDelegate(store, scheduler).refreshIntervalSeconds(), v == Value(2) ? 120.0 : 60.0);
  }
}

TEST_F(LaunchTest, SavedPlacesAreLoadedAtLaunch) {
  const auto place = [](const char* code) {
    return Value(Dictionary{{"LocationCode", Value(code)}, {"LocationDisplay", Value(code)}});
  };
  // Entries that cannot be read as a place are neither loaded nor counted.
  store.setObject("UDLocations", Value(Array{place("a"), Value(2), place("b"),
                                             Value(Dictionary{{"LocationCode", Value("c")}})}));
  AppDelegate d;
  d.applicationDidFinishLaunching();
  // The plain number and the entry without "LocationDisplay" are left out, and the other two keep
  // their order.
  EXPECT_EQ(d.savedPlaces.places(), (Array{place("a"), place("b")}));
}

TEST(UnreadableSettingsTest, TheUserIsToldOnceWhereTheFileWasKept) {
  testing::TempDir dir;
  const auto file = dir.path() / "settings.json";
  std::ofstream(file) << "{\"UDLocations\": [1, 2";  // truncated
  std::ostringstream diagnostics;
  DefaultsStore broken(file, &diagnostics);
  // Makes sure the store really found the file unreadable; otherwise the checks on the notice
  // below would prove nothing.
  ASSERT_FALSE(broken.unreadableFile().empty());
  ScriptedAlertPresenter alerts;
  ScopedAlertPresenter presenter(alerts);
  AppDelegate::showUnreadableSettingsNotice(broken);
  ASSERT_EQ(alerts.presented().size(), 1u);
  const Alert& shown = alerts.presented().front();
  EXPECT_EQ(shown.style(), AlertStyle::Informational);
  EXPECT_NE(shown.informativeText().find(broken.unreadableFile().string()), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(broken.unreadableFile()));

  // A settings file that does not exist yet is not an unreadable one, so the number of alerts
  // stays at 1.
  DefaultsStore fine(dir.path() / "other.json");
  AppDelegate::showUnreadableSettingsNotice(fine);
  EXPECT_EQ(alerts.presented().size(), 1u);

  // A folder in the file's place stays there, and the user learns that nothing is saved.
  std::filesystem::create_directories(dir.path() / "folder.json" / "mine");
  // The path now names a directory with an entry in it, so the notice has to give that path
  // itself, not that of a kept file.
  DefaultsStore folder(dir.path() / "folder.json", &diagnostics);
  AppDelegate::showUnreadableSettingsNotice(folder);
  ASSERT_EQ(alerts.presented().size(), 2u);
  const std::string said = alerts.presented().back().informativeText();
  EXPECT_NE(said.find("left as it is at " + (dir.path() / "folder.json").string()),
            std::string::npos);
  EXPECT_NE(said.find("does not save"), std::string::npos);
}

// Saving fails in a read-only folder: the user is told once on screen, naming the folder, and
// the session goes on with the changes, which the first save that works writes.
TEST_F(LaunchTest, SettingsThatCannotBeSavedAreSaidOnceOnScreen) {
  testing::TempDir dir;
  const auto folder = dir.path() / "welkinary";
  std::filesystem::create_directories(folder);
  std::ostringstream diagnostics;
  DefaultsStore saved(folder / "settings.json", &diagnostics);
  // Puts the file-backed store in place of the fixture's for this test, so the delegate works with
  // the one whose saves will fail.
  ScopedStandardDefaults installed(saved);
  ScriptedAlertPresenter alerts;
  ScopedAlertPresenter presenter(alerts);
  AppDelegate d;
  d.applicationDidFinishLaunching();
  // Mode 0500 allows listing and entering the folder but not creating files in it. It is set after
  // the launch, so the delegate starts with a writable folder.
  std::filesystem::permissions(folder, std::filesystem::perms(0500));
  {
    testing::ScopedFilePermissionsApply unprivileged;
    for (int i = 1; i <= 3; ++i) {
      saved.setInteger("UVUveraraTimer", i);
      scheduler.advanceSeconds(2);  // the coalesced save runs, and fails
    }
    // Together with the three timed saves this makes four failures, yet only one alert may appear.
    EXPECT_FALSE(saved.synchronize());
    // Runs what is still queued, so that a second alert waiting for a later turn would be counted
    // too.
    scheduler.runPending();
  }
  ASSERT_EQ(alerts.presented().size(), 1u);
  const Alert& shown = alerts.presented().front();
  EXPECT_EQ(shown.messageText(), "Your settings could not be saved");
  EXPECT_NE(shown.informativeText().find(folder.string()), std::string::npos);
  EXPECT_NE(shown.informativeText().find("Permission denied"), std::string::npos);
  // The failed saves did not undo the changes: the last of the values 1, 2 and 3 is still in
  // memory.
  EXPECT_EQ(saved.integerForKey("UVUveraraTimer"), 3);
  std::filesystem::permissions(folder, std::filesystem::perms(0700));
  EXPECT_TRUE(saved.synchronize());
  // A second store reads the file anew, which shows that the value reached the disk and not just
  // the first store's memory.
  EXPECT_EQ(DefaultsStore(folder / "settings.json").integerForKey("UVUveraraTimer"), 3);
}

TEST_F(LaunchTest, ReachabilityIsWatchedAndAnsweredInTheMainProductOnly) {
  AppDelegate d;
  FakeWeatherController w;
  d.registerController(&w);
  d.applicationDidFinishLaunching();
  // Two seconds let the launch refresh run and its one-second guard pass, so the report below can
  // cause a refresh of its own.
  scheduler.advanceSeconds(2);
  const int before = w.reloads;
  EXPECT_TRUE(ReachabilityMonitor::shared().isStarted());
  ReachabilityMonitor::shared().report(NetworkReachability::Reachable);
  EXPECT_EQ(w.reloads, before + 1);
  // The monitor is shared by the whole process, so its state is put back for the tests that
  // follow.
  ReachabilityMonitor::shared().report(NetworkReachability::Unknown);
}

// Runs the same launch under another product name, for behaviour that differs from the main
// product.
class HarbinelLaunchTest : public AppCoreTest {
 protected:
  HarbinelLaunchTest() : AppCoreTest("Harbinel") {}
};

// The policy changes in two steps: launch itself leaves the application prohibited, and only the
// queued step makes it regular.
TEST_F(HarbinelLaunchTest, DockIconOneIsProhibitedUntilThePolicyStepMakesItRegular) {
  store.setBool("UDDockIcon", true);
  AppDelegate d;
  d.applicationDidFinishLaunching();
  EXPECT_EQ(app.activationPolicy(), ActivationPolicy::Prohibited);
  scheduler.runPending();
  EXPECT_EQ(app.activationPolicy(), ActivationPolicy::Regular);
}

TEST_F(HarbinelLaunchTest, DockIconZeroMakesAnAccessoryAndNoReachabilityObserver) {
  store.setBool("UDDockIcon", false);
  AppDelegate d;
  FakeWeatherController w;
  d.registerController(&w);
  d.applicationDidFinishLaunching();
  EXPECT_EQ(app.activationPolicy(), ActivationPolicy::Regular);
  scheduler.advanceSeconds(2);
  EXPECT_EQ(app.activationPolicy(), ActivationPolicy::Accessory);
  const int before = w.reloads;
  // In the main product a value of 1 refreshes the weather. The guard has passed by now, so an
  // unchanged count means that nobody is listening.
  NotificationCenter::defaultCenter().post(Reach::kNotification, nullptr,
                                           Value(Dictionary{{"StatusVal", Value(1)}}));
  EXPECT_EQ(w.reloads, before);
}

// Registers two weather screens with a plain controller between them, so refreshing has to pass
// over a controller of another kind. The delegate is declared first and therefore outlives the
// screens, which are destroyed while it still lists them.
class RefreshTest : public AppCoreTest {
 protected:
  AppDelegate d;
  FakeWeatherController w1, w2;
  ViewController notAWeatherScreen;
  void SetUp() override {
    d.registerController(&w1);
    d.registerController(&notAWeatherScreen);
    d.registerController(&w2);
  }
};

TEST_F(RefreshTest, TheGuardDropsARefreshWithinOneSecond) {
  d.refreshAllWeather();
  scheduler.advanceSeconds(0.5);
  d.refreshAllWeather();
  EXPECT_EQ(w1.reloads, 1);
  EXPECT_EQ(w2.reloads, 1);
  // This is 1.2 seconds after the first refresh but only 0.7 after the dropped one, so a dropped
  // refresh does not start the guard again.
  scheduler.advanceSeconds(0.7);
  d.refreshAllWeather();
  EXPECT_EQ(w1.reloads, 2);
  // Reloading every controller is never guarded.
  d.reloavUveraraControllers();
  EXPECT_EQ(w1.reloads, 3);
}

TEST_F(RefreshTest, ScreensThatHaveGoneAreDropped) {
  {
    FakeWeatherController gone;
    d.registerController(&gone);
    // Three controllers come from SetUp() and the fourth is the local one. Its destruction at the
    // end of the block must shorten the list, or the reload below would call a dead object.
    EXPECT_EQ(d.controllers().size(), 4u);
  }
  EXPECT_EQ(d.controllers().size(), 3u);
  d.reloavUveraraControllers();
  EXPECT_EQ(w2.reloads, 1);
}

TEST_F(RefreshTest, ActivationPlaysAndPausesReadyScenesUnlessGuardedOrSwitchedOff) {
  auto ready = [](FakeWeatherController& w) {
    w.sceneView()->setScene(std::make_shared<scene::Scene>());
    w.sceneView()->isAppReady = true;
    w.sceneView()->setPlaying(true);
  };
  ready(w1);
  w2.sceneView()->setScene(std::make_shared<scene::Scene>());  // not ready: skipped
  w2.sceneView()->setPlaying(true);
  store.setBool("UDActiveAnimation", true);
  d.applicationDidResignActive();
  EXPECT_FALSE(w1.sceneView()->isPlaying());
  EXPECT_TRUE(w2.sceneView()->isPlaying());
  d.applicationDidBecomeActive();
  EXPECT_TRUE(w1.sceneView()->isPlaying());
  // Within a second of a refresh nothing is touched.
  d.refreshAllWeather();
  d.applicationDidResignActive();
  EXPECT_TRUE(w1.sceneView()->isPlaying());
  scheduler.advanceSeconds(1);
  store.setBool("UDActiveAnimation", false);
  // With the setting off the scene plays on, although the same call paused it at the start of the
  // test.
  d.applicationDidResignActive();
  EXPECT_TRUE(w1.sceneView()->isPlaying());
}

// Is both a controller and a location screen, and counts the restarts it is asked for.
struct GpsDouble : ViewController, GpsLocationScreen {
  int restarts = 0;
  void restartGPS() override { ++restarts; }
};

// The number in "StatusVal" decides: 1 refreshes and restarts the location screen, 0 refreshes
// only if the monitor reports a route at that moment, and another number refreshes without a
// restart. A missing value or text does nothing, even with a route.
TEST_F(RefreshTest, ReachabilityObserverTable) {
  GpsDouble gps;
  d.setLocationScreen(&gps);
  struct Case {
    const char* what;
    Value statusVal;
    NetworkReachability routeNow;
    bool refreshes;
    bool restartsGps;
  } cases[] = {
      {"back online", Value(1), NetworkReachability::Unknown, true, true},
      {"gone, still no route", Value(0), NetworkReachability::NotReachable, false, false},
      {"gone, but the route is up", Value(0), NetworkReachability::Reachable, true, false},
      {"another number", Value(7), NetworkReachability::Unknown, true, false},
      {"missing", Value(), NetworkReachability::Reachable, false, false},
      {"not a number", Value("1"), NetworkReachability::Reachable, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moves past the one-second guard, or the refresh of one row would suppress that of the next.
    scheduler.advanceSeconds(2);
    // The route is reported before the counters are read, so nothing the report itself sets off is
    // counted for the row.
    ReachabilityMonitor::shared().report(c.routeNow);
    const int reloads = w1.reloads, restarts = gps.restarts;
    Dictionary info{{"Status", Value("Online (WiFi)")}};
    // An absent value leaves the key out altogether. The "Status" text is the same in each row, so
    // it cannot explain a difference in outcome.
    if (!c.statusVal.isAbsent()) info["StatusVal"] = c.statusVal;
    d.networkStatusChanged(Notification{Reach::kNotification, nullptr, Value(info)});
    EXPECT_EQ(w1.reloads - reloads, c.refreshes ? 1 : 0);
    EXPECT_EQ(gps.restarts - restarts, c.restartsGps ? 1 : 0);
  }
  // The screen is a local that dies before the fixture's delegate, so the delegate must let go of
  // it here.
  d.setLocationScreen(nullptr);
}

TEST(ReachTest, StatusesDescribeThemselvesAndChangesPostTheirValue) {
  EXPECT_EQ(ReachabilityStatus::online(ReachabilityType::wwan).description(), "Online (WWAN)");
  EXPECT_EQ(ReachabilityStatus::online(ReachabilityType::wiFi).description(), "Online (WiFi)");
  EXPECT_EQ(ReachabilityStatus::noInternet().description(), "No Internet");
  EXPECT_NE(ReachabilityStatus::online(ReachabilityType::wwan),
            ReachabilityStatus::online(ReachabilityType::wiFi));
  std::vector<Value> seen;
  auto token = NotificationCenter::defaultCenter().addObserver(
      Reach::kNotification, nullptr, [&](const Notification& n) { seen.push_back(n.userInfo); });
  Reach::reachabilityChanged(NetworkReachability::NotReachable);
  Reach::reachabilityChanged(NetworkReachability::Reachable);
  // The centre is shared by the process and the observer writes to a local vector, so it has to go
  // before the test ends.
  NotificationCenter::defaultCenter().removeObserver(token);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0]["StatusVal"], Value(0));
  EXPECT_EQ(seen[0]["Status"], Value("Offline"));
  EXPECT_EQ(seen[1]["StatusVal"], Value(1));
}

// Declares both address schemes as handled, so the results do not depend on the applications
// installed on the machine. Running for each test, it also undoes a scheme that an earlier one
// switched off.
class SupportTest : public AppCoreTest {
 protected:
  SupportTest() {
    Workspace::shared().setBackendEnabled(false);
    Workspace::shared().setSchemeHandled("appstream", true);
    Workspace::shared().setSchemeHandled("mailto", true);
  }
};

TEST_F(SupportTest, TheMailBodyCountsMissingValuesAsZeroAndIsFullyEncoded) {
  // Replaces the fixture's bundle, which has neither a version nor a support address.
  ScopedMainBundle bundle(Bundle(Dictionary{{"CFBundleName", Value("Welkinary")},
                                            {"CFBundleShortVersionString", Value("3.11")},
                                            {"SupportEmail", Value("help@welkinary.org")}},
                                 {}));
  AppDelegate d;
  const std::string body = d.supportMailBody();
  EXPECT_TRUE(body.starts_with("\n\n\nApp: Welkinary\nVersion: 3.11 - 0 | 0 | \nSystem Linux: "));
  EXPECT_TRUE(body.ends_with("\n"));
  store.setInteger("UD_TotalStars", 4);
  d.isLiteVersion = true;
  store.setBool("UD_Fly", true);
  // With both flags set the name gains "Pro", and the second number follows the stored stars, 4,
  // while the first is still 0.
  EXPECT_NE(d.supportMailBody().find("App: Welkinary Pro\nVersion: 3.11 - 0 | 4 | "),
            std::string::npos);
  const std::string url = d.supportMailUrl();
  EXPECT_TRUE(url.starts_with(
      "mailto:help@welkinary.org?subject=Welkinary%3A%20Support&body=%0A%0A%0AApp%3A%20"));
  // The search starts at "body=" because the "&" before it rightly separates the fields. A bare
  // "&" inside the text would end the body early.
  EXPECT_EQ(url.find_first_of(" \n&|", url.find("body=")), std::string::npos);
  Workspace::shared().setBackendEnabled(false);
  const auto before = Workspace::shared().requests().size();
  d.helpEmail(nullptr);
  EXPECT_EQ(Workspace::shared().requests().size(), before);  // composed on a later turn
  scheduler.runPending();
  ASSERT_EQ(Workspace::shared().requests().size(), before + 1);
  EXPECT_EQ(Workspace::shared().requests().back().targets[0], url);
}

TEST_F(SupportTest, HelpLinksFollowTheSendersTag) {
  ScopedMainBundle bundle(Bundle(Dictionary{{"HelpLink1", Value("appstream://org.welkinary")},
                                            {"HelpLink2", Value("https://welkinary.org/app")},
                                            {"HelpLink3", Value("file:///etc/passwd")}},
                                 {}));
  AppDelegate d;
  Workspace::shared().setBackendEnabled(false);
  auto opened = [&](int tag) {
    QObject sender;
    sender.setProperty("tag", tag);
    const auto before = Workspace::shared().requests().size();
    d.showHelp(&sender);
    // Compares the number of requests first, because the last request may belong to an earlier tag
    // and would look like a link opened by this one.
    return Workspace::shared().requests().size() == before
               ? std::string()
               : Workspace::shared().requests().back().targets[0];
  };
  EXPECT_EQ(opened(1), "appstream://org.welkinary");
  EXPECT_EQ(opened(2), "https://welkinary.org/app");
  EXPECT_EQ(opened(3), "");  // not a web or software-centre address
  // The tags 1 to 3 select the three links, so 0 and 4 test the values just outside that range.
  EXPECT_EQ(opened(0), "");
  EXPECT_EQ(opened(4), "");
  // Where no application takes software-centre addresses, the item would do nothing: not offered.
  Workspace::shared().setSchemeHandled("appstream", false);
  // The link is withheld at its source, not just left unopened, while the web link of tag 2 is not
  // affected.
  EXPECT_EQ(AppDelegate::helpLink(1), std::nullopt);
  EXPECT_EQ(opened(1), "");
  EXPECT_EQ(opened(2), "https://welkinary.org/app");
}

TEST_F(SupportTest, TerminationSynchronisesAndEndsTheRun) {
  AppDelegate d;
  app.setDelegate(&d);
  d.terminate(nullptr);
  // The fixture's quit handler counts the request, so the test sees exactly one quit without
  // leaving the process.
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace wk
