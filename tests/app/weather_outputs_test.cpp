// The main weather view's notification, Dock tile and window showing.
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/weather_outputs.h"
#include "app_core_fixture.h"
#include "platform/graphics/path.h"
#include "platform/ui/dock_tile.h"
#include "platform/ui/status_item.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/user_notifications.h"
#include "platform/ui/window.h"

namespace wk {
namespace {

using testing::AppCoreTest;
using testing::FakeWeatherController;

// A closed triangle whose corners lie between 20 and 80 on both axes. The images made from it are
// expected to measure 100 by 100, so the tests check a fixed canvas and not the 60 by 60 extent of
// the path.
Path icon() {
  Path p;
  p.moveTo({20, 20});
  p.lineTo({80, 20});
  p.lineTo({50, 80});
  p.closePath();
  return p;
}

// Drives postWeatherNotification through show() and reads the result in two places: the list of
// the shared notification center and the text under "UDNotifyStrs" in the store. The tests count
// on both starting out fresh, with an empty list and the default key.
class NotificationTest : public AppCoreTest {
 protected:
  void show(std::string unit, std::string description, std::string place, std::string temp) {
    ShownWeather shown;
    shown.icon = icon();
    shown.temperature = std::move(temp);
    shown.description = std::move(description);
    shown.place = std::move(place);
    shown.scale = std::move(unit);
    postWeatherNotification(shown, store);
  }
  // Hands out the center's own list by reference, so each call sees the current state, but an
  // element taken from it should not be kept across a later post.
  static const std::vector<UserNotification>& delivered() {
    return UserNotificationCenter::defaultCenter().deliveredNotifications();
  }
  AppDelegate delegate;  // registers the defaults
  int posted = 0;
};

// The steps build on each other: each is judged against the key left by the last step that posted,
// so reordering or removing a row changes what the later rows should do.
TEST_F(NotificationTest, AChangeOfAnyPartIsAnnouncedOnceAndReplacesTheOlderOne) {
  struct Step {
    const char* what;
    const char* unit;
    const char* description;
    const char* place;
    const char* temperature;
    bool posts;
  } steps[] = {
      {"first weather", "C", "Rain", "London", "12°", true},
      {"the same again", "C", "Rain", "London", "12°", false},
      {"temperature", "C", "Rain", "London", "13°", true},
      {"unit", "F", "Rain", "London", "13°", true},
      {"description", "F", "Snow", "London", "13°", true},
      {"place", "F", "Snow", "Paris", "13°", true},
      {"updating is never announced", "F", "...Updating", "Paris", "13°", false},
      {"nor the placeholder", "F", "Default", "Paris", "13°", false},
      {"nor no description", "F", "", "Paris", "13°", false},
      {"back to the last announced", "F", "Snow", "Paris", "13°", false},
  };
  // Four empty parts joined by three hyphens, which is also the value the store reports before
  // anything has been announced.
  std::string lastKey = "---";
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const std::size_t before = posted;
    show(s.unit, s.description, s.place, s.temperature);
    if (s.posts) {
      ++posted;
      // The parts are joined in the order unit, description, place, temperature, so the third step
      // gives "C-Rain-London-13°". A change of any one part therefore changes the whole key.
      lastKey = std::string(s.unit) + "-" + s.description + "-" + s.place + "-" + s.temperature;
      // Fatal on failure, because the next lines index the first element.
      ASSERT_EQ(delivered().size(), 1u);  // at most one stays in the list
      EXPECT_EQ(delivered()[0].title, s.temperature);
      EXPECT_EQ(delivered()[0].subtitle, s.description);
      EXPECT_EQ(delivered()[0].informativeText, s.place);
    }
    EXPECT_EQ(std::size_t(posted), before + (s.posts ? 1 : 0));
    // Checked after silent steps too. "...Updating", "Default" and the empty description must
    // leave the key alone; otherwise the last step, which returns to "F-Snow-Paris-13°", would
    // count as new and post again.
    EXPECT_EQ(store.stringForKey("UDNotifyStrs"), lastKey);
  }
}

TEST_F(NotificationTest, TheBubbleCarriesATemplateIconAndTheChosenSound) {
  show("C", "Rain", "London", "12°");
  ASSERT_EQ(delivered().size(), 1u);
  const UserNotification& n = delivered()[0];
  ASSERT_TRUE(n.contentImage);
  EXPECT_TRUE(n.contentImage->isTemplate());
  EXPECT_EQ(n.contentImage->size(), (Size{100, 100}));
  // No sound is named until "UDNotifySound" is switched on below.
  EXPECT_FALSE(n.soundName);
  EXPECT_TRUE(n.deliveryDate);
  store.setBool("UDNotifySound", true);
  // The temperature has to differ from the first call, since an unchanged key would post nothing
  // and the old, silent notification would still be in the list.
  show("C", "Rain", "London", "13°");
  // Fetched anew through delivered(), as n refers to the entry that this second post replaced.
  EXPECT_EQ(delivered()[0].soundName, std::string(kUserNotificationDefaultSoundName));
}

TEST_F(NotificationTest, SwitchedOffEmptyOrAlreadyAnnouncedWeatherPostsNothing) {
  show("", "", "", "");  // the key "---" equals the registered default
  EXPECT_TRUE(delivered().empty());
  store.setBool("UDNotify", false);
  show("C", "Rain", "London", "12°");
  EXPECT_TRUE(delivered().empty());
  // While switched off, the key is not touched either, so the same weather still counts as new
  // once notifications are on again.
  EXPECT_EQ(store.stringForKey("UDNotifyStrs"), "---");
  // A stored key that is no text counts as none.
  store.setBool("UDNotify", true);
  store.setInteger("UDNotifyStrs", 7);
  show("C", "Rain", "London", "12°");
  EXPECT_EQ(delivered().size(), 1u);
}

// The key may be recorded only after the notification was accepted. If a failed delivery stored
// it, the second call with identical weather would be taken for a repeat and the user would never
// see it.
TEST_F(NotificationTest, WeatherTheDesktopNeverTookIsAnnouncedLater) {
  UserNotificationCenter& center = UserNotificationCenter::defaultCenter();
  center.setBackendEnabled(true);
  // A socket path that does not exist makes the delivery fail.
  notifications_backend::useBus("unix:path=/nonexistent/bus");
  show("C", "Rain", "London", "12°");
  EXPECT_EQ(store.stringForKey("UDNotifyStrs"), "---");
  // The bus and the backend switch belong to the shared center and not to the fixture, so both are
  // set back here, before the retry and for the tests that follow.
  notifications_backend::useBus("");
  center.setBackendEnabled(false);
  show("C", "Rain", "London", "12°");
  EXPECT_EQ(store.stringForKey("UDNotifyStrs"), "C-Rain-London-12°");
}

// The tile is shared by the whole process, so its badge and display count may carry over from
// earlier tests. Each test therefore compares with a count it read first or sets the badge itself.
class DockTileTest : public AppCoreTest {
 protected:
  AppDelegate delegate;
  DockTile& tile = DockTile::shared();
  // With withIcon false the path stays empty, which is the case where the tile has to fall back to
  // the application icon.
  void update(const char* temperature, bool active, bool withIcon = true) {
    ShownWeather shown;
    if (withIcon) shown.icon = icon();
    shown.temperature = temperature;
    shown.appActive = active;
    updateDockTile(shown, store);
  }
};

TEST_F(DockTileTest, WeatherOffShowsTheApplicationIconWithoutBadge) {
  store.setBool("UDDockWeather", false);
  const int before = tile.displayCount();
  update("21°", false);
  ASSERT_TRUE(tile.contentImage());
  // The size tells the two pictures apart: 512 by 512 is the application icon, 100 by 100 the
  // weather icon.
  EXPECT_EQ(tile.contentViewSize(), (Size{512, 512}));
  EXPECT_EQ(tile.badgeLabel(), "");
  EXPECT_EQ(tile.displayCount(), before + 1);
}

TEST_F(DockTileTest, TheIconOrTheApplicationIconWithABadgeOnEveryCall) {
  update("21°", true);
  EXPECT_EQ(tile.contentViewSize(), (Size{100, 100}));
  EXPECT_EQ(tile.badgeLabel(), "21°");  // "UDStatusBarScale" true: even while active
  update("22°", true, false);
  EXPECT_EQ(tile.contentViewSize(), (Size{512, 512}));
  ASSERT_TRUE(tile.contentImage());
  EXPECT_EQ(tile.badgeLabel(), "22°");
}

// The stored text follows each non-empty temperature, the badge only a change seen while inactive.
// "21°" arriving while active is stored but leaves the badge at "20°"; the same "21°" while
// inactive is then no change, so the badge still stays. "22°" moves both, and an empty temperature
// moves neither.
TEST_F(DockTileTest, OnChangeOnlyTheBadgeWaitsWhileTheApplicationIsActive) {
  store.setBool("UDStatusBarScale", false);
  struct Step {
    const char* temperature;
    bool active;
    const char* badge;
    const char* stored;
  } steps[] = {
      {"20°", false, "20°", "20°"}, {"21°", true, "20°", "21°"}, {"21°", false, "20°", "21°"},
      {"22°", false, "22°", "22°"}, {"", false, "22°", "22°"},
  };
  // Clears what an earlier test may have left, so the first "20°" can only come from the update.
  tile.setBadgeLabel("");
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.temperature) + (s.active ? " active" : " inactive"));
    update(s.temperature, s.active);
    EXPECT_EQ(tile.badgeLabel(), s.badge);
    EXPECT_EQ(store.stringForKey("UDDockStrs"), s.stored);
  }
}

