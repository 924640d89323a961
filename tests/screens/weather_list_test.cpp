// The saved places popover and the saved-list editor on the virtual clock, with the weather
// service played by the fixture server: rows by stored report and freshness, each row's own
// scene and theme, hover at the 2 s pause, the search field, the details key, deletion in the
// editor with the list reloading after it, and a place added through the location screen.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "app/label_colors.h"
#include "drawn_contrast.h"
#include "fixture_server.h"
#include "main_view_fixture.h"
#include "platform/core/console.h"
#include "platform/core/notification_center.h"
#include "platform/ui/alert.h"
#include "platform/ui/status_item.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "screens/location_gps.h"
#include "screens/options_menu.h"
#include "screens/saved_list_editor.h"
#include "screens/weather_list_controller.h"
#include "shared/globals.h"
#include "weatherdata/service/user_keys.h"
#include "weatherdata/service/weather_report.h"
#include "widgets/controls/focus_ring.h"

namespace wk {
namespace {

using testing::FixtureServer;

Dictionary place(const std::string& code, const std::string& display) {
  return Dictionary{{"LocationCode", Value(code)}, {"LocationDisplay", Value(display)}};
}

// Counts the configurations of each row.
class CountingList : public WeatherControllerHBN {
 public:
  std::map<int, int> configured;
  void configureLocationRow(int row, QWidget* cell, bool mayRequest) override {
    ++configured[row];
    WeatherControllerHBN::configureLocationRow(row, cell, mayRequest);
  }
};

// Stands in for the location screen behind "LocateMe": notes the search text it finds.
class LocateStub : public ViewController, public UsesScreenServices {
 public:
  static inline std::vector<std::string> seen;
  void viewDidLoad() override {
    seen.push_back(settings().stringForKey("UDLocationTXTSearch").value_or("<none>"));
  }
};

class WeatherListTest : public testing::MainViewTest {
 protected:
  WeatherListTest() {
    delegate.savedPlaces.clear();
    registerSavedListScreens(screenServices.get(), [] { return std::make_unique<CountingList>(); });
    Storyboard& board = Storyboard::define("HBN");
    board.addViewController("LocateStub", [services = screenServices.get()] {
      return makeWithServices<LocateStub>(services);
    });
    board.removeSegue("WeatherList", "LocateMe");
    board.addSegue({"WeatherList", "LocateMe", "LocateStub", SegueKind::Sheet, "", ""});
    LocateStub::seen.clear();
    store.setInteger("UVUveraraFeed", 0);
    store.setInteger("UDScaleCF", 1);
  }
  ~WeatherListTest() override {
    Storyboard::define("HBN").removeSegue("WeatherList", "LocateMe");
    registerSavedListScreens(nullptr);
  }

  // Weather Underground answers by attempt (each downloads twice; the last repeats); the third
  // attempt's provider always answers with its error document.
  void serve(std::vector<FixtureServer::Answer> answers) {
    server.setHandler([answers, wwo = wwoError, n = std::make_shared<std::size_t>(0)](
                          const FixtureServer::Request& r) -> std::optional<FixtureServer::Answer> {
      if (r.path == "/premium/v1/weather.ashx") return wwo;
      if (r.path.rfind("/api/", 0) != 0) return {};
      const std::size_t attempt = (*n)++ / 2;
      return answers[std::min(attempt, answers.size() - 1)];
    });
  }
  std::size_t attempts() const { return server.requests().size() / 2; }

  void savePlaces(const std::vector<std::pair<std::string, std::string>>& places) {
    Array list;
    for (const auto& [code, display] : places) {
      list.push_back(Value(place(code, display)));
      store.setString(weatherQueryKey(code), display);
    }
    store.setObject("UDLocations", Value(list));
  }

  // The same with a fresh report of 15 degrees for each.
  void savePlacesWithReports(const std::vector<std::pair<std::string, std::string>>& places) {
    savePlaces(places);
    for (const auto& [code, display] : places) {
      Dictionary record = testing::weatherRecord("15");
      record["LocationCode"] = Value(code);
      storeReport(code, record);
    }
  }

  // Opens the popover from the main view and lets the list load.
  CountingList& openList() {
    WeatherController& main = open();
    main.openStatusBarWindow();
    settle(0.2);
    auto* list = dynamic_cast<CountingList*>(screenServices->sharedListController.data());
    EXPECT_NE(list, nullptr);
    return *list;
  }

  static std::string label(QWidget* cell, int tag) {
    auto* l = qobject_cast<QLabel*>(viewWithTag(cell, tag));
    return l ? l->text().toStdString() : "<none>";
  }
  static QPushButton* button(QWidget* cell, const char* name) {
    return cell->findChild<QPushButton*>(name);
  }

