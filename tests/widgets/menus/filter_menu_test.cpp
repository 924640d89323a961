/*
 * Drives a menu that filters its items while the user types. The open QMenu offers key presses to
 * the filter row, which either takes them into its query or leaves them to the menu. A query typed
 * through the menu reaches the items when the scheduler next runs, so the tests run the clock
 * after such keys, while typing in the focused field filters at once. Filtering hides items and
 * blanks key equivalents; emptying the query or closing the menu brings both back.
 */
#include "widgets/menus/filter_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <memory>

#include "platform/core/console.h"
#include "platform/core/scheduler.h"
#include "widgets/controllers/small_controllers.h"

namespace wk {
namespace {

// An open filter menu: "Apple" (a), "Banana" (b), a separator, "Cabbage" disabled (c),
// "Grape" (g).
struct FilterMenuFixture : ::testing::Test {
  // Members are destroyed in reverse order, so the QMenu goes before the menu it was built from,
  // and both go before the scheduler they run on.
  ManualScheduler clock;
  ScopedScheduler scoped{clock};
  LumMenuWithFilter menu{"Fruit"};
  std::unique_ptr<QMenu> qmenu;
  // Borrowed from the menu; nothing in the tests deletes them.
  MenuItem *apple, *banana, *separator, *cabbage, *grape;

  void SetUp() override {
    apple = menu.addItemWithTitle("Apple", "pick:", "a");
    banana = menu.addItemWithTitle("Banana", "pick:", "b");
    separator = menu.addItem(MenuItem::separatorItem());
    cabbage = menu.addItemWithTitle("Cabbage", "pick:", "c");
    cabbage->setEnabled(false);
    grape = menu.addItemWithTitle("Grape", "pick:", "g");
    qmenu.reset(menu.toFilterQMenu());
    qmenu->popup({0, 0});
    // Interception begins with the popup. A fatal failure in SetUp skips the test body, which
    // would otherwise type into a menu that does not listen.
    ASSERT_TRUE(menu.filterItemView()->isIntercepting());
  }

