// The details lists: which report and which part a list shows (the popover's details container
// and its place, or the main weather view), a fresh cell with its own icon for every row, the
// providers' values as the tiles show them, and the main window's details scene.
#include <gmock/gmock.h>

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <set>

#include "../weatherdata/convert/model_from_answer.h"
#include "app/container_controllers.h"
#include "foundation/object_members.h"
#include "icons/icon_view.h"
#include "icons/weather_icons.h"
#include "main_view_fixture.h"
#include "platform/graphics/path_qt.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "screens/weather_details.h"
#include "weatherdata/convert/weather_convert.h"
#include "weatherdata/service/weather_report.h"

namespace wk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kTile = "-1|humidity|80%|Humidity|rain|12°|Dew Point|sunglass|3|UV";

// A report whose rows name where they come from: "<origin> details 1", "<origin> hourly 1", ...
Array report(const std::string& origin, std::size_t entries = 5) {
  auto list = [&](const std::string& part) {
    return Value(Array{Value(detailRow(origin + " " + part + " 1", "i", "n", "rain")),
                       Value(detailRow(origin + " " + part + " 2", "i", "n", "snow"))});
  };
  Array all{Value(Dictionary{{"TempC", Value("20")}}), Value(Dictionary{}), list("details"),
            list("hourly"), list("daily")};
  all.resize(entries);
  return all;
}

std::vector<std::string> titles(const WeatherDetails& list) {
  std::vector<std::string> out;
  for (const Value& row : list.arrWeatherController->arrangedObjects())
    out.push_back(*row["title"].asString());
  return out;
}

class WeatherDetailsTest : public testing::MainViewTest {
 protected:
  WeatherDetailsTest() {
    main = &open();
    settle(0.5);
    setMainReport(report("main"));
  }
  void setMainReport(Array rows) {
    main->arrWeatherController->setContent(std::make_shared<Array>(std::move(rows)));
    main->arrWeatherController->rearrangeObjects();
  }

  // A list of the given identifier ("" for the tiles) under a parent whose view carries
  // `containerId` (none: no parent), filled as on an appearance.
  WeatherDetails& list(const std::string& listId, std::optional<std::string> containerId) {
    const char* controller = listId == "Hourly"   ? "WeatherDetailsHourly"
                             : listId == "Weekly" ? "WeatherDetailsWeekly"
                                                  : nullptr;
    std::unique_ptr<ViewController> made =
        controller ? Storyboard::storyboardWithName("Main").instantiateViewController(controller)
                   : Storyboard::storyboardWithName("Details").instantiateViewController(
                         "StoryWeatherDetails");
    auto* details = dynamic_cast<WeatherDetails*>(made.get());
    EXPECT_NE(details, nullptr);
    if (containerId) {
      parent = std::make_unique<ViewController>();
      auto* view = new QWidget;
      setViewIdentifier(view, *containerId);
      parent->setView(view);
      parent->addChildViewController(std::move(made));
      addSubview(view, details->view());
    } else {
      orphan = std::move(made);
    }
    details->view()->resize(360, 440);
    details->viewDidAppear();
    settle(0.1);
    return *details;
  }

  WeatherController* main = nullptr;
  std::unique_ptr<ViewController> parent;
  std::unique_ptr<ViewController> orphan;
};