  testing::ServicesAtFixtureServer services{dir.path()};
  testing::FixtureServer& server = services.server;
  ScopedConsoleCapture console;
  const FixtureServer::Answer wuFull{200, testing::readFixture("wu/full.json")};
  const FixtureServer::Answer wuError{200, testing::readFixture("wu/error.json")};
  const FixtureServer::Answer wwoError{200, testing::readFixture("wwo/error.json")};
};

TEST_F(WeatherListTest, RowsShowTheirOwnPlaceAndScaleTheTemperatureText) {
  serve({wuError});
  savePlaces({{"A", "Alpha"}, {"B", "Bravo"}, {"C", "Charlie"}, {"D", "Delta"}, {"E", "Echo"}});
  // "B" has no stored report: the rows after it must still show their own places.
  const std::vector<std::pair<std::string, std::string>> stored = {
      {"A", "21.0"}, {"C", "21.5"}, {"D", "-0.04"}, {"E", "unknown"}};
  for (const auto& [code, temp] : stored) {
    Dictionary record = testing::weatherRecord("10", code == "D" ? "Snow" : "Clear");
    record["TempC"] = Value(temp);
    record["LocationCode"] = Value(code);
    record["LocationDisplay"] = Value("Place " + code);
    storeReport(code, record);
  }
  store.setInteger("UDTheme" + std::string("C"), 7);
  store.setInteger("UDTheme" + std::string("E"), 9999);  // hand-edited: names no theme
  CountingList& list = openList();
  settle(0.5);
  ASSERT_EQ(list.numberOfRows(), 5);
  struct Expected {
    int row;
    std::string temp, place, code;
    long theme;
  };
  for (const Expected& e :
       {Expected{0, "21°", "Place A", "A", 1}, Expected{2, "21.5°", "Place C", "C", 7},
        Expected{3, "-0°", "Place D", "D", 1}, Expected{4, "0°", "Place E", "E", 1}}) {
    SCOPED_TRACE(e.row);
    QWidget* cell = list.cellForRow(e.row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(label(cell, 3), e.temp);
    EXPECT_EQ(label(cell, 5), e.place);
    EXPECT_EQ(label(cell, 13), "C");
    EXPECT_EQ(label(cell, 12), std::to_string(e.row));
    EXPECT_EQ(label(cell, 14), e.code);
    ASSERT_NE(list.sceneViews.at(e.row)->scene(), nullptr);
    EXPECT_EQ(list.sceneViews.at(e.row)->selectedTheme, e.theme);
  }
  EXPECT_EQ(label(list.cellForRow(3), 4), "it's snow");
  // "unknown" is no temperature: Echo's clear sky is Alpha's, not the freezing band's.
  EXPECT_EQ(list.sceneViews.at(4)->colorWeather, list.sceneViews.at(0)->colorWeather);
  // The row without a report keeps its form's texts and gets no scene, yet has a view of its own.
  EXPECT_EQ(label(list.cellForRow(1), 3), "0°");
  EXPECT_EQ(label(list.cellForRow(1), 14), "");
  EXPECT_EQ(list.sceneViews.at(1)->scene(), nullptr);
  // Rows with a fresh report are configured once ("B" asks and may be filled once more).
  for (int row : {0, 2, 3, 4}) EXPECT_EQ(list.configured[row], 1) << row;
  // Asking for a row's view again hands back the same cell, not configured again.
  EXPECT_EQ(list.viewForRow(2), list.cellForRow(2));
  EXPECT_EQ(list.configured[2], 1);
}

TEST_F(WeatherListTest, RowLabelsKeepClearOfEachOtherAndTheUnitReadsLikeTheTemperature) {
  serve({wuFull});
  savePlaces({{"A", "Alpha"}, {"B", "Bravo"}});
  for (const auto& [code, temp] : {std::pair{"A", "-104.5"}, std::pair{"B", "3"}}) {
    Dictionary record = testing::weatherRecord(temp, "Partly Cloudy");
    record["LocationCode"] = Value(code);
    record["FeelslikeC"] = Value("-112");
    record["LocationDisplay"] = Value("A place with a very long name, Somewhere Far Away");
    storeReport(code, record);
  }
  for (const double textSize : {1.0, 2.0}) {  // the desktop's text size against the form's
    SCOPED_TRACE(textSize);
    CountingList& list = openList();
    settle(3.0);
    for (int row : {0, 1}) {
      SCOPED_TRACE(row);
      QWidget* cell = list.cellForRow(row);
      ASSERT_NE(cell, nullptr);
      // Row 0 is cold (a dark sky, light text), row 1 is not.
      EXPECT_EQ(labelTextColor(viewWithTag(cell, 13)), labelTextColor(viewWithTag(cell, 3)));
      const std::vector<QWidget*> parts = subviews(cell);
      ASSERT_EQ(parts.size(), 4u);  // background, label panel, scene, and the panel's scrim
      QWidget* panel = parts[1];
      EXPECT_EQ(labelScrimOf(panel), parts[3]);
      // As under the pointer, with the theme buttons shown.
      for (const char* name : {"btnThemeBack", "btnThemeNext"}) button(cell, name)->show();
      // The theme buttons stay the panel's last two subviews: the hover shows and hides them.
      const std::vector<QWidget*> controls = subviews(panel);
      ASSERT_GE(controls.size(), 2u);
      EXPECT_EQ(controls[controls.size() - 2]->objectName(), "btnThemeBack");
      EXPECT_EQ(controls.back()->objectName(), "btnThemeNext");

      std::vector<QLabel*> labels;
      for (int tag : {3, 13, 10, 4, 5})
        labels.push_back(qobject_cast<QLabel*>(viewWithTag(cell, tag)));
      std::vector<QWidget*> shown(labels.begin(), labels.end());
      for (const char* name : {"btnDetails", "btnThemeBack", "btnThemeNext"})
        shown.push_back(button(cell, name));
      for (QWidget* w : shown) ASSERT_NE(w, nullptr);
      testing::scaleTextSize(shown, textSize);
      testing::settleLayouts();
      if (panel->layout()) panel->layout()->activate();

      // The row grows with its texts: the panel, its scene and background fill it.
      for (QWidget* part : {parts[0], panel, parts[2]}) EXPECT_EQ(part->geometry(), cell->rect());
      for (QWidget* w : shown)
        EXPECT_TRUE(cell->rect().contains(testing::rectIn(w, cell)))
            << w->objectName().toStdString();
      testing::expectApart(cell, shown);
      // The place name is cut with an ellipsis, not clipped: the others show whole.
      labels.pop_back();
      testing::expectShownWhole(cell, labels);
      for (const char* name : {"btnDetails", "btnThemeBack", "btnThemeNext"}) {
        QWidget* b = button(cell, name);
        EXPECT_GE(b->width(), b->minimumSizeHint().width()) << name;
      }
    }
    window.reset();
  }
}

// A row's scene draws its sky fading like the main view's: a colder report turns it dark blue
// over two seconds, 0.7 s after the row shows the report, and the row's texts read on every
// frame's sky.
TEST_F(WeatherListTest, TheDrawnSkyFadesOverTwoSeconds) {
  serve({wuError});
  savePlacesWithReports({{"A", "Alpha"}});
  CountingList& list = openList();
  settle(4);
  QWidget* cell = list.cellForRow(0);
  ASSERT_NE(cell, nullptr);
  auto* view = qobject_cast<render::SceneViewWidget*>(subviews(cell).at(2));
  ASSERT_NE(view, nullptr);
  const std::optional<render::SkyGradient> mild = view->skyGradient();
  ASSERT_TRUE(mild.has_value());
  Dictionary record = testing::weatherRecord("3");
  record["LocationCode"] = Value("A");
  storeReport("A", record);
  list.configureLocationRow(0, cell, false);
  testing::expectDrawnSkyFades(scheduler, *view, viewWithTag(cell, 3), *mild,
                               testing::drawnSkyOf(false, Color::rgb255(64, 59, 173)), 0.7);
}

// Every visible label of a row, the unit letter included, reads at 4.5:1 or more against the sky
// drawn behind it, and the glyph of each of its buttons (the details key and the scene keys the
// pointer shows) at 3:1 against what is drawn behind the glyph, measured on the drawn pixels:
// in both desktop styles, at 1x and 2x, by day, by night and on the cold band's indigo sky.
TEST_F(WeatherListTest, EveryRowLabelAndButtonReadsOverTheSkyDrawnBehindIt) {
  serve({wuError});
  const struct Sky {
    const char* code;
    const char* tempC;
    const char* zone;  // noon in London: night in Tokyo
  } skies[] = {{"DAY", "21", "Europe/London"},
               {"NIGHT", "8", "Asia/Tokyo"},
               {"COLD", "-5", "Europe/London"}};
  std::vector<std::pair<std::string, std::string>> places;
  for (const Sky& sky : skies) places.emplace_back(sky.code, std::string("Place ") + sky.code);
  savePlaces(places);
  for (const Sky& sky : skies) {
    Dictionary record = testing::weatherRecord(sky.tempC, "Clear", sky.zone);
    record["LocationCode"] = Value(sky.code);
    storeReport(sky.code, record);
  }
  for (const bool dark : {false, true}) {
    store.setGlobalDomain(dark ? Dictionary{{"AppleInterfaceStyle", Value("Dark")}} : Dictionary{});
    CountingList& list = openList();
    settle(3.0);  // the rows' own sky colours
    for (const int scale : {1, 2}) {
      for (int row = 0; row < list.numberOfRows(); ++row) {
        QWidget* cell = list.cellForRow(row);
        ASSERT_NE(cell, nullptr);
        // As the pointer over the row shows them.
        const QList<QPushButton*> buttons = cell->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 3);
        for (QPushButton* button : buttons) button->show();
        viewWithTag(cell, 3)->parentWidget()->layout()->activate();
        QImage picture(cell->size() * scale, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        cell->render(&picture);
        for (QPushButton* button : buttons) {
          // Inside the chip's rounded corners, where the sky still shows.
          const QRect at = testing::rectIn(button, cell).adjusted(4, 4, -4, -4);
          const QRect drawn(at.topLeft() * scale, at.size() * scale);
          EXPECT_GE(testing::textContrast(picture.copy(drawn), true).ratio, 3.0)
              << (dark ? "dark" : "light") << " style, " << scale << "x, " << skies[row].code
              << ", button " << button->objectName().toStdString();
        }
        for (const int tag : {3, 4, 5, 10, 13}) {
          auto* label = qobject_cast<QLabel*>(viewWithTag(cell, tag));
          ASSERT_NE(label, nullptr);
          ASSERT_FALSE(label->text().isEmpty());
          const QRect at = testing::rectIn(label, cell);
          const QRect drawn(at.topLeft() * scale, at.size() * scale);
          const bool whiteText = labelTextColor(label).red > 0.5;
          const testing::TextContrast seen = testing::textContrast(picture.copy(drawn), whiteText);
          EXPECT_GE(seen.ratio, 4.5)
              << (dark ? "dark" : "light") << " style, " << scale << "x, " << skies[row].code
              << ", label " << tag << " \"" << label->text().toStdString() << "\"";
        }
      }
    }
    window.reset();
  }
}

// The field's hint, the only one for adding a place, reads at 4.5:1 on the field in both styles,
// in the popover and in the location search beside it, which follows the style too.
TEST_F(WeatherListTest, PlaceholdersAndTheSearchFollowTheStyleAndRead) {
  savePlaces({{"A", "Alpha"}});
  registerLocationScreens(screenServices.get());
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    store.setGlobalDomain(dark ? Dictionary{{"AppleInterfaceStyle", Value("Dark")}} : Dictionary{});
    CountingList& list = openList();
    list.performSegue("LocateMe", &list);
    ASSERT_EQ(list.presentedViewControllers().size(), 1u);
    auto* search = dynamic_cast<LocationGPS*>(list.presentedViewControllers().front());
    ASSERT_NE(search, nullptr);
    search->view()->resize(340, 300);
    for (QLineEdit* field : {list.searchField.data(), search->txtSearch.data()}) {
      SCOPED_TRACE(field->objectName().toStdString());
      field->clear();
      field->clearFocus();  // the hint shows in full without the text cursor
      ASSERT_FALSE(field->placeholderText().isEmpty());
      field->resize(300, 2 * field->sizeHint().height());
      const QImage picture = field->grab().toImage();
      const QRect inside = field->rect().adjusted(3, 3, -3, -3);  // inside the frame
      EXPECT_GE(testing::inkContrast(picture.copy(inside), dark), 4.5);
    }
    if (dark) {
      EXPECT_LT(testing::drawnLightness(search->view()), 90);
    } else {
      EXPECT_GT(testing::drawnLightness(search->view()), 170);
    }
    search->dismiss();
    window.reset();
  }
}

TEST_F(WeatherListTest, TheFieldAndTheListFollowTheDesktopsStyle) {
  savePlaces({{"A", "Alpha"}});
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    store.setGlobalDomain(dark ? Dictionary{{"AppleInterfaceStyle", Value("Dark")}} : Dictionary{});
    CountingList& list = openList();
    list.view()->resize(360, 440);
    for (QWidget* part : {static_cast<QWidget*>(list.searchField.data()), list.view()}) {
      SCOPED_TRACE(part->objectName().toStdString());
      if (dark) {
        EXPECT_LT(testing::drawnLightness(part), 90);
      } else {
        EXPECT_GT(testing::drawnLightness(part), 170);
      }
    }
    window.reset();
  }
}

TEST_F(WeatherListTest, RowRequestsFollowFreshness) {
  struct Case {
    const char* name;
    bool fresh;
    std::vector<FixtureServer::Answer> answers;
    std::size_t attempts;
    std::string temp;
    int configured;
  };
  // The third attempt's provider answer comes back unconverted, which counts as an answer: the
  // row is filled once more from what is stored.
  for (const Case& c : {Case{"fresh: no request", true, {wuFull}, 0, "12°", 1},
                        Case{"stale, errors: three attempts", false, {wuError}, 3, "12°", 2},
                        Case{"stale, answer: filled once more", false, {wuFull}, 1, "21.3°", 2}}) {
    SCOPED_TRACE(c.name);
    const std::size_t before = attempts();
    serve(c.answers);
    savePlaces({{"SFO", "San Francisco"}});
    Dictionary record = testing::weatherRecord("12");
    record["LocationCode"] = Value("SFO");
    storeReport("SFO", record, c.fresh);
    CountingList& list = openList();
    pumpUntil(
        [&] { return attempts() - before >= c.attempts && list.configured[0] == c.configured; });
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    settle(1);
    EXPECT_EQ(attempts() - before, c.attempts);
    EXPECT_EQ(list.configured[0], c.configured);
    EXPECT_EQ(label(list.cellForRow(0), 3), c.temp);
    window.reset();
  }
}

TEST_F(WeatherListTest, ThemeButtonsStepThePlacesOwnThemeAndWrap) {
  serve({wuFull});
  savePlacesWithReports({{"A", "Alpha"}, {"B", "Bravo"}});
  struct Case {
    std::optional<long> stored;
    const char* button;
    long expected;
  };
  for (const Case& c :
       {Case{std::nullopt, "btnThemeNext", 2}, Case{std::nullopt, "btnThemeBack", 0},
        Case{20, "btnThemeNext", 0}, Case{0, "btnThemeBack", 20}, Case{9999, "btnThemeNext", 2},
        Case{-3, "btnThemeBack", 0}}) {
    SCOPED_TRACE(std::string(c.button) + " from " +
                 (c.stored ? std::to_string(*c.stored) : "unset"));
    if (c.stored) {
      store.setInteger("UDThemeB", *c.stored);
    } else {
      store.removeObjectForKey("UDThemeB");
    }
    CountingList& list = openList();
    settle(0.5);
    button(list.cellForRow(1), c.button)->click();
    EXPECT_EQ(store.integerForKey("UDThemeB"), c.expected);
    EXPECT_TRUE(store.objectForKey("UDThemeA").isAbsent());
    settle(1.0);
    EXPECT_EQ(list.sceneViews.at(1)->selectedTheme, c.expected);
    EXPECT_EQ(list.sceneViews.at(0)->selectedTheme, 1);
    window.reset();
  }
}

TEST_F(WeatherListTest, HoveredRowKeepsPlayingAtTheTwoSecondPause) {
  serve({wuFull});
  savePlacesWithReports({{"A", "Alpha"}, {"B", "Bravo"}});
  CountingList& list = openList();
  settle(1.3);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(list.cellForRow(0), &enter);
  settle(1.5);
  const auto hovered = list.sceneViews.at(0);
  const auto other = list.sceneViews.at(1);
  EXPECT_FALSE(hovered->isHidden());
  EXPECT_FALSE(other->isHidden());
  EXPECT_TRUE(hovered->isPlaying());
  EXPECT_FALSE(other->isPlaying());
  // The theme buttons show only on the row under the pointer.
  EXPECT_FALSE(button(list.cellForRow(0), "btnThemeNext")->isHidden());
  EXPECT_TRUE(button(list.cellForRow(1), "btnThemeNext")->isHidden());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(list.cellForRow(0), &leave);
  EXPECT_FALSE(hovered->isPlaying());
}

TEST_F(WeatherListTest, SearchFieldOpensTheLocationSearchForThreeCharacters) {
  serve({wuFull});
  savePlaces({});
  for (const char* typed : {"", "ab", "abc"}) {
    SCOPED_TRACE(typed);
    LocateStub::seen.clear();
    CountingList& list = openList();
    list.searchField->setText(typed);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list.searchField, &enter);
    settle(0.05);
    EXPECT_TRUE(LocateStub::seen.empty());
    settle(0.1);
    if (std::string(typed) == "abc") {
      EXPECT_EQ(LocateStub::seen, std::vector<std::string>{"abc"});
      EXPECT_EQ(list.searchField->text(), "");
    } else {
      EXPECT_TRUE(LocateStub::seen.empty());
      EXPECT_EQ(list.searchField->text(), typed);
    }
    window.reset();
  }
}

