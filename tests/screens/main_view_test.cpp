// The main weather view without the network: set-up and window, theme steps, the options menu
// and its switches, the display of a stored report, the night rule and what is published.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/label_colors.h"
#include "drawn_contrast.h"
#include "main_view_fixture.h"
#include "platform/ui/actions.h"
#include "platform/ui/alert.h"
#include "platform/ui/status_item.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "scene/scene_view_binding.h"
#include "screens/options_menu.h"
#include "screens/saved_list_editor.h"
#include "widgets/controls/focus_ring.h"

namespace wk {
namespace {

using ::testing::ElementsAre;
using testing::ObservedWeatherController;
using testing::weatherRecord;

class MainViewTest : public testing::MainViewTest {};

std::string text(const QLabel* label) {
  return label ? label->text().toStdString() : "<no label>";
}

TEST_F(MainViewTest, LoadRegistersTheViewAndStylesOnlyTheMainWindow) {
  store.setInteger("UDSelectedIcon", 3);
  ObservedWeatherController& c = open();
  EXPECT_THAT(delegate.controllers(), ElementsAre(&c));
  EXPECT_EQ(delegate.weatherController(), &c);
  EXPECT_EQ(store.integerForKey("UDSelectedIcon"), 2);
  EXPECT_EQ(store.integerForKey("UDSelectedTheme"), 1);

  Window* w = c.window();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->titleVisible());
  EXPECT_TRUE(w->titlebarAppearsTransparent());
  EXPECT_TRUE(w->styleMask() & style_mask::FullSizeContentView);
  for (StandardButton b :
       {StandardButton::Close, StandardButton::Miniaturize, StandardButton::Zoom}) {
    EXPECT_TRUE(w->isStandardButtonHidden(b));
  }
  EXPECT_FALSE(w->isOpaque());
  EXPECT_EQ(w->delegate(), &c);
  ASSERT_NE(c.labelPanel(), nullptr);
  EXPECT_EQ(subviews(c.labelPanel())[0], c.ui.lblWeatherTemp.data());

  // A second instance in another window registers too and becomes the delegate's view, but
  // its window keeps its own style.
  std::unique_ptr<ViewController> owned =
      Storyboard::storyboardWithName("Main").instantiateViewController("WeatherController");
  auto* other = static_cast<WeatherController*>(owned.get());
  Window otherWindow;
  otherWindow.setIdentifier("Popup");
  otherWindow.setContentViewController(other);
  otherWindow.makeKeyAndOrderFront();
  EXPECT_EQ(delegate.weatherController(), other);
  EXPECT_EQ(delegate.controllers().size(), 2u);
  EXPECT_TRUE(otherWindow.titleVisible());
  otherWindow.close();
  owned.reset();
}

TEST_F(MainViewTest, ThemeStepsWrapAndFollowTheTag) {
  struct Case {
    const char* what;
    std::int64_t from;
    std::optional<int> tag;
    std::int64_t to;
  } cases[] = {
      {"20 forward wraps to 0", 20, 1, 0}, {"0 back wraps to 20", 0, -1, 20},
      {"tag 0 steps forward", 5, 0, 6},    {"no tag steps forward", 5, std::nullopt, 6},
      {"-1 steps back", 5, -1, 4},         {"a theme that is none steps from 1", 9999, 1, 2},
  };
  ObservedWeatherController& c = open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    store.setInteger("UDSelectedTheme", k.from);
    QObject sender;
    if (k.tag) setViewTag(&sender, *k.tag);
    c.actThemes(&sender);
    EXPECT_EQ(store.integerForKey("UDSelectedTheme"), k.to);
  }
}

TEST_F(MainViewTest, AThemeNumberThatNamesNoThemeShowsTheDefaultScene) {
  setHome("TST");
  storeReport("TST", weatherRecord("8"));
  for (std::int64_t stored : {9999, -1, 21}) {
    SCOPED_TRACE(stored);
    store.setInteger("UDSelectedTheme", stored);
    ObservedWeatherController& c = open();
    c.reloavUverara();
    settle(2);
    EXPECT_EQ(c.sceneView()->selectedTheme, 1);
    EXPECT_NE(c.sceneView()->scene(), nullptr) << "no scene: a grey window";
    EXPECT_EQ(store.integerForKey("UDSelectedTheme"), stored) << "the setting was rewritten";
  }
}

TEST_F(MainViewTest, ThemeClicksWithinTheCoalescingTimeLoadOnlyTheLastTheme) {
  ObservedWeatherController& c = open();
  SceneView& scene = *c.sceneView();
  // The first change has no scene to hide: the theme loads at once.
  c.actThemes(nullptr);
  EXPECT_EQ(scene.selectedTheme, 2);
  ASSERT_NE(scene.scene(), nullptr);
  settle(2);
  EXPECT_TRUE(scene.flag);

  const int loads = c.layerSetUps;
  QObject forward, back;
  setViewTag(&forward, 1);
  setViewTag(&back, -1);
  c.actThemes(&forward);     // 3
  EXPECT_FALSE(scene.flag);  // each click hides the running theme
  scheduler.advanceSeconds(0.3);
  c.actThemes(&forward);  // 4
  scheduler.advanceSeconds(0.3);
  c.actThemes(&back);  // 3
  scheduler.advanceSeconds(0.69);
  EXPECT_EQ(c.layerSetUps, loads);
  EXPECT_EQ(scene.selectedTheme, 2);
  scheduler.advanceSeconds(0.02);
  EXPECT_EQ(c.layerSetUps, loads + 1);
  EXPECT_EQ(scene.selectedTheme, 3);
  settle(2);
  EXPECT_EQ(c.layerSetUps, loads + 1);
}

