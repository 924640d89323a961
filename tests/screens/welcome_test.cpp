// The first-run story: opened by the main view without a home place, its demonstration
// conditions, theme browsing (wraps, stores only on apply), the pages moving on, the last page's
// scene and place found, and the launch choices with the start-at-login question.
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <map>

#include "drawn_contrast.h"
#include "main_view_fixture.h"

#include "app/scene_presenter.h"
#include "platform/ui/alert.h"
#include "platform/ui/application.h"
#include "platform/ui/layer.h"
#include "platform/ui/storyboard.h"
#include "screens/location_gps.h"
#include "screens/welcome_controller.h"
#include "weatherdata/service/weather.h"
#include "widgets/controls/focus_ring.h"

namespace wk {
namespace {

class WelcomeTest : public testing::MainViewTest {
 protected:
  WelcomeTest() {
    registerWelcomeStory(screenServices.get());
    registerLocationScreens(screenServices.get());
    setPositionSourceFactory([] { return std::unique_ptr<PositionSource>(); });
    screenServices->outputs.setLoginItem = [this] { published.push_back("login item"); };
  }
  // Opens the main interface without a home place: the story replaces the main window.
  WelcomeController& story() {
    main = &open();
    window->showWindow();
    main->reloavUverara();
    settle(0.1);
    EXPECT_FALSE(main->window()->isVisible());
    EXPECT_EQ(main->presentedViewControllers().size(), 1u);
    root = main->presentedViewControllers().at(0);
    EXPECT_EQ(root->presentationWindow()->title(), "Welcome to Welkinary");
    return page();
  }
  // The story's last page, reached through the pages' own segue.
  WelcomeController& lastPage() {
    story();
    for (int i = 0; i < 5; ++i) {
      page().performSegue("SlideLeft", &page());
      settle(1.5);
    }
    EXPECT_EQ(page().pageIdentifier(), "WelcomeState6");
    return page();
  }
  WelcomeController& page() {
    auto* p = dynamic_cast<WelcomeController*>(root->childViewControllers().back());
    EXPECT_NE(p, nullptr);
    return *p;
  }

  ~WelcomeTest() override {
    setPositionSourceFactory({});
    Storyboard::define("Main").removeSegue("WeatherController", "CallWelcomeStory");
    Storyboard::define("Main").removeSegue("WeatherController", "LocateMe");
  }