TEST_F(WeatherListTest, DetailsButtonStoresTheRowsPlace) {
  serve({wuFull});
  savePlacesWithReports({{"A", "Alpha"}, {"B", "Bravo"}});
  CountingList& list = openList();
  settle(0.5);
  // The details scene needs the details lists; the step before it is what the row decides.
  Segue segue("showDetails", &list, nullptr, SegueKind::Sheet);
  list.prepareForSegue(segue, button(list.cellForRow(1), "btnDetails"));
  EXPECT_EQ(store.stringForKey("UVUveraraListPopDetails"), "B");
  // A sender outside a row's panel leaves no stale place behind.
  QWidget elsewhere;
  list.prepareForSegue(segue, new QPushButton(&elsewhere));
  EXPECT_TRUE(store.objectForKey("UVUveraraListPopDetails").isAbsent());
  // Other segues leave the key alone.
  store.setString("UVUveraraListPopDetails", "A");
  Segue other("LocateMe", &list, nullptr, SegueKind::Sheet);
  list.prepareForSegue(other, button(list.cellForRow(1), "btnDetails"));
  EXPECT_EQ(store.stringForKey("UVUveraraListPopDetails"), "A");
}

TEST_F(WeatherListTest, EscapeClosesARowsDetails) {
  serve({wuFull});
  savePlacesWithReports({{"A", "Alpha"}, {"B", "Bravo"}});
  CountingList& list = openList();
  settle(0.5);
  list.onShowDetails(button(list.cellForRow(1), "btnDetails"));
  settle(0.2);
  ASSERT_EQ(list.presentedViewControllers().size(), 1u);
  QPointer<Window> shown(list.presentedViewControllers().front()->presentationWindow());
  ASSERT_TRUE(shown && shown->isVisible());
  QShortcut* escape = nullptr;
  for (QShortcut* s : shown->widget()->findChildren<QShortcut*>())
    if (s->key() == QKeySequence(Qt::Key_Escape)) escape = s;
  ASSERT_NE(escape, nullptr) << "Escape does not close the details";
  emit escape->activated();
  settle(0.2);
  EXPECT_TRUE(!shown || !shown->isVisible());
}