TEST_F(MainViewTest, OptionsMenuReachesEverySwitchScaleThemeStepAndLink) {
  ObservedWeatherController& c = open();
  ASSERT_NE(c.menuOptions, nullptr);
  struct Row {
    std::string action;
    int tag;
    std::string key;  // setting of a switch, identifier of a link
  };
  std::vector<Row> rows;
  for (MenuItem* item : c.menuOptions->items()) {
    if (item->isSeparatorItem()) continue;
    if (auto* s = qobject_cast<PreferenceMenuItem*>(item)) {
      rows.push_back({"preferenceButton:", s->tag(), s->settingKey()});
    } else if (item->hasSubmenu()) {
      for (MenuItem* link : item->submenu()->items()) {
        EXPECT_EQ(link->target(), &c);
        rows.push_back({link->action(), link->tag(), link->identifier()});
      }
    } else {
      EXPECT_EQ(item->target(), &c) << item->title();
      rows.push_back({item->action(), item->tag(), ""});
    }
  }
  auto row = [](std::string a, int t, std::string k) { return Row{a, t, k}; };
  const std::vector<Row> expected = {
      row("preferenceButton:", 0, "UDOpenAtLogin"),
      row("preferenceButton:", 1, "UDDockIcon"),
      row("preferenceButton:", 2, "UDStatusBarIcon"),
      row("preferenceButton:", 3, "UDDockWeather"),
      row("preferenceButton:", 3, "UDStatusBarScale"),
      row("preferenceButton:", 4, "UDHideBG"),
      row("actTemperatureCFManual:", 0, ""),
      row("actTemperatureCFManual:", 1, ""),
      row("actTemperatureCFManual:", 2, ""),
      row("actThemes:", -1, ""),
      row("actThemes:", 1, ""),
      row("showSavedPlaces:", 0, ""),
      row("showWeatherDetails:", 0, ""),
      row("showProviderPage:", 0, ""),
      row("actLinks:", 0, "getSite"),
      row("actLinks:", 0, "getPage"),
      row("actLinks:", 0, "getApps"),
      row("actLinks:", 0, "getReview"),
      row("actLinks:", 0, "getFB"),
      row("actLinks:", 0, "getTwitter"),
      row("actLinks:", 0, "getEmail"),
  };
  ASSERT_EQ(rows.size(), expected.size());
  // "Temperature on Icons" would change nothing a panel shows: it is not offered.
  MenuItem* onIcons = c.menuOptions->itemWithTitle("Temperature on Icons");
  ASSERT_NE(onIcons, nullptr);
  EXPECT_TRUE(onIcons->isHidden());
  EXPECT_FALSE(c.menuOptions->itemWithTitle("Weather on Application Icon")->isHidden());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].action, expected[i].action);
    EXPECT_EQ(rows[i].tag, expected[i].tag);
    EXPECT_EQ(rows[i].key, expected[i].key);
  }
}