  // Sends the key to the QMenu, not to the field, and then runs the pending work, so the list is
  // already filtered when this returns.
  void type(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(qmenu.get(), key, mods);
    clock.runPending();
  }
  // Item 0 is not one of the five added in SetUp and is skipped, so the flags stand for Apple,
  // Banana, the separator, Cabbage and Grape in that order. keys() does include item 0, which is
  // why its lists have six entries.
  std::vector<bool> hidden() const {
    std::vector<bool> out;
    for (std::size_t i = 1; i < menu.numberOfItems(); ++i)
      out.push_back(menu.itemAtIndex(i)->isHidden());
    return out;
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const MenuItem* item : menu.items()) out.push_back(item->keyEquivalent());
    return out;
  }
  // The QMenu has one action more than the menu has items, placed ahead of them: Apple is item 1
  // but action 2. The item must belong to the menu, since the index is dereferenced unchecked.
  QAction* row(const MenuItem* item) const {
    return qmenu->actions().at(qsizetype(*menu.indexOfItem(item)) + 1);
  }
};

TEST_F(FilterMenuFixture, TheSearchRowShowsDark) {
  LumFilterMenuItem* row = menu.filterItemView();
  EXPECT_EQ(viewAppearanceName(row), kVibrantDarkAppearance);
  const QImage shown = row->grab().toImage();
  EXPECT_LT(QColor(shown.pixel(2, 2)).lightness(), 60);
  EXPECT_GT(row->queryField()->palette().color(QPalette::Text).lightness(), 200);
}

TEST_F(FilterMenuFixture, TypingFiltersAndBlanksShortcutsThenBackspaceRestores) {
  const std::vector<std::string> original{"", "a", "b", "", "c", "g"};
  EXPECT_EQ(qmenu->actions().front()->text(), "");  // the field row
  type(Qt::Key_A);
  EXPECT_EQ(menu.filterItemView()->query(), "a");
  // Every title but the separator and the disabled one holds an "a".
  EXPECT_EQ(hidden(), (std::vector<bool>{false, false, true, true, false}));
  // Hidden items lose their equivalents too, so while a query stands no typed letter can match a
  // shortcut.
  EXPECT_EQ(keys(), std::vector<std::string>(6, ""));
  EXPECT_TRUE(row(apple)->shortcut().isEmpty());
  EXPECT_FALSE(row(separator)->isVisible());

  QTest::keyClick(qmenu.get(), 'N', Qt::ShiftModifier);  // upper case still matches "Banana"
  clock.runPending();
  EXPECT_EQ(menu.filterItemView()->query(), "aN");
  // Grape drops out now: it holds an "a" but no "an". With Banana the only item left, the
  // highlight goes to it.
  EXPECT_EQ(hidden(), (std::vector<bool>{true, false, true, true, true}));
  EXPECT_EQ(menu.highlightedItem(), banana);

  type(Qt::Key_Backspace);
  EXPECT_EQ(menu.filterItemView()->query(), "a");
  type(Qt::Key_Backspace);
  EXPECT_EQ(hidden(), std::vector<bool>(5, false));
  EXPECT_EQ(keys(), original);
  EXPECT_EQ(row(apple)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_FALSE(menu.keyEquivalentsHidden());

  // Backspace on an empty query is swallowed and changes nothing.
  QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
  EXPECT_TRUE(menu.filterItemView()->processInterceptedEvent(backspace));
  EXPECT_EQ(menu.filterItemView()->query(), "");
}

TEST_F(FilterMenuFixture, PassThroughKeysAndModifiersReachTheMenu) {
  // A false return leaves the event to the menu. The first three rows carry a printable letter and
  // pass because of their modifier alone, while keys such as Return and Space pass although they
  // have a text.
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
  } cases[] = {
      {Qt::Key_A, Qt::ControlModifier, "a"},
      {Qt::Key_A, Qt::AltModifier, "a"},
      {Qt::Key_A, Qt::MetaModifier, "a"},
      {Qt::Key_Up, {}, ""},
      {Qt::Key_Down, {}, ""},
      {Qt::Key_Return, {}, "\r"},
      {Qt::Key_Escape, {}, "\x1b"},
      {Qt::Key_Tab, {}, "\t"},
      {Qt::Key_Space, {}, " "},
      {Qt::Key_F5, {}, ""},
      {Qt::Key_Home, {}, ""},
      {Qt::Key_Delete, {}, ""},
      {Qt::Key_Shift, Qt::ShiftModifier, ""},  // no characters
      {Qt::Key_unknown, {}, "ab"},             // more than one
  };
  for (const auto& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.key, c.mods, c.text);
    EXPECT_FALSE(menu.filterItemView()->processInterceptedEvent(event)) << c.key;
  }
  EXPECT_EQ(menu.filterItemView()->query(), "");
  EXPECT_FALSE(menu.keyEquivalentsHidden());
  // Ctrl+A through the open menu leaves the query empty too.
  type(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(menu.filterItemView()->query(), "");
}

TEST_F(FilterMenuFixture, HighlightMovesOnlyWhenItsItemIsHidden) {
  // Highlighting through the menu must also set the active action of the QMenu, and the two are
  // expected to stay in step through every filter change below.
  menu.higlightCustomItem(grape);
  EXPECT_EQ(qmenu->activeAction(), row(grape));
  type(Qt::Key_R);  // "Grape" stays
  EXPECT_EQ(menu.highlightedItem(), grape);
  type(Qt::Key_A);  // "ra": "Grape" stays
  EXPECT_EQ(menu.highlightedItem(), grape);
  type(Qt::Key_Backspace);
  type(Qt::Key_Backspace);
  // Cabbage holds a "b" as well, but disabled items are filtered out, so Banana is the only
  // candidate once Grape is hidden.
  type(Qt::Key_B);  // only "Banana" and the hidden-away rest
  EXPECT_EQ(menu.highlightedItem(), banana);
  EXPECT_EQ(qmenu->activeAction(), row(banana));
  type(Qt::Key_Z);  // nothing matches "bz"
  EXPECT_EQ(menu.highlightedItem(), nullptr);
  EXPECT_EQ(qmenu->activeAction(), nullptr);
}

TEST_F(FilterMenuFixture, ClosingRestoresVisibilityAndShortcuts) {
  type(Qt::Key_G);
  EXPECT_EQ(hidden(), (std::vector<bool>{true, true, true, true, false}));
  // Closing clears the query and restores the items before hide() returns, with no turn of the
  // clock. The clock is run further down to show that no leftover work filters the list again.
  qmenu->hide();
  EXPECT_FALSE(menu.filterItemView()->isIntercepting());
  EXPECT_EQ(menu.filterItemView()->query(), "");
  EXPECT_EQ(hidden(), std::vector<bool>(5, false));
  EXPECT_EQ(row(grape)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
  EXPECT_TRUE(row(banana)->isVisible());
  clock.runPending();
  EXPECT_EQ(hidden(), std::vector<bool>(5, false));
}

TEST_F(FilterMenuFixture, ItemsAddedAfterRecordingKeepTheBlank) {
  type(Qt::Key_P);
  MenuItem* late = menu.addItemWithTitle("Pear", "pick:", "p");
  type(Qt::Key_E);  // "pe": key equivalents are already blank, the new one is not touched
  EXPECT_EQ(late->keyEquivalent(), "p");
  // Blanked by hand so that a restore reaching this item would show. Nothing was recorded for it
  // when the first key blanked the others, so it stays empty while Apple gets its "a" back.
  late->setKeyEquivalent({});
  type(Qt::Key_Backspace);
  type(Qt::Key_Backspace);
  EXPECT_EQ(late->keyEquivalent(), "");
  EXPECT_EQ(apple->keyEquivalent(), "a");
  // The field row survives the rebuild of the menu's rows.
  EXPECT_EQ(qmenu->actions().front()->text(), "");
}

TEST_F(FilterMenuFixture, TheFocusedFieldTypesForItselfAndTabHandsBack) {
  QLineEdit* field = menu.filterItemView()->queryField();
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  // With the focus in the field the letter is left to the field itself; taking it here as well
  // would enter it twice.
  EXPECT_FALSE(menu.filterItemView()->processInterceptedEvent(letter));
  QTest::keyClicks(field, "ap");
  // The list follows the field at once, without waiting for the scheduler.
  EXPECT_EQ(hidden(), (std::vector<bool>{false, true, true, true, false}));
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_FALSE(field->hasFocus());
  EXPECT_EQ(field->text(), "ap");
  // Tab gave the focus back but kept the text, so the letter is intercepted again and appended:
  // "ap" becomes "apa".
  EXPECT_TRUE(menu.filterItemView()->processInterceptedEvent(letter));
  clock.runPending();
  EXPECT_EQ(menu.filter(), "apa");
}

TEST(FilterMenu, OutsideAMenuWindowItWarnsAndDoesNotIntercept) {
  // Set up before the menu, so that a warning from any later step is caught.
  ScopedConsoleCapture console;
  LumMenuWithFilter menu("Alone");
  menu.filterItemView()->show();
  EXPECT_FALSE(menu.filterItemView()->isIntercepting());
  EXPECT_EQ(console.lines(),
            (std::vector<std::string>{"Sorry, but LumMenuWithFilter was designed to work with "
                                      "NSCarbonMenuWindow."}));
  EXPECT_EQ(menu.filterItemView()->title(), "Alone");
}

}  // namespace
}  // namespace wk
