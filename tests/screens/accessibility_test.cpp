// What a screen reader finds: every control a keyboard user can reach, in each window, has a
// name made of words (never a lone symbol such as ‹ or ⋯) and a description; tabs are named
// by their titles; the main window's focus order follows its buttons from left to right;
// windows are frames named by their titles, nothing exposed goes unnamed, and the temperature
// reads as one phrase.
#include <gmock/gmock.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include "main_view_fixture.h"
#include "platform/position/position_source.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "screens/location_gps.h"
#include "screens/weather_list_controller.h"
#include "screens/welcome_controller.h"
#include "weatherdata/service/weather_report.h"

namespace wk {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

bool hasWord(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The reachable controls under root that lack a worded name or a description.
std::vector<std::string> unnamedControls(QWidget* root) {
  std::vector<std::string> missing;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const std::string who =
        w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
    if (!a) {
      missing.push_back(who + ": no accessible interface");
      continue;
    }
    // A tab bar's own scroll buttons come named from Qt.
    if (qobject_cast<QTabBar*>(w->parentWidget())) continue;
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i) {
        if (!hasWord(a->child(i)->text(QAccessible::Name))) {
          missing.push_back(who + ": tab " + std::to_string(i) + " has no name");
        }
      }
      continue;  // the tab widget around it carries the name and description
    }
    if (!hasWord(a->text(QAccessible::Name))) {
      missing.push_back(who + ": name \"" + a->text(QAccessible::Name).toStdString() + "\"");
    }
    if (a->text(QAccessible::Description).isEmpty()) missing.push_back(who + ": no description");
  }
  return missing;
}

// The focusable controls of the window in the order Tab visits them, from the first one.
std::vector<std::string> tabOrder(QWidget* root, const std::vector<std::string>& among) {
  std::vector<std::string> order;
  QWidget* first = root->findChild<QWidget*>(QString::fromStdString(among.front()));
  QWidget* w = first;
  do {
    const std::string name = w->objectName().toStdString();
    if (std::find(among.begin(), among.end(), name) != among.end()) order.push_back(name);
    w = w->nextInFocusChain();
  } while (w && w != first && order.size() < 2 * among.size());
  return order;
}

// What a screen reader finds in the window's accessible tree: every exposed node (not marked
// invisible) that is a control, with its role and name, and the texts of the exposed labels.
struct Exposed {
  std::vector<std::string> unnamedControls;
  std::vector<std::string> labels;
};
void collectExposed(QAccessibleInterface* a, Exposed& out) {
  if (!a || a->state().invisible) return;
  const QAccessible::Role role = a->role();
  const QString name = a->text(QAccessible::Name);
  const bool control = role == QAccessible::PushButton || role == QAccessible::CheckBox ||
                       role == QAccessible::EditableText || role == QAccessible::ComboBox ||
                       role == QAccessible::PageTab;
  if (control && !hasWord(name))
    out.unnamedControls.push_back(std::to_string(int(role)) + " \"" + name.toStdString() + "\"");
  if (role == QAccessible::StaticText && !name.isEmpty()) out.labels.push_back(name.toStdString());
  for (int i = 0; i < a->childCount(); ++i) collectExposed(a->child(i), out);
}
Exposed exposedIn(QWidget* window) {
  Exposed out;
  collectExposed(QAccessible::queryAccessibleInterface(window), out);
  return out;
}

// The nodes of the tree that are there but marked invisible, by their widgets' names. Qt keeps the
// controls of its own tab bars and fields (a scroll button, a clear button) there while hidden.
void collectHidden(QAccessibleInterface* a, std::vector<std::string>& out) {
  if (!a) return;
  const QObject* o = a->object();
  if (o && (qobject_cast<QTabBar*>(o->parent()) || qobject_cast<QLineEdit*>(o->parent()))) return;
  if (a->state().invisible) {
    out.push_back(o ? o->objectName().toStdString() + " (" + o->metaObject()->className() + ")"
                    : std::string("?"));
    return;
  }
  for (int i = 0; i < a->childCount(); ++i) collectHidden(a->child(i), out);
}
std::vector<std::string> hiddenIn(QWidget* window) {
  std::vector<std::string> out;
  collectHidden(QAccessible::queryAccessibleInterface(window), out);
  return out;
}