// The tray item's click leads to the saved places; only while the tray shows it may the menu
// leave them out. The tray's answer reaches a menu already built.
TEST_F(MainViewTest, SavedPlacesAreOfferedUnlessTheTrayShowsTheItem) {
  ObservedWeatherController& c = open();
  StatusBar& bar = StatusBar::system();
  testing::ScopedTrayWithoutBackend tray;
  for (StatusItem* item : bar.items()) bar.removeStatusItem(item);
  MenuItem* savedPlaces = nullptr;
  for (MenuItem* item : c.menuOptions->items())
    if (item->action() == "showSavedPlaces:") savedPlaces = item;
  ASSERT_NE(savedPlaces, nullptr);
  struct Row {
    bool host, itemShown, hidden;
  };
  for (const Row& row : {Row{false, false, false}, Row{false, true, false}, Row{true, false, false},
                         Row{true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "tray host " << row.host << ", item " << row.itemShown);
    bar.setTrayHostWithoutBackend(row.host);
    std::shared_ptr<StatusItem> item;
    if (row.itemShown) item = bar.statusItemWithLength(StatusBar::kVariableLength);
    bar.trayHostAnswered();
    EXPECT_EQ(savedPlaces->isHidden(), row.hidden);
    if (item) bar.removeStatusItem(item.get());
  }
}

TEST_F(MainViewTest, SwitchesStoreTheirSettingThenApplyItByTag) {
  ObservedWeatherController& c = open();
  settle(1);
  published.clear();
  auto choose = [&](const std::string& key) {
    for (MenuItem* item : c.menuOptions->items()) {
      auto* s = qobject_cast<PreferenceMenuItem*>(item);
      if (s && s->settingKey() == key) {
        s->menu()->performActionForItemAtIndex(*s->menu()->indexOfItem(s));
        return;
      }
    }
    ADD_FAILURE() << key;
  };

  choose("UDOpenAtLogin");  // tag 0: the login item at once
  EXPECT_TRUE(store.boolForKey("UDOpenAtLogin"));
  EXPECT_THAT(published, ElementsAre("login item"));

  choose("UDStatusBarIcon");  // tag 2: the tray item at once, its icon a second later
  EXPECT_TRUE(store.boolForKey("UDStatusBarIcon"));
  EXPECT_EQ(delegate.statusItemSetUps, 1);
  scheduler.advanceSeconds(0.99);
  EXPECT_EQ(published.size(), 1u);
  scheduler.advanceSeconds(0.02);
  EXPECT_THAT(published, ElementsAre("login item", "tray item"));

  choose("UDDockWeather");                          // tag 3: the application icon 0.3 s later
  EXPECT_FALSE(store.boolForKey("UDDockWeather"));  // registered on, now off
  scheduler.advanceSeconds(0.31);
  EXPECT_EQ(published.back(), "application icon");

  choose("UDHideBG");  // tag 4: the background hides 0.3 s later
  EXPECT_FALSE(c.ui.viewBG->isHidden());
  scheduler.advanceSeconds(0.31);
  EXPECT_TRUE(c.ui.viewBG->isHidden());

  choose("UDDockIcon");  // tag 1: the policy on the next turn
  EXPECT_EQ(app.activationPolicy(), ActivationPolicy::Regular);
  scheduler.runPending();
  EXPECT_EQ(app.activationPolicy(), ActivationPolicy::Accessory);

  const std::size_t before = published.size();
  QObject five, untagged;
  setViewTag(&five, 5);
  c.preferenceButton(&five);
  c.preferenceButton(&untagged);
  settle(2);
  EXPECT_EQ(published.size(), before);
  EXPECT_EQ(delegate.statusItemSetUps, 1);
}

// The sky the scene draws behind the labels fades with the gradient, and the labels over it read
// on every frame's sky.
TEST_F(MainViewTest, TheDrawnSkyFadesOverTwoSeconds) {
  setHome("TST");
  storeReport("TST", weatherRecord("3"));  // a cold day: a dark blue sky
  ObservedWeatherController& c = open();
  c.reloavUverara();
  settle(8);
  ASSERT_NE(c.sceneBinding(), nullptr);
  const render::SceneViewWidget* view = c.sceneBinding()->widget();
  ASSERT_NE(view, nullptr);
  const render::SkyGradient cold = testing::drawnSkyOf(false, Color::rgb255(64, 59, 173));
  EXPECT_EQ(view->skyGradient(), cold);
  // Back to the view's light blue.
  c.refreshAppearance();
  testing::expectDrawnSkyFades(scheduler, *view, c.ui.lblWeatherTemp, cold,
                               testing::drawnSkyOf(false, Color::rgb255(125, 217, 255)));
}

TEST_F(MainViewTest, HideBackgroundHoldsFromTheLaunch) {
  store.setBool("UDHideBG", true);
  ObservedWeatherController& c = open();
  EXPECT_TRUE(c.ui.viewBG->isHidden());
  auto* hide = c.menuOptions->itemWithTitle("Hide Background");
  ASSERT_NE(hide, nullptr);
  EXPECT_EQ(hide->state(), ControlState::On);
}

// With Hide Background the window is clear behind the labels and the desktop shows there: over a
// light wallpaper as over a dark one, by day (black text) and by night (white text), every label
// of the panel, the small ones too, reads at 4.5:1 on the drawn pixels.
TEST_F(MainViewTest, WithTheBackgroundHiddenEveryLabelReadsOverAnyWallpaper) {
  store.setBool("UDHideBG", true);
  const struct Case {
    const char* zone;  // noon in London: night in Tokyo
    QColor wallpaper;
  } cases[] = {{"Europe/London", Qt::white},          {"Europe/London", QColor(221, 230, 239)},
               {"Europe/London", Qt::black},          {"Asia/Tokyo", Qt::white},
               {"Asia/Tokyo", QColor(221, 230, 239)}, {"Asia/Tokyo", Qt::black}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.zone << " over " << c.wallpaper.name().toStdString());
    setHome("TST");
    storeReport("TST", testing::weatherRecord("21", "Clear", c.zone));
    ObservedWeatherController& view = open();
    view.reloavUverara();
    settle(5.0);
    ASSERT_TRUE(view.ui.viewBG->isHidden());
    QImage picture(view.view()->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(c.wallpaper);
    view.view()->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    for (const char* name : {"lblWeatherTemp", "txtScaleCF", "lblWeatherDesc", "lblWeatherPlace",
                             "lblFeelsCaption", "lblWeatherFeels"}) {
      auto* label = view.view()->findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr) << name;
      const bool whiteText = labelTextColor(label).red > 0.5;
      const QImage drawn = picture.copy(testing::rectIn(label, view.view()));
      EXPECT_GE(testing::textContrast(drawn, whiteText).ratio, 4.5) << name;
    }
    window.reset();
  }
}