// A row's details window is named for the place the row shows, not for the program.
TEST_F(WeatherListTest, ARowsDetailsWindowIsTitledWithItsPlace) {
  serve({wuError});
  savePlaces({{"A", "Alpha"}, {"B", "Bravo"}});
  Dictionary record = testing::weatherRecord("15");
  record["LocationCode"] = Value("A");
  record["LocationDisplay"] = Value("Alpha, Somewhere");
  storeReport("A", record);
  CountingList& list = openList();
  settle(0.5);
  const struct {
    int row;
    const char* title;
  } cases[] = {
      {0, "Alpha, Somewhere \u2013 Weather Details"},  // the name its report shows
      {1, "Weather Details"},                          // no report yet: the row shows no place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    list.onShowDetails(button(list.cellForRow(c.row), "btnDetails"));
    settle(0.2);
    ASSERT_EQ(list.presentedViewControllers().size(), 1u);
    Window* shown = list.presentedViewControllers().front()->presentationWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), c.title);
    EXPECT_EQ(shown->widget()->windowTitle().toStdString(), c.title);
    list.presentedViewControllers().front()->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(WeatherListTest, WithoutATrayTheOptionsMenuOpensTheSavedPlacesUnderItsButton) {
  serve({wuError});
  savePlacesWithReports({{"A", "Alpha"}});
  StatusBar::system().setBackendEnabled(false);  // no tray, whatever this desktop has
  struct Restore {
    ~Restore() { StatusBar::system().setBackendEnabled(true); }
  } restore;
  WeatherController& main = open();
  updateOptionsMenuStates(*main.menuOptions, store);
  MenuItem* item = main.menuOptions->itemWithTitle("Saved Places…");
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isHidden());
  EXPECT_TRUE(main.menuOptions->performActionForItemAtIndex(*main.menuOptions->indexOfItem(item)));
  settle(0.2);
  ASSERT_NE(main.listPopover(), nullptr);
  ASSERT_TRUE(main.listPopover()->isShown());
  ASSERT_NE(screenServices->sharedListController.data(), nullptr);
  EXPECT_EQ(screenServices->sharedListController.data()->numberOfRows(), 1);
  // Beside the options button: centred on it, below it or, without room there, above it.
  QWidget* button = main.view()->findChild<QWidget*>("btnOptions");
  ASSERT_NE(button, nullptr);
  const QRect shown = main.listPopover()->widget()->geometry();
  const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
  EXPECT_TRUE(shown.left() <= at.center().x() && at.center().x() <= shown.right());
  EXPECT_TRUE(shown.top() > at.bottom() || shown.bottom() < at.top());
}