class AccessibilityTest : public testing::MainViewTest {
 protected:
  AccessibilityTest() {
    registerWelcomeStory(screenServices.get());
    registerLocationScreens(screenServices.get());
    setPositionSourceFactory([] { return std::unique_ptr<PositionSource>(); });
    delegate.savedPlaces.clear();
    registerSavedListScreens(screenServices.get());
  }
  ~AccessibilityTest() override {
    setPositionSourceFactory({});
    Storyboard::define("Main").removeSegue("WeatherController", "CallWelcomeStory");
    Storyboard::define("Main").removeSegue("WeatherController", "LocateMe");
  }
};

TEST_F(AccessibilityTest, MainWindowAndItsDetailsNameEveryControlInLeftToRightOrder) {
  setHome("TST");
  storeReport("TST", testing::weatherRecord("21"));
  WeatherController& main = open();
  window->showWindow();
  settle(0.2);
  QWidget* view = main.view();
  EXPECT_THAT(unnamedControls(view), IsEmpty());
  EXPECT_THAT(tabOrder(view, {"btnThemeBack", "btnDetails", "btnThemeNext", "btnOptions"}),
              ElementsAre("btnThemeBack", "btnDetails", "btnThemeNext", "btnOptions"));

  main.showWeatherDetails(nullptr);
  settle(0.1);
  ASSERT_EQ(main.presentedViewControllers().size(), 1u);
  QWidget* details = main.presentedViewControllers()[0]->view();
  EXPECT_THAT(unnamedControls(details), IsEmpty());
  auto* bar = details->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->count(), 3);
  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
  EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), "Now");
  EXPECT_EQ(tabs->child(2)->text(QAccessible::Name), "Daily");
}

// As an assistive tool reads the whole tree, not only what Tab reaches: windows are frames named
// by their titles, no exposed control goes unnamed (the bar's hidden weather button is not
// exposed), and the temperature is one phrase, without its unit letter read apart.
TEST_F(AccessibilityTest, WindowsAreNamedFramesAndTheTemperatureReadsAsOnePhrase) {
  setHome("TST");
  storeReport("TST", testing::weatherRecord("21"));
  WeatherController& main = open();
  window->showWindow();
  main.reloavUverara();
  settle(2.5);
  QWidget* top = main.view()->window();
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(top);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), top->windowTitle());
  EXPECT_FALSE(top->windowTitle().isEmpty());
  const Exposed shown = exposedIn(top);
  EXPECT_THAT(shown.unnamedControls, IsEmpty());
  // In the order the eye reads them, the caption before its value.
  EXPECT_THAT(shown.labels,
              ElementsAre("21 degrees Celsius", "it's clear", "Testville", "Feels like", "19"));
  EXPECT_THAT(hiddenIn(top), IsEmpty());

  main.showWeatherDetails(nullptr);
  settle(0.1);
  ASSERT_EQ(main.presentedViewControllers().size(), 1u);
  QWidget* details = main.presentedViewControllers()[0]->view()->window();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(details)->role(), QAccessible::Window);
  EXPECT_THAT(exposedIn(details).unnamedControls, IsEmpty());
  // Neither the rows' unused fields nor the tabs that are not open.
  EXPECT_THAT(hiddenIn(details), IsEmpty());

  std::unique_ptr<ViewController> search(
      Storyboard::named("Main")->instantiateViewController("LocationGPS"));
  auto* done = search->view()->findChild<QPushButton*>("btnDone");
  ASSERT_NE(done, nullptr);
  // Done takes the selected place, it does not merely close.
  EXPECT_THAT(
      QAccessible::queryAccessibleInterface(done)->text(QAccessible::Description).toStdString(),
      HasSubstr("selected place"));
}