// A keyboard user sees where the focus is: Tab reaches the bar's buttons, and the ring around the
// focused one stands out from the scene beside it at 3:1 or more, by day and by night.
TEST_F(MainViewTest, TheFocusRingStandsOutFromTheScene) {
  for (const char* zone : {"Europe/London", "Asia/Tokyo"}) {
    SCOPED_TRACE(zone);
    setHome("TST");
    storeReport("TST", testing::weatherRecord("21", "Clear", zone));
    ObservedWeatherController& view = open();
    view.reloavUverara();
    settle(5.0);
    QWidget* top = view.view()->window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::keyClick(top, Qt::Key_Tab);
    QWidget* focused = top->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->parentWidget()->objectName() == "viewVisualBG") << "not a bar button";
    FocusRing* ring = FocusRing::of(top);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->widget(), focused);
    ASSERT_TRUE(ring->isVisible());
    const QImage picture = top->grab().toImage();
    const QRect r(ring->mapTo(top, QPoint(0, 0)), ring->size());
    // Across each side's middle: the ring's two lines (outer, inner) and the scene just outside.
    const struct Side {
      QPoint outer, inner, outside;
    } sides[] = {{{r.center().x(), r.top() + 1},
                  {r.center().x(), r.top() + 3},
                  {r.center().x(), r.top() - 2}},
                 {{r.center().x(), r.bottom() - 1},
                  {r.center().x(), r.bottom() - 3},
                  {r.center().x(), r.bottom() + 2}},
                 {{r.left() + 1, r.center().y()},
                  {r.left() + 3, r.center().y()},
                  {r.left() - 2, r.center().y()}},
                 {{r.right() - 1, r.center().y()},
                  {r.right() - 3, r.center().y()},
                  {r.right() + 2, r.center().y()}}};
    for (const Side& side : sides) {
      auto lum = [&](QPoint p) { return testing::relativeLuminance(picture.pixel(p)); };
      const double best = std::max(testing::contrast(lum(side.outer), lum(side.outside)),
                                   testing::contrast(lum(side.inner), lum(side.outside)));
      EXPECT_GE(best, 3.0) << "at " << side.outside.x() << "," << side.outside.y();
    }
    window.reset();
  }
}

// Pressed from the keyboard, the options button opens its menu at the button, wherever the pointer
// is; a click (the pointer on the button) opens it at the pointer.
TEST_F(MainViewTest, TheOptionsMenuOpensAtTheFocusedButtonNotAtThePointer) {
  ObservedWeatherController& view = open();
  view.view()->window()->move(40, 40);  // whole on the screen
  settle(0.5);
  auto* options = view.view()->findChild<QPushButton*>("btnOptions");
  ASSERT_NE(options, nullptr);
  const QRect button(options->mapToGlobal(QPoint(0, 0)), options->size());
  QRect shown;
  // Notes where the menu opened and closes it (the menu runs its own event loop).
  QTimer take;
  take.setSingleShot(true);
  QObject::connect(&take, &QTimer::timeout, [&] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      shown = menu->geometry();
      menu->close();
    }
  });
  auto takeMenu = [&] { take.start(0); };
  QCursor::setPos(button.topLeft() - QPoint(200, 200));
  options->setFocus(Qt::TabFocusReason);
  takeMenu();
  QTest::keyClick(options, Qt::Key_Space);
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_FALSE(shown.contains(QCursor::pos()));
  EXPECT_TRUE(shown.left() <= button.right() && shown.right() >= button.left());
  EXPECT_TRUE((shown.top() > button.bottom() && shown.top() - button.bottom() <= 2) ||
              (shown.bottom() < button.top() && button.top() - shown.bottom() <= 2))
      << shown.top() << ".." << shown.bottom() << " against " << button.top() << ".."
      << button.bottom();

  shown = QRect();
  QCursor::setPos(button.center());
  takeMenu();
  options->click();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_TRUE(shown.contains(button.center()) ||
              (shown.topLeft() - button.center()).manhattanLength() <= 40);
}

// Space, Return and keypad Enter each press the bar's focused button: ≡ opens its menu, ‹ goes
// back a theme.
TEST_F(MainViewTest, EachKeyThatPressesAButtonPressesTheBarsFocusedButton) {
  ObservedWeatherController& view = open();
  settle(0.5);
  auto* options = view.view()->findChild<QPushButton*>("btnOptions");
  auto* back = view.view()->findChild<QPushButton*>("btnThemeBack");
  ASSERT_NE(options, nullptr);
  ASSERT_NE(back, nullptr);
  bool menuShown = false;
  QTimer take;
  take.setSingleShot(true);
  QObject::connect(&take, &QTimer::timeout, [&] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      menuShown = true;
      menu->close();
    }
  });
  int backPresses = 0;
  QObject::connect(back, &QPushButton::clicked, [&] { ++backPresses; });
  for (const testing::PressKey& k : testing::kPressKeys) {
    SCOPED_TRACE(k.name);
    menuShown = false;
    options->setFocus(Qt::TabFocusReason);
    take.start(0);
    QTest::keyClick(options, k.key, k.modifiers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !take.isActive(); }, 5000));
    EXPECT_TRUE(menuShown);
    backPresses = 0;
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, k.key, k.modifiers);
    EXPECT_EQ(backPresses, 1);
  }
}