// With the tray item shown (the options menu leaves the saved places out), the keyboard still
// reaches them from the main window: Ctrl+L opens the list under the options button.
TEST_F(WeatherListTest, CtrlLOpensTheSavedPlacesFromTheMainWindowWithTheTrayItemShown) {
  serve({wuError});
  savePlacesWithReports({{"A", "Alpha"}});
  StatusBar& bar = StatusBar::system();
  testing::ScopedTrayWithoutBackend tray;
  bar.setTrayHostWithoutBackend(true);
  auto item = bar.statusItemWithLength(StatusBar::kVariableLength);
  bar.trayHostAnswered();
  ASSERT_TRUE(bar.showsItemInTray());
  WeatherController& main = open();
  main.refreshOptionsMenu();
  EXPECT_TRUE(main.menuOptions->itemWithTitle("Saved Places…")->isHidden());
  QWidget* top = main.view()->window();
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  QTest::keyClick(top, Qt::Key_L, Qt::ControlModifier);
  settle(0.2);
  ASSERT_NE(main.listPopover(), nullptr);
  EXPECT_TRUE(main.listPopover()->isShown());
  ASSERT_NE(screenServices->sharedListController.data(), nullptr);
  EXPECT_EQ(screenServices->sharedListController.data()->numberOfRows(), 1);
  // Tabbing on to a row's button there rings it, as in the main window.
  QWidget* list = main.listPopover()->widget();
  list->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(list));
  QAbstractButton* button = nullptr;
  for (QAbstractButton* b : list->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->focusPolicy() & Qt::TabFocus) button = b;
  ASSERT_NE(button, nullptr);
  FocusRing::setKeyboardInUse(true);  // a keyboard user
  button->setFocus(Qt::TabFocusReason);
  FocusRing* ring = FocusRing::of(list);
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isVisible());
  EXPECT_EQ(ring->widget(), button);
  main.listPopover()->close();
  bar.removeStatusItem(item.get());
}