// Records each requested segue and refuses it, so the tests see what was asked for without a
// search view being opened.
class ShowWindowController : public FakeWeatherController {
 public:
  std::vector<std::string> segues;
  bool shouldPerformSegue(const std::string& identifier, QObject*) override {
    segues.push_back(identifier);
    return false;
  }
};

class WindowShowingTest : public AppCoreTest {
 protected:
  // The controller's identifier has to equal the segue's source, "Weather", for "LocateMe" to
  // belong to it.
  WindowShowingTest() {
    Storyboard::define("Main").addSegue(
        {"Weather", "LocateMe", "Search", SegueKind::Modal, {}, {}});
    w.setStoryboard(Storyboard::named("Main"));
    w.setIdentifier("Weather");
    window.setContentViewController(&w);
    window.setFrame({{0, 0}, {360, 440}});
  }
  AppDelegate delegate;
  // Declared before window and so destroyed after it, which keeps the controller alive as long as
  // the window that refers to it.
  ShowWindowController w;
  Window window;
};

TEST_F(WindowShowingTest, CentresOnTheRectangleRaisedAndReloadsOrSearches) {
  w.showWeatherWindow({{100, 100}, {400, 300}}, store, scheduler);
  EXPECT_TRUE(window.isVisible());
  // The rectangle's centre is (300, 250). Half the window size taken off gives x = 300 - 180 = 120
  // and y = 250 - 220 = 30; the expected 41 is 11 points above that plain centre.
  EXPECT_EQ(window.frame(), (Rect{{120, 41}, {360, 440}}));
  // The segue is scheduled, not immediate, so the clock has to move before it shows up. With no
  // home place stored, the search is requested and nothing is reloaded.
  scheduler.advanceSeconds(1);
  EXPECT_EQ(w.reloads, 0);
  EXPECT_EQ(w.segues, std::vector<std::string>{"LocateMe"});

  store.setString("UVUveraraHome", "london");
  w.showWeatherWindow({{0, 0}, {360, 440}}, store, scheduler);
  // With a home place stored the reload happens within the call, before the clock moves. The
  // further second below proves that no second search was queued.
  EXPECT_EQ(w.reloads, 1);
  scheduler.advanceSeconds(1);
  EXPECT_EQ(w.segues.size(), 1u);
}