// No ring stands around the control that has the focus when the window opens (the pointer may
// be all the user uses); the first key shows it, and a pointer press puts it away again.
TEST_F(MainViewTest, TheFocusRingShowsOnceTheKeyboardIsUsed) {
  setHome("TST");
  storeReport("TST", testing::weatherRecord("21", "Clear"));
  ObservedWeatherController& view = open();
  settle(1.0);
  QWidget* top = view.view()->window();
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  FocusRing* ring = FocusRing::of(top);
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(top->focusWidget(), nullptr);
  EXPECT_FALSE(ring->isVisible()) << "a ring at start";
  QTest::keyClick(top->focusWidget(), Qt::Key_Tab);
  QWidget* focused = top->focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(ring->widget(), focused);
  EXPECT_TRUE(ring->isVisible());
  QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_FALSE(ring->isVisible());
}

// Shift+F10 and the Menu key open the window's context menu, as a right click does, at the
// control that has the focus.
TEST_F(MainViewTest, TheContextMenuOpensByKeyboard) {
  ObservedWeatherController& view = open();
  settle(0.5);
  auto* next = view.view()->findChild<QPushButton*>("btnThemeNext");
  ASSERT_NE(next, nullptr);
  next->setFocus(Qt::TabFocusReason);
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
    SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
    QTest::keyClick(next, key, modifiers);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().isEmpty());
    const QRect at(next->mapToGlobal(QPoint(0, 0)), next->size());
    EXPECT_TRUE(at.contains(menu->geometry().topLeft())) << "not at the focused button";
    menu->close();
  }
  // Other keys stay the controls' own.
  QTest::keyClick(next, Qt::Key_F10);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// With the desktop's dark style every window, menu and alert of the program is dark with light