  ScriptedAlertPresenter alerts;
  ScopedAlertPresenter installedAlerts{alerts};
  WeatherController* main = nullptr;
  ViewController* root = nullptr;
};

// A keyboard user sees where the focus is: each page that comes gives its main button the focus
// with a ring around it, and Tab goes on from there (Next, then Skip).
TEST_F(WelcomeTest, EachPageFocusesItsMainButtonWithAVisibleRing) {
  FocusRing::setKeyboardInUse(true);  // the story opened by a key
  story();
  QWidget* window = root->view()->window();
  auto focusOf = [&] { return window->focusWidget(); };
  const struct {
    const char* page;
    const char* button;
  } expected[] = {{"WelcomeState1", "btnNext"},       {"WelcomeState2", "btnNext"},
                  {"WelcomeState3", "btnNext"},       {"WelcomeState4", "btnNext"},
                  {"WelcomeState5", "btnThemeApply"}, {"WelcomeState6", "btnLocate"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.page);
    WelcomeController& p = page();
    ASSERT_EQ(p.pageIdentifier(), e.page);
    QWidget* focused = focusOf();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), e.button);
    EXPECT_TRUE(p.view()->isAncestorOf(focused)) << "the focus is on the page shown";
    FocusRing* ring = FocusRing::of(window);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->widget(), focused);
    EXPECT_FALSE(ring->isHidden());
    EXPECT_TRUE(ring->geometry().contains(focused->geometry()));
    if (std::string(e.page) == "WelcomeState1") {
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QCoreApplication::sendEvent(focused, &tab);
      EXPECT_EQ(focusOf()->objectName(), "btnSkip");
      ring->follow(focusOf());
      EXPECT_EQ(ring->widget(), focusOf());
    }
    if (std::string(e.page) != "WelcomeState6") {
      p.performSegue("SlideLeft", &p);
      settle(1.5);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// Space, Return and keypad Enter each press the story's focused Next: the next page comes.
TEST_F(WelcomeTest, EachKeyThatPressesAButtonPressesTheStorysNext) {
  story();
  const char* after[] = {"WelcomeState2", "WelcomeState3", "WelcomeState4"};
  const char** expected = after;
  for (const testing::PressKey& k : testing::kPressKeys) {
    SCOPED_TRACE(k.name);
    auto* next = page().view()->findChild<QAbstractButton*>("btnNext");
    ASSERT_NE(next, nullptr);
    next->setFocus(Qt::TabFocusReason);
    QTest::keyClick(next, k.key, k.modifiers);
    settle(1.5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page().pageIdentifier(), *expected++);
  }
}

// In the desktop's dark style the story's buttons are dark with light titles.
TEST_F(WelcomeTest, TheStorysButtonsFollowTheDarkStyle) {
  store.setGlobalDomain({{"AppleInterfaceStyle", Value("Dark")}});
  WelcomeController& first = story();
  for (const char* name : {"btnNext", "btnSkip"}) {
    SCOPED_TRACE(name);
    auto* button = first.view()->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr);
    const QImage picture = button->grab().toImage();
    EXPECT_LT(testing::groundLuminance(picture), 0.1) << "a light button";
    EXPECT_GE(testing::inkContrast(picture, true), 4.5) << "no light title";
  }
  Application::adoptInterfaceStyle(false);
}

// Cut to a small screen's work area (640 x 384 at twice the scale on 1280 x 800, less a panel and
// the desktop's title bar), every page keeps each of its controls inside it, clear of its sides
// by more than the focus ring takes, and apart from the others; the scene takes what is left.
TEST_F(WelcomeTest, EveryPagesControlsStayInsideAPageCutToTheWorkArea) {
  story();
  const QSize sizes[] = {{360, 440}, {360, 352}, {360, 300}};
  for (int n = 0; n < 6; ++n) {
    WelcomeController& p = page();
    SCOPED_TRACE(p.pageIdentifier());
    for (const QSize& size : sizes) {
      SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
      p.view()->resize(size);
      settle(0.1);
      auto* bar = p.view()->findChild<QWidget*>("pageControls");
      ASSERT_NE(bar, nullptr);
      std::vector<QRect> seen;
      for (QWidget* control : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isHidden()) continue;
        const QRect at = testing::rectIn(control, p.view());
        if (qobject_cast<FocusRing*>(control)) {  // around the focused control, inside too
          EXPECT_TRUE(QRect(QPoint(), size).contains(at));
          continue;
        }
        EXPECT_TRUE(QRect(QPoint(), size).adjusted(8, 0, -8, 0).contains(at))
            << control->objectName().toStdString() << " at " << at.x() << "," << at.y() << " "
            << at.width() << "x" << at.height();
        for (const QRect& other : seen)
          EXPECT_FALSE(other.intersects(at))
              << control->objectName().toStdString() << " at " << at.x() << "," << at.y() << " "
              << at.width() << "x" << at.height() << " meets " << other.x() << "," << other.y();
        seen.push_back(at);
      }
      EXPECT_FALSE(seen.empty());
      auto* scene = p.view()->findChild<QWidget*>("sceneView");
      EXPECT_LE(testing::rectIn(scene, p.view()).bottom(), testing::rectIn(bar, p.view()).top());
    }
    if (n < 5) {
      p.performSegue("SlideLeft", &p);
      settle(1.5);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

TEST_F(WelcomeTest, PagesShowTheirConditionsAndTheNightButtonShowsCodeOneByNight) {
  WelcomeController& first = story();
  EXPECT_EQ(first.pageIdentifier(), "WelcomeState1");
  EXPECT_EQ(first.wStr, "0");
  // The rounded panel casts its shadow (its mask clips its content, never its shadow).
  const Layer& panel = viewLayer(first.viewBG);
  EXPECT_TRUE(panel.masksToBounds());
  EXPECT_EQ(panel.shadowColor(), (Color{0, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(panel.shadowOpacity(), 0.3);
  EXPECT_EQ(panel.shadowOffset(), (Size{-1, 0}));
  EXPECT_DOUBLE_EQ(panel.shadowRadius(), 3.0);
  settle(1.0);
  EXPECT_NE(first.sceneView->scene(), nullptr);
  EXPECT_EQ(first.sceneView->selectedTheme, 1);

  first.performSegue("SlideLeft", &first);
  settle(1.5);
  WelcomeController& second = page();
  EXPECT_EQ(second.pageIdentifier(), "WelcomeState2");
  EXPECT_EQ(second.wStr, "rain");

  QObject night;
  night.setProperty("tag", 111);
  second.actWeatherCondition(&night);
  EXPECT_EQ(second.wStr, "1");
  EXPECT_TRUE(second.sceneView->isWeatherNight);
}

// Each condition button of pages 2 to 4 shows its own weather: its tag is a code the scene's
// condition table knows, so Rain rains and Snow snows, also after Sunny.
TEST_F(WelcomeTest, ConditionButtonsShowTheirOwnWeatherOnEveryPage) {
  story();
  const std::map<std::string, std::string> particles = {
      {"btnSunny", "star"}, {"btnRain", "rain"}, {"btnSnow", "snow"}};
  for (int pageNumber = 2; pageNumber <= 4; ++pageNumber) {
    page().performSegue("SlideLeft", &page());
    settle(1.5);
    WelcomeController& p = page();
    SCOPED_TRACE(p.pageIdentifier());
    for (const char* name : {"btnSunny", "btnRain", "btnSunny", "btnSnow"}) {
      auto* button = p.view()->findChild<QAbstractButton*>(name);
      if (!button || !button->isVisibleTo(p.view())) continue;
      SCOPED_TRACE(name);
      button->click();
      settle(1.5);
      std::shared_ptr<SceneView> probe = SceneView::make();
      SceneSettings shown;
      sceneSettingsForCondition(Weather::sceneConditionWord(p.wStr), *probe, shown);
      EXPECT_EQ(shown.particleWord, particles.at(name));
      EXPECT_EQ(p.sceneView->weatherType, shown.weatherType);
    }
  }
}

// Tools that drive the story by keyboard read the page from the window's role: it changes only
// once the page that slides in is alone (while both show, they share shortcuts).
TEST_F(WelcomeTest, TheStoryWindowNamesItsPageOnceTheSlideIsOver) {
  WelcomeController& first = story();
  QWidget* window = first.view()->window();
  EXPECT_EQ(window->windowRole().toStdString(), "WelcomeState1");
  first.performSegue("SlideLeft", &first);
  settle(0.05);
  EXPECT_EQ(root->childViewControllers().size(), 2u) << "mid-slide, both pages show";
  EXPECT_EQ(window->windowRole().toStdString(), "WelcomeState1");
  settle(1.5);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->windowRole().toStdString(), "WelcomeState2");
}

TEST_F(WelcomeTest, ThemeBrowsingWrapsWithoutWritingAndApplyStoresAndMovesOn) {
  story();
  for (int i = 0; i < 4; ++i) {
    page().performSegue("SlideLeft", &page());
    settle(1.5);
  }
  WelcomeController& themes = page();
  ASSERT_EQ(themes.pageIdentifier(), "WelcomeState5");
  EXPECT_EQ(themes.selectedTheme, 1);
  QObject back, forward, untagged;
  back.setProperty("tag", -1);
  forward.setProperty("tag", 0);
  struct Step {
    QObject* sender;
    long from, to;
  } steps[] = {{&back, 0, 20}, {&forward, 20, 0}, {&untagged, 5, 6}, {&back, 5, 4}};
  for (const Step& s : steps) {
    themes.selectedTheme = s.from;
    themes.actThemes(s.sender);
    EXPECT_EQ(themes.selectedTheme, s.to);
  }
  EXPECT_EQ(store.integerForKey("UDSelectedTheme"), 1);
  themes.actThemesApply(nullptr);
  EXPECT_EQ(store.integerForKey("UDSelectedTheme"), 4);
  settle(1.5);
  EXPECT_EQ(page().pageIdentifier(), "WelcomeState6");
  EXPECT_EQ(page().pageTheme(), 4);
}

// The last page shows the kept theme in the sun, and names the place that "Locate me" found
// once the location screen has gone.
TEST_F(WelcomeTest, LastPageShowsTheKeptThemeAndThePlaceFound) {
  QPixmap appIcon(16, 16);
  appIcon.fill(Qt::green);
  Application::setApplicationIcon(QIcon(appIcon));
  store.setInteger("UDSelectedTheme", 4);
  WelcomeController& last = lastPage();
  settle(1.5);
  // The main view's theme behind the story has no weather to put on the application's icon,
  // and the story window keeps the application's icon whatever the others show.
  EXPECT_THAT(published, ::testing::IsEmpty());
  EXPECT_EQ(last.view()->window()->windowIcon().cacheKey(),
            Application::applicationIcon().cacheKey());
  Application::setApplicationIcon(QIcon());
  EXPECT_NE(last.sceneView->scene(), nullptr);
  EXPECT_EQ(last.sceneView->selectedTheme, 4);
  EXPECT_EQ(last.wStr, "sunny");
  auto* place = last.view()->findChild<QLabel*>("lblWeatherPlace");
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->text(), "");

  last.actLocateMe(nullptr);
  settle(0.1);
  ASSERT_FALSE(main->presentedViewControllers().empty());
  ViewController* screen = main->presentedViewControllers().back();
  // The pick as the location screen stores it, then the screen goes.
  store.setObject("UDLocationAdd",
                  Value(Array{Value(Dictionary{{"LocationCode", Value("OSL")},
                                               {"LocationDisplay", Value("Oslo, Norway")}})}));
  setHome("OSL", "Oslo");
  screen->dismiss();
  settle(0.1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(place->text(), "Oslo, Norway");
}

// A search of one result picks it and closes the search: the keyboard is back on the page, on
// its main button, with the ring around it.
TEST_F(WelcomeTest, AOneResultPickGivesThePagesMainButtonTheKeys) {
  FocusRing::setKeyboardInUse(true);  // a keyboard user
  WelcomeController& last = lastPage();
  settle(1.5);
  last.actLocateMe(nullptr);
  settle(0.1);
  ASSERT_FALSE(main->presentedViewControllers().empty());
  auto* search = dynamic_cast<LocationGPS*>(main->presentedViewControllers().back());
  ASSERT_NE(search, nullptr);
  search->txtSearch->setFocus();
  search->arrSearchGPS->addObject(Value(Dictionary{{"LocationCode", Value("OSL")},
                                                   {"LocationDisplay", Value("Oslo, Norway")},
                                                   {"City", Value("Oslo")},
                                                   {"LocationQuery", Value("Oslo")}}));
  QPointer<LocationGPS> gone(search);
  search->showSearchResults();  // one place: it is picked
  settle(0.2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull()) << "the search stays";
  settle(0.2);
  QWidget* story = last.view()->window();
  ASSERT_NE(story->focusWidget(), nullptr);
  EXPECT_EQ(story->focusWidget()->objectName(), "btnLaunch");
  FocusRing* ring = FocusRing::of(story);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->widget(), story->focusWidget());
}

TEST_F(WelcomeTest, LaunchAsksAboutLoginOnlyWhenTheBoxIsOffAndBringsTheMainWindowBack) {
  struct Case {
    bool checked;
    int answer;
    bool alerted, stored;
  } cases[] = {{true, 0, false, true},
               {false, ModalResponse::SecondButton, true, false},
               {false, ModalResponse::FirstButton, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.answer);
    store.removeObjectForKey("UDOpenAtLogin");
    published.clear();
    const std::size_t before = alerts.presented().size();
    WelcomeController& p = lastPage();
    ASSERT_EQ(p.pageIdentifier(), "WelcomeState6");
    ViewController* storyRoot = root;
    p.startAtLoginBtn->setChecked(k.checked);
    if (k.alerted) alerts.enqueue(k.answer);
    p.actLaunchMe(nullptr);
    EXPECT_EQ(alerts.presented().size() - before, k.alerted ? 1u : 0u);
    if (k.alerted) {
      EXPECT_EQ(alerts.presented().back().messageText(), "Start me at Login");
      EXPECT_EQ(alerts.presented().back().style(), AlertStyle::Question);
    }
    EXPECT_EQ(store.objectForKey("UDOpenAtLogin") == Value(true), k.stored);
    EXPECT_EQ(p.startAtLoginBtn->isChecked(), k.checked || k.stored);
    EXPECT_EQ(std::count(published.begin(), published.end(), "login item"), k.stored ? 1 : 0);
    EXPECT_TRUE(main->window()->isVisible());
    // "LaunchWeatherOut" lets the story go.
    const auto& shown = main->presentedViewControllers();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), storyRoot), 0);
    // Without a home place the location screen follows.
    settle(0.3);
    EXPECT_NE(delegate.locationScreen(), nullptr);
  }
}

}  // namespace
}  // namespace wk