TEST_F(WindowShowingTest, ToggleHidesAVisibleWindowAndBringsAHiddenOneForward) {
  app.setMainWindow(&window);
  w.toggleWeatherWindow();
  EXPECT_TRUE(window.isVisible());
  w.toggleWeatherWindow();
  EXPECT_FALSE(window.isVisible());
  delegate.setWeatherController(&w);
  // Takes the same toggle through the delegate, which has to reach the controller registered just
  // above.
  delegate.toggleWidgetWithSender(nullptr);
  EXPECT_TRUE(window.isVisible());

  // Without a tray item nothing would bring a hidden window back: it goes to the task bar and
  // the next toggle restores it.
  StatusBar::system().removeStatusItem(delegate.statusBarBtn.get());
  ASSERT_FALSE(StatusBar::system().isShownOnDesktop());
  delegate.toggleWidgetWithSender(nullptr);
  EXPECT_TRUE(window.isVisible());
  // A miniaturized window still reports itself as visible, so the two flags have to be read
  // together.
  EXPECT_TRUE(window.isMiniaturized());
  delegate.toggleWidgetWithSender(nullptr);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMiniaturized());
}

// One presentWeather call has to reach all three outputs. The notification and the Dock badge take
// the temperature from shown, the tray item takes it from the controller, which is why "9°" is set
// in both.
TEST_F(AppCoreTest, TheThreeOutputsRunInOrderAfterNewWeather) {
  AppDelegate d;
  FakeWeatherController w;
  d.setWeatherController(&w);
  store.setInteger("UDStatusBarIcon", 1);
  w.wShort = "9°";  // the tray item reads the view's temperature
  ShownWeather shown;
  shown.icon = icon();
  shown.description = "Rain";
  shown.temperature = "9°";
  presentWeather(shown, store);
  EXPECT_EQ(UserNotificationCenter::defaultCenter().deliveredNotifications().back().title, "9°");
  EXPECT_EQ(DockTile::shared().badgeLabel(), "9°");
  EXPECT_EQ(d.statusBarBtn->title(), "9°");
}

}  // namespace
}  // namespace wk