// text: the options menu, the window's context menu, an alert and the saved-list editor.
TEST_F(MainViewTest, TheDarkStyleReachesEveryMenuAlertAndWindow) {
  store.setGlobalDomain({{"AppleInterfaceStyle", Value("Dark")}});
  ObservedWeatherController& view = open();
  settle(0.5);
  auto* options = view.view()->findChild<QPushButton*>("btnOptions");
  ASSERT_NE(options, nullptr);
  // What a popup or dialog showed, taken as it stands and closed.
  QImage shown;
  QTimer take;
  take.setSingleShot(true);
  QObject::connect(&take, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (!w) return;
    shown = w->grab().toImage();
    w->close();
  });
  const struct Case {
    const char* what;
    std::function<QImage()> open;
  } cases[] = {
      {"options menu",
       [&] {
         shown = QImage();
         take.start(0);
         options->click();
         return shown;
       }},
      {"context menu",
       [&] {
         shown = QImage();
         options->setFocus(Qt::TabFocusReason);
         QTest::keyClick(options, Qt::Key_Menu);
         take.start(0);
         EXPECT_TRUE(QTest::qWaitFor([&] { return !take.isActive(); }, 5000));
         return shown;
       }},
      {"alert",
       [&] {
         shown = QImage();
         Alert alert;
         alert.setMessageText("Limit Reached!");
         alert.setInformativeText("Please remove old location and try again.");
         alert.addButton("Ok");
         take.start(0);
         QtAlertPresenter().present(alert);
         return shown;
       }},
      {"saved-list editor",
       [&] {
         std::unique_ptr<SavevUveraraList> editor = makeSavedListEditor(screenServices.get());
         return editor->view()->grab().toImage();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage picture = c.open();
    ASSERT_FALSE(picture.isNull()) << "nothing shown";
    EXPECT_LT(testing::groundLuminance(picture), 0.1) << "a light ground";
    EXPECT_GE(testing::inkContrast(picture, true), 4.5) << "no light text";
  }
  Application::adoptInterfaceStyle(false);
}

TEST_F(MainViewTest, TheLabelPanelKeepsTheUnitBesideTheNumberAndClipsNothing) {
  struct Case {
    const char* what;
    double fontScale;  // the desktop's text size against the form's
    const char* temperature;
    bool mayShrink;  // the number may need to shrink to fit
  } cases[] = {
      {"a short number", 1, "8", false},
      {"a long negative number", 1, "-14.5", false},
      {"three digits", 1, "104", false},
      {"a short number, twice the text size", 2, "8", true},
      {"a long negative number, twice the text size", 2, "-14.5", true},
      {"three digits and a fraction, twice the text size", 2, "-104.5", true},
  };
  setHome("TST");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Dictionary record = weatherRecord(k.temperature, "Patchy light rain with thunder");
    record["LocationDisplay"] = Value("London, City of London, United Kingdom");
    record["FeelslikeC"] = Value("-21.5");
    storeReport("TST", record);
    ObservedWeatherController& c = open();
    c.reloavUverara();
    settle(8);
    EXPECT_EQ(text(c.ui.lblWeatherTemp), k.temperature + std::string("\u00B0"));
    QWidget* panel = c.labelPanel();
    ASSERT_NE(panel, nullptr);
    auto* caption = panel->findChild<QLabel*>("lblFeelsCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(subviews(panel).at(3), c.ui.lblWeatherFeels);  // the four labels keep their places
    EXPECT_FALSE(c.ui.imgLocationIcon->pixmap().isNull());
    const std::vector<QLabel*> labels = {
        c.ui.lblWeatherTemp,  c.ui.txtScaleCF, c.ui.lblWeatherDesc, c.ui.lblWeatherPlace,
        c.ui.lblWeatherFeels, caption,         c.ui.imgLocationIcon};
    testing::scaleTextSize({labels.begin(), labels.end()}, k.fontScale);
    const double fullSize = c.ui.lblWeatherTemp->font().pointSizeF();
    testing::settleLayouts();

    const QRect number = c.ui.lblWeatherTemp->geometry();
    const QRect unit = c.ui.txtScaleCF->geometry();
    EXPECT_GE(unit.left(), number.right());
    EXPECT_LE(unit.left(), number.right() + 6);
    EXPECT_LE(panel->width(), 360);
    if (k.mayShrink) {
      EXPECT_LE(c.ui.lblWeatherTemp->font().pointSizeF(), fullSize);
      EXPECT_GT(c.ui.lblWeatherTemp->font().pointSizeF(), fullSize / 2);
    } else {
      EXPECT_EQ(c.ui.lblWeatherTemp->font().pointSizeF(), fullSize);
    }
    EXPECT_LT(c.ui.imgLocationIcon->geometry().right(), c.ui.lblWeatherPlace->geometry().left());
    EXPECT_LT(caption->geometry().right(), c.ui.lblWeatherFeels->geometry().left());
    EXPECT_TRUE(
        caption->geometry().intersects(c.ui.lblWeatherFeels->geometry().adjusted(-20, 0, 0, 0)))
        << "the caption is not on the value's line";
    testing::expectShownWhole(panel, labels);
    // The panel stays above the controls at the bottom.
    EXPECT_LE(panel->geometry().bottom(), c.ui.viewVisualBG->geometry().top());
  }
}

TEST_F(MainViewTest, TheFeelsLikeCaptionShowsOnlyWithAValue) {
  struct Case {
    const char* feelsC;
    bool caption;
  } cases[] = {{"19", true}, {"", false}, {"-2", true}};
  setHome("TST");
  ObservedWeatherController& c = open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.feelsC);
    Dictionary record = weatherRecord("3");
    record["FeelslikeC"] = Value(k.feelsC);
    storeReport("TST", record);
    c.reloavUverara();
    settle(8);
    QWidget* panel = c.labelPanel();
    ASSERT_NE(panel, nullptr);
    auto* caption = panel->findChild<QLabel*>("lblFeelsCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(text(c.ui.lblWeatherFeels), k.feelsC);
    EXPECT_EQ(caption->isVisibleTo(panel), k.caption);
  }
}

TEST_F(MainViewTest, ScaleActionStoresTheTagOrRemovesTheSetting) {
  ObservedWeatherController& c = open();
  QObject fahrenheit;
  setViewTag(&fahrenheit, 2);
  c.actTemperatureCFManual(&fahrenheit);
  EXPECT_EQ(store.objectForKey("UDScaleCF"), Value(2));
  c.actTemperatureCFManual(nullptr);
  EXPECT_EQ(store.objectForKey("UDScaleCF"), Value(0));  // the registered default again
  settle(1);  // no home place: nothing is asked for, nothing fails
  c.actTemperatureCF(&fahrenheit);
  EXPECT_EQ(store.objectForKey("UDScaleCF"), Value(0));
}