TEST_F(WeatherListTest, EditorRefusesToDeleteTheLastPlace) {
  savePlaces({{"A", "Alpha"}});
  std::unique_ptr<SavevUveraraList> editor = makeSavedListEditor(screenServices.get());
  editor->view();
  int posted = 0;
  auto token = NotificationCenter::defaultCenter().addObserver(
      "onListChanged", nullptr, [&](const Notification&) { ++posted; });
  EXPECT_FALSE(editor->menuWillOpen(0));
  editor->tblList->setCurrentRow(0);
  editor->onDelete(nullptr);
  settle(1);
  EXPECT_EQ(store.arrayForKey("UDLocations")->size(), 1u);
  EXPECT_EQ(editor->numberOfRows(), 1);
  EXPECT_EQ(posted, 0);
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(WeatherListTest, EditorDeletesTheClickedPlaceAndThePopoverListReloadsAfterIt) {
  serve({wuFull});
  savePlacesWithReports({{"A", "Alpha"}, {"B", "Bravo"}, {"C", "Charlie"}});
  auto& main = dynamic_cast<testing::ObservedWeatherController&>(*[&] {
    openList();
    return window->contentViewController();
  }());
  CountingList& list = *dynamic_cast<CountingList*>(screenServices->sharedListController.data());
  settle(0.5);
  ASSERT_EQ(list.numberOfRows(), 3);
  int posted = 0;
  auto token = NotificationCenter::defaultCenter().addObserver(
      "onListChanged", nullptr, [&](const Notification&) { ++posted; });

  list.openListEditor(nullptr);
  ASSERT_EQ(list.presentedViewControllers().size(), 1u);
  auto* editor = dynamic_cast<SavevUveraraList*>(list.presentedViewControllers().front());
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->tblList->count(), 3);
  editor->tblList->setCurrentRow(0);
  EXPECT_FALSE(editor->menuWillOpen(-1));  // below the rows: the menu closes at once
  EXPECT_TRUE(editor->menuWillOpen(1));
  EXPECT_EQ(editor->tblList->currentRow(), 1);
  const int reloadsBefore = main.reloads;
  const int rowHeight = editor->tblList->visualItemRect(editor->tblList->item(1)).height();
  editor->onDelete(nullptr);
  settle(0.15);  // mid-slide: the row is shorter, the place not yet gone
  EXPECT_LT(editor->tblList->visualItemRect(editor->tblList->item(1)).height(), rowHeight);
  EXPECT_EQ(editor->tblList->count(), 3);
  EXPECT_EQ(store.arrayForKey("UDLocations")->size(), 3u);
  settle(0.5);
  const Array expected{Value(place("A", "Alpha")), Value(place("C", "Charlie"))};
  EXPECT_EQ(store.objectForKey("UDLocations"), Value(expected));
  EXPECT_EQ(editor->tblList->count(), 2);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(main.reloads, reloadsBefore + 1);
  EXPECT_EQ(list.numberOfRows(), 3);  // the popover keeps its rows while the editor is open

  editor->onDone(nullptr);
  settle(0.5);
  ASSERT_EQ(list.numberOfRows(), 2);
  EXPECT_EQ(label(list.cellForRow(1), 14), "C");
  NotificationCenter::defaultCenter().removeObserver(token);
}