TEST_F(WeatherDetailsTest, SourceFollowsTheContainerTheStoredPlaceAndTheListIdentifier) {
  ArrayController stored(std::make_shared<Array>(report("place")));
  stored.rearrangeObjects();
  screenServices->weather->saveWeatherReport("PLC", stored);
  ArrayController shortReport(std::make_shared<Array>(report("short", 3)));
  shortReport.rearrangeObjects();
  screenServices->weather->saveWeatherReport("SHORT", shortReport);

  const std::string pop = "PopWeatherListDetailsView";
  struct Case {
    const char* description;
    std::optional<std::string> container;
    std::optional<std::string> placeKey;
    std::string listId;
    std::vector<std::string> rows;  // empty: nothing shown
  } cases[] = {
      {"popover, hourly of the place", pop, "PLC", "Hourly", {"place hourly 1", "place hourly 2"}},
      {"popover, daily of the place", pop, "PLC", "Weekly", {"place daily 1", "place daily 2"}},
      {"popover, tiles of the place", pop, "PLC", "", {"place details 1", "place details 2"}},
      {"popover, another view identifier",
       pop,
       "PLC",
       "Other",
       {"place details 1", "place details 2"}},
      {"popover, place without a report", pop, "NOWHERE", "Hourly", {}},
      {"popover, report without that part", pop, "SHORT", "Weekly", {}},
      {"popover before any place was named",
       pop,
       std::nullopt,
       "Hourly",
       {"main hourly 1", "main hourly 2"}},
      {"another container",
       std::string("Elsewhere"),
       "PLC",
       "Weekly",
       {"main daily 1", "main daily 2"}},
      {"a container without identifier",
       std::string(),
       "PLC",
       "Hourly",
       {"main hourly 1", "main hourly 2"}},
      {"no container", std::nullopt, "PLC", "", {"main details 1", "main details 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    if (c.placeKey)
      store.setString("UVUveraraListPopDetails", *c.placeKey);
    else
      store.removeObjectForKey("UVUveraraListPopDetails");
    if (c.listId == "Other") {
      WeatherDetails& tiles = list("", c.container);
      setViewIdentifier(tiles.view(), "Other");
      tiles.reloadDetails();
      EXPECT_EQ(titles(tiles), c.rows);
      continue;
    }
    WeatherDetails& shown = list(c.listId, c.container);
    EXPECT_EQ(titles(shown), c.rows);
    ASSERT_NE(shown.progressBar, nullptr);
    // The progress bar stops once rows are in, and keeps going when there are none.
    EXPECT_EQ(shown.progressBar->maximum() == 0, c.rows.empty());
  }
}

// Without a report the list is empty; without a home place it says so in the main window's words,
// and the busy bar stops; with one it waits for the report.
TEST_F(WeatherDetailsTest, MainViewWithoutReportLeavesTheListEmpty) {
  setMainReport({});
  const struct {
    const char* home;
    bool noted;
  } cases[] = {{nullptr, true}, {"TST", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home ? c.home : "no home place");
    if (c.home) setHome(c.home);
    for (const char* id : {"", "Hourly", "Weekly"}) {
      WeatherDetails& shown = list(id, std::nullopt);
      shown.view()->show();
      settle(0.1);
      EXPECT_THAT(titles(shown), IsEmpty());
      EXPECT_THAT(shown.cells(), IsEmpty());
      auto* note = shown.view()->findChild<QLabel*>("noPlaceNote");
      EXPECT_EQ(note && note->isVisible(), c.noted) << id;
      if (c.noted) {
        EXPECT_EQ(note->text(), "No place chosen yet.");
        EXPECT_FALSE(shown.progressBar->isVisible());
      }
    }
  }
}

TEST_F(WeatherDetailsTest, DetailsContainerInThePopoverShowsThePlacesTiles) {
  ArrayController stored(std::make_shared<Array>(report("place")));
  stored.rearrangeObjects();
  screenServices->weather->saveWeatherReport("PLC", stored);
  store.setString("UVUveraraListPopDetails", "PLC");
  DetailsContainer container;
  container.setViewBuilder([](ViewController*) {
    auto* view = new QWidget;
    setViewIdentifier(view, "PopWeatherListDetailsView");
    return view;
  });
  container.view()->resize(360, 440);
  container.view()->show();
  settle(0.1);
  ASSERT_EQ(container.childViewControllers().size(), 1u);
  auto* tiles = dynamic_cast<WeatherDetails*>(container.childViewControllers()[0]);
  ASSERT_NE(tiles, nullptr);
  EXPECT_THAT(titles(*tiles), ElementsAre("place details 1", "place details 2"));
}

TEST_F(WeatherDetailsTest, AppearingAgainShowsEachRowOnce) {
  WeatherDetails& shown = list("Weekly", std::nullopt);
  shown.view()->show();  // an appearance as the desktop makes it
  settle(0.1);
  shown.viewDidAppear();
  settle(0.1);
  EXPECT_THAT(titles(shown), ElementsAre("main daily 1", "main daily 2"));
  EXPECT_EQ(shown.cells().size(), 2u);
}

TEST_F(WeatherDetailsTest, EveryRowGetsANewCellThatDrawsItsOwnIcon) {
  Dictionary pictured = detailRow("d", "", "", "https://cdn.example/wsymbol_0002.png");
  pictured["weatherCode"] = Value("116");
  Array rows{Value(detailRow("a", "", "", "rain")), Value(detailRow("b", "", "", "snow")),
             Value(tileRow(kTile)), Value(detailRow("c", "", "", "sunny")), Value(pictured)};
  Array swapped{rows[3], rows[4], rows[2], rows[0]};
  Array all = report("main");
  all[3] = Value(rows);
  setMainReport(all);
  // The icons are drawn in the style the screens' own settings select.
  store.setInteger("UDSelectedIcon", 3);
  WeatherDetails& shown = list("Hourly", std::nullopt);

  auto check = [&](const Array& expected) {
    ASSERT_EQ(shown.cells().size(), expected.size());
    std::set<QWidget*> distinct;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      QWidget* cell = shown.cells()[i];
      ASSERT_NE(cell, nullptr);
      distinct.insert(cell);
      ViewIcon* icon = WeatherDetails::iconViewOf(cell);
      ASSERT_NE(icon, nullptr);
      std::string name = *expected[i]["icon"].asString();
      if (const std::string* code = expected[i]["weatherCode"].asString()) name = *code;
      auto* title = cell->findChild<QLabel*>("lblTitle");
      EXPECT_EQ(title->text().toStdString(), *expected[i]["title"].asString());
      if (isTileText(name)) {
        // The tile's three icons with their values; no main icon.
        EXPECT_FALSE(icon->iconLayerShape()->superlayer());
        EXPECT_EQ(cell->findChild<QLabel*>("tileValue1")->text(), "80%");
        EXPECT_EQ(cell->findChild<QLabel*>("tileLabel3")->text(), "UV");
        EXPECT_FALSE(cell->findChild<QWidget*>("tileIcon2")->isHidden());
      } else {
        EXPECT_EQ(icon->iconLayerShape()->path(), cgPath(WeatherIcons::iconPath(name, 3)));
        EXPECT_TRUE(cell->findChild<QWidget*>("tileIcon1")->isHidden());
      }
    }
    EXPECT_EQ(distinct.size(), expected.size());
  };
  check(rows);
  const std::vector<QPointer<QWidget>> before = shown.cells();

  // New rows in another order: no cell of the first fill is handed to a row of the second.
  all[3] = Value(swapped);
  setMainReport(all);
  shown.viewDidAppear();
  settle(0.1);
  for (const QPointer<QWidget>& old : before) EXPECT_TRUE(old.isNull());
  check(swapped);
}

// A cell's texts: the labels that show one.
std::vector<QLabel*> cellTexts(QWidget* cell) {
  std::vector<QLabel*> texts;
  for (QLabel* l : cell->findChildren<QLabel*>())
    if (!l->text().isEmpty() && l->objectName() != "iconName") texts.push_back(l);
  return texts;
}

// The tiles of the details window at the width it opens with: at the form's text size and at
// twice it, with long tile words and long negative numbers, every text lies whole inside the
// list (nothing beyond its right edge, no word wider than its column) and nothing overlaps.
TEST_F(WeatherDetailsTest, TilesAndRowsShowTheirTextsWholeAtTwiceTheTextSize) {
  Array all = report("main");
  all[2] = Value(Array{
      Value(detailRow("Feels like -38.9°C", "-31.4°C", "Light snow showers", "snow")),
      Value(tileRow("-1|humidity|70|Humidity|rain|-38.9°C|Wind Chill|rain|-31.4°C|Heat Index")),
      Value(tileRow("-1|visibility|10|Visibility|umbrella|-128.5|Precip - mm|sunrise|06:58 AM|"
                    "Sunrise"))});
  setMainReport(all);
  main->showWeatherDetails(nullptr);
  settle(0.1);
  ASSERT_EQ(main->presentedViewControllers().size(), 1u);
  ViewController* scene = main->presentedViewControllers()[0];
  auto* tiles =
      dynamic_cast<WeatherDetails*>(scene->childViewControllers()[0]->childViewControllers().at(0));
  ASSERT_NE(tiles, nullptr);
  ASSERT_EQ(tiles->cells().size(), 3u);
  QScrollArea* list = tiles->scrollView;
  QWidget* rows = list->widget();
  QCoreApplication::sendPostedEvents();  // the new cells show on the next turn of the event loop
  for (const double textSize : {1.0, 2.0}) {  // the desktop's text size against the form's
    SCOPED_TRACE(textSize);
    for (const QPointer<QWidget>& cell : tiles->cells()) {
      std::vector<QWidget*> texts;
      for (QLabel* l : cellTexts(cell)) texts.push_back(l);
      testing::scaleTextSize(texts, textSize);
    }
    testing::settleLayouts();
    testing::settleLayouts();
    EXPECT_LE(rows->width(), list->viewport()->width());
    for (const QPointer<QWidget>& cell : tiles->cells()) {
      const std::vector<QLabel*> texts = cellTexts(cell);
      testing::expectShownWhole(rows, texts);
      std::vector<QWidget*> parts(texts.begin(), texts.end());
      for (int i = 1; i <= 3; ++i) {
        QWidget* icon = cell->findChild<QWidget*>(QString("tileIcon%1").arg(i));
        if (icon && !icon->isHidden()) parts.push_back(icon);
      }
      testing::expectApart(rows, parts);
    }
  }
}

// The report of a provider's sample answer, converted as the data service does.
Array providerReport(const std::string& answerFile, const DefaultsStore& settings) {
  const std::string answer = testing::readFixture(answerFile);
  if (answerFile.starts_with("wu/"))
    return convertJSONWeatherReport(JSON::fromData(answer), "SFO", 0, settings);
  return convertModelWeatherReport(testing::modelFromAnswer(answer), "LON", 2, settings)
      .value_or(Array{});
}

// The value a tile cell shows above the given label ("Dew Point"); "" when no tile has it.
std::string tileValue(const WeatherDetails& list, const QString& label) {
  for (const QPointer<QWidget>& cell : list.cells()) {
    for (int i = 1; i <= 3; ++i) {
      auto* name = cell->findChild<QLabel*>(QString("tileLabel%1").arg(i));
      if (name && name->text() == label)
        return cell->findChild<QLabel*>(QString("tileValue%1").arg(i))->text().toStdString();
    }
  }
  return {};
}

// The info and note lines of the cell titled `title`.
std::pair<std::string, std::string> placeLines(const WeatherDetails& list,
                                               const std::string& title) {
  for (const QPointer<QWidget>& cell : list.cells()) {
    if (cell->findChild<QLabel*>("lblTitle")->text().toStdString() != title) continue;
    return {cell->findChild<QLabel*>("lblInfo")->text().toStdString(),
            cell->findChild<QLabel*>("lblNote")->text().toStdString()};
  }
  return {"no such cell", ""};
}

// At 13:00 in London the 5-day answer's current hour is its 13:00 row.
TEST_F(WeatherDetailsTest, TilesShowTheProvidersValuesInEitherScaleAndTheUpdateTime) {
  store.setObject("UDLocations",
                  Value(Array{Value(Dictionary{{"LocationCode", Value("LON")},
                                               {"LocationDisplay", Value("London")}})}));
  struct Case {
    const char* answer;
    int scale;  // "UDScaleCF": 1 Celsius, 2 Fahrenheit
    const char* dewPoint;
    const char* windChill;
    const char* heatIndex;
    const char* place;
    std::pair<std::string, std::string> placeLines;  // info and note
  } cases[] = {
      {"wwo/weather_5day.json",
       1,
       "15°C",
       "19°C",
       "21°C",
       "London",
       {"Last Updated on 12:15 PM", ""}},
      {"wwo/weather_5day.json",
       2,
       "61°F",
       "66°F",
       "70°F",
       "London",
       {"Last Updated on 12:15 PM", ""}},
      // This answer gives no wind chill or heat index ("NA").
      {"wu/full.json",
       1,
       "14°C",
       "NA°C",
       "NA°C",
       "San Francisco, CA",
       {"21.3°C", "Up: June 5, 3:00 PM PDT"}},
      {"wu/full.json",
       2,
       "57°F",
       "NA°F",
       "NA°F",
       "San Francisco, CA",
       {"70.3°F", "Up: June 5, 3:00 PM PDT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.scale == 1 ? " in Celsius" : " in Fahrenheit"));
    store.setInteger("UDScaleCF", c.scale);
    setMainReport(providerReport(c.answer, store));
    WeatherDetails& tiles = list("", std::nullopt);
    EXPECT_EQ(tileValue(tiles, "Dew Point"), c.dewPoint);
    EXPECT_EQ(tileValue(tiles, "Wind Chill"), c.windChill);
    EXPECT_EQ(tileValue(tiles, "Heat Index"), c.heatIndex);
    EXPECT_EQ(placeLines(tiles, c.place), c.placeLines);
  }
}

TEST_F(WeatherDetailsTest, MainViewOpensTheDetailsSceneWithItsThreeLists) {
  main->showWeatherDetails(nullptr);
  settle(0.1);
  ASSERT_EQ(main->presentedViewControllers().size(), 1u);
  ViewController* scene = main->presentedViewControllers()[0];
  ASSERT_NE(scene->window(), nullptr);
  EXPECT_EQ(scene->window()->title(), "Weather Details");
  ASSERT_EQ(scene->childViewControllers().size(), 3u);
  auto* tiles = scene->childViewControllers()[0]->childViewControllers().at(0);
  auto* hourly = dynamic_cast<WeatherDetails*>(scene->childViewControllers()[1]);
  auto* daily = dynamic_cast<WeatherDetails*>(scene->childViewControllers()[2]);
  ASSERT_TRUE(hourly && daily);
  EXPECT_THAT(titles(*dynamic_cast<WeatherDetails*>(tiles)),
              ElementsAre("main details 1", "main details 2"));
  // A tab's list fills when its tab shows.
  auto* tabs = scene->view()->findChild<QTabWidget*>("tabs");
  tabs->setCurrentIndex(2);
  settle(0.1);
  EXPECT_THAT(titles(*daily), ElementsAre("main daily 1", "main daily 2"));
  tabs->setCurrentIndex(1);
  settle(0.1);
  EXPECT_THAT(titles(*hourly), ElementsAre("main hourly 1", "main hourly 2"));
}

// The tab bar and the lists' scroll bars are drawn in the window's palette, which follows the
// desktop's style (the rows themselves are dark in both).
TEST_F(WeatherDetailsTest, TheTabBarAndTheScrollBarsFollowTheDesktopsStyle) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    store.setGlobalDomain(dark ? Dictionary{{"AppleInterfaceStyle", Value("Dark")}} : Dictionary{});
    main->showWeatherDetails(nullptr);
    settle(0.1);
    ASSERT_FALSE(main->presentedViewControllers().empty());
    ViewController* scene = main->presentedViewControllers().back();
    auto* tabs = scene->view()->findChild<QTabWidget*>("tabs");
    ASSERT_NE(tabs, nullptr);
    std::vector<QWidget*> drawn{tabs->tabBar()};
    for (QScrollArea* list : scene->view()->findChildren<QScrollArea*>("scrollView"))
      drawn.push_back(list->verticalScrollBar());
    ASSERT_EQ(drawn.size(), 4u);
    for (QWidget* part : drawn) {
      SCOPED_TRACE(part->metaObject()->className());
      EXPECT_EQ(part->palette(), scene->view()->palette());  // no colours of the rows' own
      if (dark) {
        EXPECT_LT(testing::drawnLightness(part), 90);
      } else {
        EXPECT_GT(testing::drawnLightness(part), 170);
      }
    }
    scene->dismiss();
    settle(0.1);
  }
}

// The daily list in the details window at the size it opens with, as few rows as leave room
// below them and as many as fill it, at the form's text size and at twice it: each row's icon
// stands beside its texts, its vertical centre within the block of title, info and note (at the
// form's size about its middle). A row whose icon names a picture the catalogue lacks keeps its
// empty icon.
TEST_F(WeatherDetailsTest, EachDailyRowsIconStandsBesideItsTexts) {
  const std::string picture = "https://cdn.example/wsymbol_0001_day.png";
  Array few{Value(detailRow("Feels like 6.0°C", "8.0°C", "Light rain", picture)),
            Value(detailRow("Sunday", "5°C | -1°C", "Light rain", "rain"))};
  Array many = few;
  for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"})
    many.push_back(Value(detailRow(day, "7°C | 2°C", "Patchy rain possible nearby", "sunny")));
  struct Case {
    const char* description;
    Array rows;
    double textSize;  // the desktop's text size against the form's
  } cases[] = {{"two rows, room below them", few, 1.0},
               {"a week, filling the list", many, 1.0},
               {"two rows at twice the text size", few, 2.0},
               {"a week at twice the text size", many, 2.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.description);
    Array all = report("main");
    all[4] = Value(k.rows);
    setMainReport(all);
    main->showWeatherDetails(nullptr);
    settle(0.1);
    ASSERT_FALSE(main->presentedViewControllers().empty());
    ViewController* scene = main->presentedViewControllers().back();
    scene->view()->findChild<QTabWidget*>("tabs")->setCurrentIndex(2);
    settle(0.1);
    auto* daily = dynamic_cast<WeatherDetails*>(scene->childViewControllers().at(2));
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->cells().size(), k.rows.size());
    QCoreApplication::sendPostedEvents();  // the new cells show on the next turn
    for (const QPointer<QWidget>& cell : daily->cells()) {
      std::vector<QWidget*> texts;
      for (QLabel* l : cellTexts(cell)) texts.push_back(l);
      testing::scaleTextSize(texts, k.textSize);
    }
    testing::settleLayouts();
    testing::settleLayouts();
    QWidget* rows = daily->scrollView->widget();
    for (std::size_t i = 0; i < k.rows.size(); ++i) {
      SCOPED_TRACE(*k.rows[i]["title"].asString());
      QWidget* cell = daily->cells()[i];
      ViewIcon* icon = WeatherDetails::iconViewOf(cell);
      const Path& glyph = icon->iconLayerShape()->path();
      if (*k.rows[i]["icon"].asString() == picture) {
        EXPECT_TRUE(glyph.isEmpty()) << "a picture's row drew a glyph";
        continue;
      }
      ASSERT_FALSE(glyph.isEmpty());
      // The layer's outline is y-up from its frame's lower left within the icon view.
      const Rect frame = icon->iconLayerShape()->frame();
      const QRectF drawn =
          toQPainterPath(glyph, frame.size.height)
              .translated(frame.origin.x, icon->height() - frame.origin.y - frame.size.height)
              .boundingRect()
              .translated(icon->mapTo(rows, QPoint(0, 0)));
      QRect block;
      for (QLabel* text : cellTexts(cell)) block |= testing::rectIn(text, rows);
      const double centre = drawn.center().y();
      EXPECT_GE(centre, block.top()) << "the icon stands above its texts";
      EXPECT_LE(centre, block.bottom()) << "the icon stands below its texts";
      if (k.textSize == 1.0) {
        EXPECT_NEAR(centre, block.center().y(), 10);
      }
      EXPECT_FALSE(drawn.intersects(block)) << "the icon lies under the texts";
    }
    scene->dismiss();
    settle(0.1);
  }
}

}  // namespace
}  // namespace wk