// The stored report is shown as the display step says, whatever the process locale.
TEST_F(MainViewTest, TemperatureAndDescriptionTextsDoNotFollowTheProcessLocale) {
  testing::ScopedProcessLocale german("de_DE.UTF-8");
  struct Case {
    const char* tempC;
    const char* weather;
    std::int64_t scale;
    const char* label;
    const char* unit;
    const char* description;
    const char* word;
    float celsius;
  } cases[] = {
      {"21.0", "Clear", 1, "21°", "C", "it's clear", "clear", 21.0f},
      {"21.5", "Partly Cloudy", 1, "21.5°", "C", "it's partly cloudy", "partlycloudy", 21.5f},
      {"-3.04", " Light Rain ", 1, "-3°", "C", "it's  light rain ", "lightrain", -3.04f},
      {"unknown", "Fog", 1, "0°", "C", "it's fog", "fog", NAN},
      {"5", "Mostly Cloudy", 2, "70.3°", "F", "it's mostly cloudy", "mostlycloudy", 5.0f},
  };
  ObservedWeatherController& c = open();
  setHome("TST");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tempC);
    store.setInteger("UDScaleCF", k.scale);
    storeReport("TST", weatherRecord(k.tempC, k.weather));
    c.reloavUverara();
    settle(8);
    EXPECT_EQ(text(c.ui.lblWeatherTemp), k.label);
    EXPECT_EQ(c.wShort, k.label);
    EXPECT_EQ(text(c.ui.txtScaleCF), k.unit);
    EXPECT_EQ(text(c.ui.lblWeatherDesc), k.description);
    EXPECT_EQ(c.wStr, k.word);
    EXPECT_EQ(text(c.ui.lblWeatherPlace), "Testville");
    EXPECT_EQ(text(c.ui.lblWeatherFeels), k.scale == 1 ? "19" : "66");
    // A Celsius text that is no number gives the scene no temperature band.
    if (std::isnan(k.celsius)) {
      EXPECT_TRUE(std::isnan(c.wShortC));
    } else {
      EXPECT_FLOAT_EQ(c.wShortC, k.celsius);
    }
  }
  EXPECT_EQ(store.stringForKey("UDCurrentWeatherURL"), "");
}

TEST_F(MainViewTest, NightIsTheHourAtThePlace) {
  // Tokyo (JST, +9) against a London computer, so that the place's zone decides.
  constexpr double midnightUtc = 1718064000.0;  // 2024-06-11 00:00 UTC = 09:00 JST
  struct Case {
    const char* local;
    double utc;
    bool night;
  } cases[] = {
      {"05:59", midnightUtc - 3 * 3600 - 60, true},
      {"06:00", midnightUtc - 3 * 3600, false},
      {"17:59", midnightUtc + 8 * 3600 + 59 * 60, false},
      {"18:00", midnightUtc + 9 * 3600, true},
  };
  ObservedWeatherController& c = open();
  setHome("TST");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.local);
    ScopedTimeContext at(testing::pinnedTime(k.utc));
    storeReport("TST", weatherRecord("20", "Clear", "JST"));
    c.reloavUverara();
    settle(3);
    EXPECT_EQ(c.isWeatherNight(), k.night);
    EXPECT_EQ(c.sceneView()->isWeatherNight, k.night);
  }
}

TEST_F(MainViewTest, DisplayPublishesNotificationIconAndTrayInOrder) {
  ObservedWeatherController& c = open();
  setHome("TST");
  storeReport("TST", weatherRecord("21.5"));
  c.reloavUverara();
  settle(3);
  EXPECT_THAT(published, ElementsAre("notification 21.5°", "application icon", "tray item"));
  // The outputs get what the labels show, the description as it settles.
  EXPECT_EQ(lastShown.description, "it's clear");
  EXPECT_EQ(lastShown.place, "Testville");
  EXPECT_EQ(lastShown.scale, c.ui.txtScaleCF->text().toStdString());
  EXPECT_FALSE(lastShown.scale.empty());
  EXPECT_TRUE(lastShown.icon);
  EXPECT_NE(c.sceneView()->scene(), nullptr);
  EXPECT_TRUE(c.sceneView()->flag);  // started again
  EXPECT_TRUE(c.window()->hasShadow());

  for (const char* style : {"WinStyle", "WinStatus"}) {
    SCOPED_TRACE(style);
    published.clear();
    setViewIdentifier(c.view(), style);
    storeReport("TST", weatherRecord("18"));
    c.reloavUverara();
    settle(3);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(text(c.ui.lblWeatherTemp), "18°");
    EXPECT_TRUE(c.sceneView()->flag);
  }
}

// A returning start: from the first frame on, the labels show the stored report or nothing,
// never the form's "0°" or a count up from it; the feels-like caption comes with its value.
TEST_F(MainViewTest, NoTemperatureIsShownUntilTheStoredReportIsDrawn) {
  struct Case {
    const char* what;
    const char* tempC;
    const char* shown;
  } cases[] = {{"a warm day", "12", "12°"},
               {"a frost", "-7", "-7°"},
               {"a tenth of a degree", "21.4", "21.4°"}};
  setHome("TST");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    storeReport("TST", weatherRecord(k.tempC));  // fresh: nothing is fetched
    ObservedWeatherController& c = open();
    // What the user reads in the label panel, step by step on the virtual clock.
    std::vector<std::string> seen;
    auto look = [&] {
      const bool shown = c.labelPanel()->isVisibleTo(c.view());
      const std::string now =
          shown ? text(c.ui.lblWeatherTemp) + " " + text(c.ui.lblWeatherFeels) : "";
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    };
    look();
    c.reloavUverara();  // as the launch's first refresh does
    look();
    for (int step = 0; step < 200; ++step) {
      scheduler.advanceSeconds(0.005);
      look();
    }
    EXPECT_THAT(seen, ElementsAre("", std::string(k.shown) + " 19"));
  }
}