// The editor's context menu opens by keyboard too (Shift+F10, the Menu key), over the current
// place; after Done the keyboard is back in the popover's field.
TEST_F(WeatherListTest, TheEditorWorksByKeyboardAndDoneGivesTheFieldTheKeys) {
  serve({wuFull});
  savePlacesWithReports({{"A", "Alpha"}, {"B", "Bravo"}, {"C", "Charlie"}});
  CountingList& list = openList();
  settle(0.5);
  list.openListEditor(nullptr);
  ASSERT_EQ(list.presentedViewControllers().size(), 1u);
  auto* editor = dynamic_cast<SavevUveraraList*>(list.presentedViewControllers().front());
  ASSERT_NE(editor, nullptr);
  editor->tblList->setFocus();
  editor->tblList->setCurrentRow(1);
  const QRect current = editor->tblList->visualItemRect(editor->tblList->item(1));
  const QRect item(editor->tblList->viewport()->mapToGlobal(current.topLeft()), current.size());
  QStringList offered;
  QPoint openedAt;
  QTimer take;
  take.setSingleShot(true);
  QObject::connect(&take, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions()) offered << a->text();
      openedAt = menu->geometry().topLeft();
      menu->close();
    }
  });
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
    SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
    offered.clear();
    take.start(0);
    QTest::keyClick(editor->tblList, key, modifiers);
    EXPECT_EQ(offered, QStringList{"Delete"});
    EXPECT_TRUE(item.contains(openedAt)) << "not over the current place";
  }
  EXPECT_EQ(editor->tblList->count(), 3);  // closing the menu deletes nothing

  auto* done = editor->view()->findChild<QPushButton*>("btnDone");
  ASSERT_NE(done, nullptr);
  done->setFocus(Qt::TabFocusReason);
  QTest::keyClick(done, Qt::Key_Space);
  settle(0.2);
  EXPECT_TRUE(list.presentedViewControllers().empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(list.view()->window()->focusWidget(), list.searchField.data());
}

