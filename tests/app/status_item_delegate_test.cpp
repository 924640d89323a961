// The delegate's status item, its routing, the Harbinel popover and the login item.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <fstream>

#include "app/app_delegate.h"
#include "app_core_fixture.h"
#include "platform/core/console.h"
#include "platform/graphics/path.h"
#include "platform/ui/login_item.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/window.h"
#include "shared/globals.h"

namespace wk {
namespace {

using testing::AppCoreTest;
using testing::FakeWeatherController;

// A main weather view that answers the status item's action itself.
class AnsweringWeatherController : public FakeWeatherController {
  Q_OBJECT

 public:
  // The action is looked up by its name at run time, which needs Q_INVOKABLE here, Q_OBJECT above
  // and the moc file included at the end.
  int opens = 0;
  Q_INVOKABLE void openStatusBarWindow() { ++opens; }
};

// Counts the clicks that fall through to the delegate, in place of the real handling.
class CountingDelegate : public AppDelegate {
 public:
  int opens = 0;
  void openStatusBarWindow() override { ++opens; }
};

Path triangle() {
  Path p;
  p.moveTo({10, 10});
  p.lineTo({90, 10});
  p.lineTo({50, 90});
  p.closePath();
  return p;
}

class StatusItemSetupTest : public AppCoreTest {};

TEST_F(StatusItemSetupTest, TheSettingDecidesBetweenANewItemAndNone) {
  AppDelegate d;
  // Kept as a plain pointer and read again after the set-up call, so switching the item off must
  // take it out of the tray without destroying it.
  StatusItem* initial = d.statusBarBtn.get();
  ASSERT_TRUE(initial && initial->isInStatusBar());
  // Registered default: off. The item the constructor made leaves the tray.
  d.setupStatusBarIcon();
  EXPECT_FALSE(initial->isInStatusBar());
  EXPECT_EQ(StatusBar::system().shownItem(), nullptr);

  store.setInteger("UDStatusBarIcon", 1);
  d.setupStatusBarIcon();
  StatusItem* on = d.statusBarBtn.get();
  EXPECT_NE(on, initial);
  EXPECT_TRUE(on->isInStatusBar());
  EXPECT_EQ(StatusBar::system().shownItem(), on);
  EXPECT_EQ(on->toolTip(), "Welkinary");
  ASSERT_TRUE(on->image());
  EXPECT_TRUE(on->image()->isValid());  // the bundle's "statusIcon"
  EXPECT_TRUE(on->highlightMode());
  EXPECT_EQ(on->action(), "openStatusBarWindow");
  // No target means the click is routed when it happens, so the main view can answer before the
  // delegate does.
  EXPECT_EQ(on->target(), nullptr);

  d.setupStatusBarIcon();  // again: another new item, and only it in the tray
  EXPECT_NE(d.statusBarBtn.get(), on);
  // Comparing the whole list also shows that the previous item has left the tray.
  EXPECT_EQ(StatusBar::system().items(), std::vector<StatusItem*>{d.statusBarBtn.get()});
}

TEST_F(StatusItemSetupTest, EveryWeatherUpdateBringsAFreshItemWithIconAndTemperature) {
  AppDelegate d;
  FakeWeatherController w;
  d.setWeatherController(&w);
  store.setInteger("UDStatusBarIcon", 1);

  // The controller's short text is still empty here, and the item takes its title from it.
  d.updateStatusItem(triangle());  // before the first weather: the icon alone
  StatusItem* first = d.statusBarBtn.get();
  EXPECT_EQ(first->title(), "");
  ASSERT_TRUE(first->image());
  EXPECT_TRUE(first->image()->isTemplate());
  EXPECT_EQ(first->image()->size(), (Size{36, 36}));
  EXPECT_EQ(first->action(), "openStatusBarWindow");
  EXPECT_FALSE(first->toolTip().empty());

  w.wShort = "21°";
  d.updateStatusItem(triangle());
  EXPECT_NE(d.statusBarBtn.get(), first);
  EXPECT_EQ(d.statusBarBtn->title(), "21°");
  EXPECT_EQ(StatusBar::system().items(), std::vector<StatusItem*>{d.statusBarBtn.get()});

  // Only 1 shows the item. Read as a bool, 2 would count as on, so the setting has to be read as
  // an integer.
  store.setInteger("UDStatusBarIcon", 2);
  d.updateStatusItem(triangle());
  EXPECT_FALSE(d.statusBarBtn->isInStatusBar());
  store.setBool("UDStatusBarIcon", true);  // read as an integer: 1
  d.updateStatusItem(triangle());
  EXPECT_TRUE(d.statusBarBtn->isInStatusBar());
}

TEST_F(StatusItemSetupTest, ClicksGoToTheVisibleMainViewThatAnswersElseToTheDelegate) {
  CountingDelegate d;
  AnsweringWeatherController answering;
  FakeWeatherController silent;
  Window window;
  store.setInteger("UDStatusBarIcon", 1);
  d.setupStatusBarIcon();

  d.statusBarBtn->performClick({10, 10});  // no main view yet
  EXPECT_EQ(d.opens, 1);

  d.setWeatherController(&answering);
  window.setContentViewController(&answering);
  d.statusBarBtn->performClick({10, 10});  // its window is hidden: the tray gave no focus
  EXPECT_EQ(d.opens, 2);
  window.orderFront();
  d.statusBarBtn->performClick({10, 10});
  // Both counters are checked, because a click must reach one receiver and not go on to the
  // delegate as well.
  EXPECT_EQ(answering.opens, 1);
  EXPECT_EQ(d.opens, 2);

  window.setContentViewController(&silent);
  d.setWeatherController(&silent);
  d.statusBarBtn->performClick({10, 10});  // visible but without the action
  EXPECT_EQ(d.opens, 3);
}

// Runs as the product whose status item opens a popover. The scene's factory counts the views it
// makes, which lets the tests tell a fresh view from a reused one, and the item is already in the
// tray before the first click.
class HarbinelPopoverTest : public AppCoreTest {
 protected:
  HarbinelPopoverTest() : AppCoreTest("Harbinel") {
    Storyboard::define("HBN").addViewController("HBN", [this] {
      ++made;
      return std::make_unique<FakeWeatherController>();
    });
    store.setInteger("UDStatusBarIcon", 1);
    d.setupStatusBarIcon();
  }
  void click(QPoint at = {400, 10}) { d.statusBarBtn->performClick(at); }