TEST_F(MainViewTest, HiddenWindowAndMissingHomeLeaveTheViewAsItIs) {
  ObservedWeatherController& c = open();
  storeReport("TST", weatherRecord("21.5"));
  c.reloavUverara();  // no home place, no first-run story in this build: the window stays
  settle(2);
  EXPECT_TRUE(c.window()->isVisible());
  EXPECT_EQ(text(c.ui.lblWeatherTemp), "0°");

  setHome("TST");
  c.window()->orderOut();
  c.reloavUverara();
  settle(2);
  EXPECT_EQ(text(c.ui.lblWeatherTemp), "0°");
  EXPECT_TRUE(published.empty());
}

// Without a home place the window shows no made-up weather but a way to find a place; closing
// it with a tray item shown keeps the program for the tray's click to bring it back, without
// one it ends the program.
TEST_F(MainViewTest, WithoutAHomeTheWindowLeadsToTheSearchAndClosingItNeverStrands) {
  ObservedWeatherController& c = open();
  settle(0.1);
  ASSERT_NE(c.emptyState(), nullptr);
  EXPECT_TRUE(c.emptyState()->isVisibleTo(c.view()));
  EXPECT_FALSE(c.labelPanel()->isVisibleTo(c.view()));
  // The control bar, the only way to the options, reads on the bare light sky: a dark scrim
  // lies under it, and its white glyphs reach 4.5:1 over the sky's lightest point.
  QWidget* bar = c.view()->findChild<QWidget*>("viewVisualBG");
  ASSERT_NE(bar, nullptr);
  settle(2.5);  // the scrim's colour animation
  QWidget* scrim = labelScrimOf(bar);
  ASSERT_NE(scrim, nullptr);
  EXPECT_TRUE(scrim->isVisibleTo(c.view()));
  EXPECT_LE(scrim->geometry().top(), bar->geometry().top());
  EXPECT_GE(scrim->geometry().bottom(), bar->geometry().bottom());
  const Color shade = labelScrimColor(scrim);
  EXPECT_LT(shade.red, 0.5);
  for (const Color& sky : weatherLabelColors(false, Color::rgb255(125, 217, 255)).gradient) {
    const Color opaque = sky.withAlpha(1);
    auto ch = [&](double s, double u) {
      return s * shade.alpha + std::clamp(u, 0.0, 1.0) * (1 - shade.alpha);
    };
    const Color seen{ch(shade.red, opaque.red), ch(shade.green, opaque.green),
                     ch(shade.blue, opaque.blue), 1};
    EXPECT_GE(contrastRatio(Color::white(1, 200.0 / 255), seen), 4.5);
  }
  setHome("Oslo");
  storeReport("Oslo", testing::weatherRecord("15"));  // fresh: no request outlives the test
  c.reloavUverara();
  EXPECT_FALSE(c.emptyState()->isVisibleTo(c.view()));
  settle(0.1);
  EXPECT_TRUE(c.labelPanel()->isVisibleTo(c.view()));

  StatusBar::system().setBackendEnabled(false);
  auto item = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  item->setAction("openStatusBarWindow");
  c.window()->performClose();
  settle(0.1);
  EXPECT_FALSE(c.window()->isVisible());
  EXPECT_FALSE(app.isTerminating());
  item->performClick({10, 10});
  EXPECT_TRUE(c.window()->isVisible());

  StatusBar::system().removeStatusItem(item.get());
  StatusBar::system().removeStatusItem(delegate.statusBarBtn.get());  // the delegate's first
  c.window()->performClose();
  settle(0.1);
  EXPECT_TRUE(app.isTerminating());
  StatusBar::system().setBackendEnabled(true);
}

// A controller kept past its services neither steps, nor stores, nor fetches: what it reads and
// writes goes to a store of its own, and no global stands in for what has gone.
TEST_F(MainViewTest, AControllerThatOutlivesItsServicesDoesNothing) {
  setHome("TST");
  storeReport("TST", weatherRecord("21"));
  UsesScreenServices kept;
  int steps = 0, answers = 0;
  {
    ScopedScreenServices scoped{
        delegate,  delegate.savedPlaces,        store,
        scheduler, render::nullSceneSurfaces(), std::make_shared<UrlSession>()};
    kept.setScreenServices(scoped.get());
    EXPECT_TRUE(kept.weatherStore().storedWeatherReport("TST"));
    kept.delay(0, [&] { ++steps; });
    // A step tied to an object that goes first is dropped.
    auto context = std::make_unique<QObject>();
    kept.delay(0, context.get(), [&] { ++steps; });
    context.reset();
    settle(0.1);
    EXPECT_EQ(steps, 1);
  }
  EXPECT_FALSE(kept.application());
  EXPECT_FALSE(kept.weatherStore().storedWeatherReport("TST"));
  kept.settings().setString("UVUveraraHome", "Elsewhere");
  EXPECT_EQ(store.stringForKey("UVUveraraHome"), "TST");
  kept.delay(0, [&] { ++steps; });
  QObject owner;
  kept.fetchPlaceWeather({&owner, nullptr}, "TST", AttemptPolicy{},
                         [&](const Array&) { ++answers; });
  settle(1);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace wk