// Space, Return and keypad Enter each press the editor's focused Done: the editor closes.
TEST_F(WeatherListTest, EachKeyThatPressesAButtonPressesTheEditorsDone) {
  savePlaces({{"A", "Alpha"}, {"B", "Bravo"}});
  CountingList& list = openList();
  settle(0.5);
  for (const testing::PressKey& k : testing::kPressKeys) {
    SCOPED_TRACE(k.name);
    list.openListEditor(nullptr);
    ASSERT_EQ(list.presentedViewControllers().size(), 1u);
    auto* done =
        list.presentedViewControllers().front()->view()->findChild<QPushButton*>("btnDone");
    ASSERT_NE(done, nullptr);
    done->setFocus(Qt::TabFocusReason);
    QTest::keyClick(done, k.key, k.modifiers);
    settle(0.2);
    EXPECT_TRUE(list.presentedViewControllers().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(WeatherListTest, TheDeleteKeyDeletesTheSelectedPlaceButNeverTheLast) {
  savePlaces({{"A", "Alpha"}, {"B", "Bravo"}});
  std::unique_ptr<SavevUveraraList> editor = makeSavedListEditor(screenServices.get());
  editor->view();
  auto pressDelete = [&] {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(editor->tblList, &e);
    settle(1);
  };
  editor->tblList->setCurrentRow(1);
  pressDelete();
  EXPECT_EQ(store.objectForKey("UDLocations"), Value(Array{Value(place("A", "Alpha"))}));
  editor->tblList->setCurrentRow(0);
  pressDelete();
  EXPECT_EQ(store.arrayForKey("UDLocations")->size(), 1u);
}

TEST_F(WeatherListTest, LongNamesAreCutWithAnEllipsisAndAnEmptyListSaysWhatItIsFor) {
  const std::string longName = "London, City of London, Greater London, United Kingdom";
  savePlaces({{"L", longName}});
  Dictionary record = testing::weatherRecord("15");
  record["LocationCode"] = Value("L");
  record["LocationDisplay"] = Value(longName);
  storeReport("L", record);
  CountingList& list = openList();
  settle(0.5);
  ASSERT_EQ(list.numberOfRows(), 1);
  auto* name = qobject_cast<QLabel*>(viewWithTag(list.cellForRow(0), 5));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->toolTip().toStdString(), longName);
  EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
  EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
  auto* note = list.view()->findChild<QLabel*>("emptyNote");
  EXPECT_TRUE(!note || !note->isVisibleTo(list.view()));

  store.setObject("UDLocations", Value(Array{Value(1)}));  // nothing that reads as a place
  list.reloadLocations();
  settle(0.5);
  EXPECT_EQ(list.numberOfRows(), 0);
  note = list.view()->findChild<QLabel*>("emptyNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisibleTo(list.view()));
  EXPECT_TRUE(note->text().contains("saved places"));
}

TEST_F(WeatherListTest, PlacePickedInTheLocationScreenShowsInTheOpenList) {
  serve({wuFull});
  savePlacesWithReports({{"A", "Alpha"}, {"B", "Bravo"}});
  registerLocationScreens(screenServices.get());  // the real list scene behind "LocateMe"
  CountingList& list = openList();
  settle(0.5);
  ASSERT_EQ(list.numberOfRows(), 2);
  list.performSegue("LocateMe", &list);
  ASSERT_EQ(list.presentedViewControllers().size(), 1u);
  auto* screen = dynamic_cast<LocationGPS*>(list.presentedViewControllers().front());
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->viewIdentifier(), "LocationGPSList");
  Dictionary picked = place("L", "Lima");
  picked["City"] = Value("Lima");
  picked["LocationQuery"] = Value("Lima");
  screen->arrSearchGPS->addObject(Value(picked));
  ASSERT_EQ(screen->arrSearchGPS->selectedObjects().size(), 1u);

  screen->finishSelection();
  EXPECT_TRUE(list.presentedViewControllers().empty());
  ASSERT_EQ(store.arrayForKey("UDLocations")->size(), 3u);
  EXPECT_EQ(store.stringForKey(weatherQueryKey("L")), "Lima");
  // The rows fill from network answers, which come from another thread.
  ASSERT_TRUE(pumpUntil([&] {
    return list.numberOfRows() == 3 && label(list.cellForRow(2), 14) == "L";
  })) << list.numberOfRows();
  EXPECT_EQ(label(list.cellForRow(0), 14), "A");
  // The next town can be typed at once: the keyboard is back in the popover's field.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(list.view()->window()->focusWidget(), list.searchField.data());
}

// With three places saved the search says so; its Ok closes the search, and the keyboard is back
// in the popover's field rather than in the main window.
TEST_F(WeatherListTest, TheLimitAlertsOkClosesTheSearchAndTheFieldTakesTheKeysAgain) {
  serve({wuFull});
  savePlacesWithReports({{"A", "Alpha"}, {"B", "Bravo"}, {"C", "Charlie"}});
  registerLocationScreens(screenServices.get());
  ScriptedAlertPresenter alerts;
  ScopedAlertPresenter installed{alerts};
  CountingList& list = openList();
  settle(0.5);
  list.searchField->setFocus();
  list.openLocationSearch("Lyon", list.searchField);
  ASSERT_EQ(list.presentedViewControllers().size(), 1u);
  settle(0.1);
  ASSERT_EQ(alerts.presented().size(), 1u);
  EXPECT_EQ(alerts.presented()[0].messageText(), "Limit Reached!");
  EXPECT_TRUE(list.presentedViewControllers().empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(list.view()->window()->focusWidget(), list.searchField.data());
}

// The popover reloads its list off the main thread; a place added before that reading lands
// (a search finishing meanwhile) joins the whole list, never an emptied one, and counts against
// the limit.
TEST_F(WeatherListTest, APlaceAddedWhileTheListReloadsKeepsEveryEarlierPlace) {
  serve({wuError});
  savePlaces({{"A", "Alpha"}, {"B", "Bravo"}});
  CountingList& list = openList();
  ASSERT_EQ(list.numberOfRows(), 2);
  list.reloadLocations();
  EXPECT_EQ(delegate.savedPlaces.places().size(), 2u) << "the shared list shows emptied";
  EXPECT_FALSE(delegate.savedPlaces.isFull());
  delegate.savedPlaces.add(Value(place("C", "Charlie")));
  EXPECT_TRUE(delegate.savedPlaces.isFull());
  settle(0.2);
  ASSERT_TRUE(store.synchronize());
  DefaultsStore written(dir.path() / "settings.json");
  std::vector<std::string> codes;
  for (const Value& entry : SavedPlaces::read(written))
    codes.push_back(*(*entry.asDictionary()).at("LocationCode").asString());
  EXPECT_EQ(codes, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(delegate.savedPlaces.places().size(), 3u);
  EXPECT_EQ(list.numberOfRows(), 3);
}

TEST_F(WeatherListTest, PopoverHasAFindableTitleAndGoesWithItsRowsWhenClosed) {
  serve({wuFull});
  savePlaces({{"A", "Alpha"}});
  CountingList& list = openList();
  QPointer<QWidget> cell = list.cellForRow(0);
  ASSERT_TRUE(cell);
  auto& main = *dynamic_cast<WeatherController*>(window->contentViewController());
  ASSERT_NE(main.listPopover(), nullptr);
  EXPECT_EQ(main.listPopover()->widget()->windowTitle(), "Saved places");
  EXPECT_TRUE(list.searchField->focusPolicy() & Qt::TabFocus);
  main.listPopover()->close();
  settle(0.1);
  EXPECT_EQ(main.listPopover(), nullptr);
  EXPECT_EQ(screenServices->sharedListController.data(), nullptr);
  EXPECT_FALSE(cell);
}

}  // namespace
}  // namespace wk