TEST_F(AccessibilityTest, StoryPagesAndTheSearchScreenNameEveryControl) {
  WeatherController& main = open();
  window->showWindow();
  main.reloavUverara();
  settle(0.1);
  ASSERT_EQ(main.presentedViewControllers().size(), 1u);
  ViewController* story = main.presentedViewControllers()[0];
  ASSERT_FALSE(story->childViewControllers().empty());
  // The page's form holds every button of every page; the pages only show and hide them.
  QWidget* page = story->childViewControllers().back()->view();
  ASSERT_NE(page->findChild<QPushButton*>("btnLaunch"), nullptr);
  EXPECT_THAT(unnamedControls(story->view()), IsEmpty());
  // The buttons of the other pages are not there to read.
  EXPECT_THAT(hiddenIn(story->view()->window()), IsEmpty());

  std::unique_ptr<ViewController> search(
      Storyboard::named("Main")->instantiateViewController("LocationGPS"));
  ASSERT_NE(search->view()->findChild<QLineEdit*>("txtSearch"), nullptr);
  EXPECT_THAT(unnamedControls(search->view()), IsEmpty());
}

// The rows' buttons are checked with the popover's other controls.
TEST_F(AccessibilityTest, PopoverRowsAreNamedByTheirPlaceAndDescribedByTheirWeather) {
  Array list;
  for (const char* code : {"OSL", "RIO"}) {
    Dictionary record = testing::weatherRecord("15", "Light Rain");
    record["LocationCode"] = Value(code);
    record["LocationDisplay"] = Value(std::string(code) == "OSL" ? "Oslo" : "Rio");
    storeReport(code, record);
    list.push_back(Value(
        Dictionary{{"LocationCode", Value(code)}, {"LocationDisplay", record["LocationDisplay"]}}));
    store.setString(weatherQueryKey(code), code);
  }
  store.setObject("UDLocations", Value(list));
  WeatherController& main = open();
  main.openStatusBarWindow();
  settle(0.2);
  WeatherControllerHBN* popover = screenServices->sharedListController;
  ASSERT_NE(popover, nullptr);
  EXPECT_THAT(unnamedControls(popover->view()), IsEmpty());
  auto* rows = dynamic_cast<WeatherControllerHBN*>(popover);
  ASSERT_NE(rows, nullptr);
  std::vector<std::string> names;
  for (int row = 0; row < 2; ++row) {
    QWidget* cell = rows->cellForRow(row);
    ASSERT_NE(cell, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(cell);
    names.push_back(a->text(QAccessible::Name).toStdString());
    EXPECT_EQ(a->text(QAccessible::Description), "15°C, light rain");
  }
  EXPECT_THAT(names, ElementsAre("Oslo", "Rio"));
  // The temperature is one phrase; the row's code and number it keeps for itself are not there.
  QWidget* top = popover->view()->window();
  const Exposed shown = exposedIn(top);
  EXPECT_THAT(shown.labels, Contains("15 degrees Celsius"));
  EXPECT_THAT(shown.labels, Not(Contains("C")));
  EXPECT_THAT(shown.labels, Not(Contains("15°")));
  EXPECT_THAT(hiddenIn(top), IsEmpty());
  // The field's clear button, shown once something is typed, has a name.
  popover->searchField->setText("Ber");
  EXPECT_THAT(exposedIn(top).unnamedControls, IsEmpty());
  bool clearNamed = false;
  for (QToolButton* b : popover->searchField->findChildren<QToolButton*>())
    clearNamed = clearNamed || (b->isVisible() && b->accessibleName() == "Clear");
  EXPECT_TRUE(clearNamed);
}

}  // namespace
}  // namespace wk