  AppDelegate d;
  FakeWeatherController main;
  int made = 0;
};

TEST_F(HarbinelPopoverTest, ClicksOpenAFreshViewAndCloseIt) {
  click();
  EXPECT_FALSE(d.trayPopover.isShown());  // the main view has not loaded yet
  d.setWeatherController(&main);

  click();
  ASSERT_TRUE(d.trayPopover.isShown());
  ASSERT_TRUE(d.trayPopover.controller());
  EXPECT_EQ(d.trayPopover.popover()->contentViewController(), d.trayPopover.controller());
  // A QPointer turns null when its object is destroyed, so deletion can be checked without
  // touching freed memory.
  QPointer<ViewController> first = d.trayPopover.controller();
  QPointer<QWidget> firstWindow = d.trayPopover.popover()->widget();
  click();
  EXPECT_FALSE(d.trayPopover.isShown());
  EXPECT_FALSE(d.trayPopover.controller());
  // The popover lets go of its controller at once, but the objects themselves are destroyed in a
  // later turn, which this call runs.
  scheduler.advanceSeconds(0);
  // The closed view went with its controller, and the popover's window after it.
  EXPECT_FALSE(first);
  EXPECT_FALSE(firstWindow);
  click();
  EXPECT_TRUE(d.trayPopover.isShown());
  EXPECT_EQ(made, 2);
  // A single direct child shows that the new view isn't stacked on one left from the first
  // opening.
  EXPECT_EQ(d.trayPopover.popover()
                ->widget()
                ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                .size(),
            1);
}

TEST_F(HarbinelPopoverTest, ThePopoverOpensAtTheClickKeptOnTheScreen) {
  d.setWeatherController(&main);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Two pixels from the right edge there is no room for the popover, so it has to be shifted left
  // to fit. Its top may not rise above the click.
  click({screen.right() - 2, screen.top() + 5});
  ASSERT_TRUE(d.trayPopover.isShown());
  const QRect shown = d.trayPopover.popover()->widget()->geometry();
  EXPECT_LE(shown.right(), screen.right());
  EXPECT_GE(shown.top(), screen.top() + 5);
}

TEST_F(HarbinelPopoverTest, TheItemKeepsWorkingHoweverThePopoverClosed) {
  d.setWeatherController(&main);
  click();
  // Closing it this way must also clear the controller. The next click then opens a second view
  // instead of acting as the closing click.
  d.trayPopover.popover()->close();  // not by the item
  EXPECT_FALSE(d.trayPopover.controller());
  click();
  EXPECT_TRUE(d.trayPopover.isShown());
  EXPECT_EQ(made, 2);
}

TEST_F(HarbinelPopoverTest, WithoutItsWeatherViewThePopoverStaysClosed) {
  d.setWeatherController(&main);
  // Defines the scene again so that it yields a plain ViewController. That isn't a weather view,
  // so the popover must neither open nor keep it.
  Storyboard::define("HBN").addViewController("HBN",
                                              [] { return std::make_unique<ViewController>(); });
  click();
  EXPECT_FALSE(d.trayPopover.isShown());
  EXPECT_FALSE(d.trayPopover.controller());
}

// The fixture's default product has no popover, so the delegate's action does nothing even with a
// main view set.
TEST_F(AppCoreTest, OtherProductsIgnoreAClickThatReachesTheDelegate) {
  AppDelegate d;
  FakeWeatherController main;
  d.setWeatherController(&main);
  d.openStatusBarWindow();
  EXPECT_FALSE(d.trayPopover.isShown());
  EXPECT_FALSE(d.trayPopover.controller());
}

// Points XDG_CONFIG_HOME at a temporary directory so that the user's real autostart entries stay
// untouched. The order of the members matters: config and file are both built from home's path.
class LoginItemTest : public AppCoreTest {
 protected:
  testing::TempDir home;
  testing::ScopedEnv config{"XDG_CONFIG_HOME", home.path().string()};
  std::filesystem::path file = home.path() / "autostart" / "org.welkinary.Welkinary.helper.desktop";
};

TEST_F(LoginItemTest, TheSwitchWritesOrRemovesTheEntryAndSaysSo) {
  AppDelegate d;
  {
    // Kept in its own block so that this capture ends before the next one starts and each sees
    // only its own lines.
    ScopedConsoleCapture console;
    store.setBool("UDOpenAtLogin", true);
    d.setLoginItem();
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"LSRegisterURL " + file.string() + ": 0",
                                        "SMLoginItemSetEnabled change to true worked!"}));
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  ScopedConsoleCapture console;
  store.setBool("UDOpenAtLogin", false);
  d.setLoginItem();
  // Only the last line is compared, so the removal may write others before it.
  EXPECT_EQ(console.lines().back(), "SMLoginItemSetEnabled change to false worked!");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(LoginItemTest, AFailedRegistrationIsOnlyWrittenOut) {
  // A plain file takes the name the directory needs, so the entry can't be created. The temporary
  // stream closes at the end of the statement, before the delegate runs.
  std::ofstream(home.path() / "autostart") << "in the way";
  AppDelegate d;
  store.setBool("UDOpenAtLogin", true);
  ScopedConsoleCapture console;
  d.setLoginItem();
  ASSERT_EQ(console.lines().size(), 1u);
  // rfind from position 0 tests for a prefix. The text after it, the reason for the failure, is
  // left open.
  EXPECT_EQ(console.lines()[0].rfind("Failed to LSRegisterURL " + file.string() + ": ", 0), 0u);
  EXPECT_TRUE(store.boolForKey("UDOpenAtLogin"));  // nothing is reverted
}

}  // namespace
}  // namespace wk

#include "status_item_delegate_test.moc"
