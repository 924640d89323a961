/*
 * Exercises a menu model and the Qt menu built from it. The model side covers lookup, insertion,
 * removal, key equivalents and sending an item's action to its target or, without one, along the
 * responder chain. The Qt side checks that a QMenu made by toQMenu() keeps following later changes
 * to the model, and that triggering one of its actions comes back through the model to the target.
 * ActionReceiver records each call with its sender, which is how the tests see what was
 * dispatched.
 */
#include "platform/ui/menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include "action_receiver.h"
#include "platform/ui/actions.h"

namespace wk {
namespace {

using testing::ActionReceiver;

// Options menu: Refresh (tag 1), a separator, Celsius (tag 2), Fahrenheit (tag 3), Quit.
std::unique_ptr<Menu> optionsMenu(ActionReceiver* target) {
  // The tests address items by position: Refresh is 0, the separator 1, Celsius 2, Fahrenheit 3
  // and Quit 4. A change to the order here breaks those indexes.
  auto menu = std::make_unique<Menu>("Options");
  MenuItem* refresh = menu->addItemWithTitle("Refresh", "showHelp:", "r");
  refresh->setTag(1);
  refresh->setTarget(target);
  menu->addItem(MenuItem::separatorItem());
  for (auto [title, tag] : {std::pair{"Celsius", 2}, std::pair{"Fahrenheit", 3}}) {
    MenuItem* unit = menu->addItemWithTitle(title, "onDelete:");
    unit->setTag(tag);
    unit->setTarget(target);
  }
  menu->addItemWithTitle("Quit", "quit", "q")->setTarget(target);
  return menu;
}

QStringList texts(const QMenu* qmenu) {
  QStringList out;
  for (const QAction* a : qmenu->actions()) out << (a->isSeparator() ? "-" : a->text());
  return out;
}

TEST(Menu, FindsItemsByTagTitleAndPosition) {
  ActionReceiver target;
  auto menu = optionsMenu(&target);
  ASSERT_EQ(menu->numberOfItems(), 5u);
  EXPECT_EQ(menu->itemWithTag(3)->title(), "Fahrenheit");
  EXPECT_EQ(menu->itemWithTag(99), nullptr);
  EXPECT_EQ(menu->itemWithTitle("Quit"), menu->itemAtIndex(4));
  EXPECT_EQ(menu->indexOfItem(menu->itemWithTag(2)), 2u);
  // A missing item gives nullopt rather than a number, since 0 is a valid position.
  EXPECT_EQ(menu->indexOfItem(nullptr), std::nullopt);
  EXPECT_EQ(menu->itemAtIndex(5), nullptr);
  EXPECT_TRUE(menu->itemAtIndex(1)->isSeparatorItem());
  EXPECT_EQ(menu->itemAtIndex(0)->menu(), menu.get());

  MenuItem* first = menu->insertItem(std::make_unique<MenuItem>("About"), 0);
  // An index past the end appends. "About" has already made six items, so "Help" lands at index 6.
  MenuItem* last = menu->insertItem(std::make_unique<MenuItem>("Help"), 99);
  EXPECT_EQ(menu->itemAtIndex(0), first);
  EXPECT_EQ(menu->itemAtIndex(6), last);
  menu->removeItem(first);
  // An index out of range is ignored: of seven items only "About" has gone, which leaves the six
  // counted below.
  menu->removeItemAtIndex(42);
  EXPECT_EQ(menu->itemAtIndex(0)->title(), "Refresh");
  EXPECT_EQ(menu->numberOfItems(), 6u);
}

TEST(MenuItem, TagAndIdentifierAreThePropertiesSendersShare) {
  MenuItem item("Twitter", "actLinks:");
  item.setProperty("tag", QVariant(7));  // as a form sets them
  item.setProperty("identifier", QVariant(QStringLiteral("LinkTwitter")));
  EXPECT_EQ(item.tag(), 7);
  EXPECT_EQ(item.identifier(), "LinkTwitter");
  item.setTag(8);
  // Reads the value back through the generic sender function, which shows that setTag() and the
  // property set by name share one store.
  EXPECT_EQ(tagOf(&item), 8);
  EXPECT_EQ(identifierOf(&item), "LinkTwitter");

  item.setRepresentedObject(Dictionary{{"LocationCode", "NO-OSL"}});
  EXPECT_EQ(item.representedObject()["LocationCode"], Value("NO-OSL"));
}

TEST(Menu, PerformingAnItemSendsItsActionWithTheItemAsSender) {
  ActionReceiver target;
  auto menu = optionsMenu(&target);
  EXPECT_TRUE(menu->performActionForItemAtIndex(3));
  EXPECT_TRUE(menu->performActionForItemAtIndex(4));
  ASSERT_EQ(target.calls().size(), 2u);
  EXPECT_EQ(target.calls()[0].action, "onDelete:");
  EXPECT_EQ(target.calls()[0].sender, menu->itemAtIndex(3));
  EXPECT_EQ(tagOf(target.calls()[0].sender), 3);
  EXPECT_EQ(target.calls()[1].action, "quit");

  menu->itemAtIndex(0)->setEnabled(false);
  EXPECT_FALSE(menu->performActionForItemAtIndex(0));  // disabled
  EXPECT_FALSE(menu->performActionForItemAtIndex(1));  // separator
  EXPECT_FALSE(menu->performActionForItemAtIndex(9));
  // The three refused calls reached nobody, so the count is still two from the successful ones
  // above.
  EXPECT_EQ(target.calls().size(), 2u);
}

TEST(Menu, ItemsWithoutTargetUseTheChainButAVanishedTargetDoesNot) {
  ActionReceiver chained("chain");
  setResponderChain([&] { return std::vector<QObject*>{&chained}; });
  // Empties the chain even when an assertion leaves the test early. It is declared after
  // `chained`, so it is destroyed first and the chain never holds a reference to a dead receiver.
  struct Uninstall {
    ~Uninstall() { setResponderChain({}); }
  } uninstall;
  Menu menu;
  menu.addItemWithTitle("Help", "showHelp:");
  EXPECT_TRUE(menu.performActionForItemAtIndex(0));
  ASSERT_EQ(chained.calls().size(), 1u);

  {
    // The target dies at the end of this block. The item must remember that it once had one:
    // falling back to the chain would send the action to a receiver nobody chose.
    ActionReceiver shortLived;
    menu.itemAtIndex(0)->setTarget(&shortLived);
  }
  EXPECT_FALSE(menu.performActionForItemAtIndex(0));
  EXPECT_EQ(chained.calls().size(), 1u);
}

TEST(MenuItem, KeyEquivalentsBecomeShortcuts) {
  struct Case {
    const char* key;
    unsigned mask;
    QKeySequence expected;
  };
  // Command maps to Ctrl, Option to Alt and Control to Meta. An upper-case letter adds Shift by
  // itself, so "Q" with Command alone becomes Ctrl+Shift+Q, while an empty key gives no shortcut
  // whatever the mask says.
  const Case cases[] = {
      {"q", KeyModifier::Command, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"Q", KeyModifier::Command, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q)},
      {",", KeyModifier::Command | KeyModifier::Option,
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Comma)},
      {"1", 0, QKeySequence(Qt::Key_1)},
      {"\r", KeyModifier::Control, QKeySequence(Qt::META | Qt::Key_Return)},
      {"", KeyModifier::Command, QKeySequence()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    MenuItem item("x", "quit", c.key);
    item.setKeyEquivalentModifierMask(c.mask);
    EXPECT_EQ(item.keySequence(), c.expected);
  }
}

TEST(QtMenu, ShowsTheModelAndFollowsItsChanges) {
  ActionReceiver target;
  auto menu = optionsMenu(&target);
  menu->itemWithTag(2)->setState(ControlState::On);
  menu->itemWithTitle("Refresh")->setHidden(true);
  // The caller owns the returned QMenu. Declared after the model, it is also destroyed before it.
  std::unique_ptr<QMenu> qmenu(menu->toQMenu());

  EXPECT_EQ(texts(qmenu.get()), (QStringList{"Refresh", "-", "Celsius", "Fahrenheit", "Quit"}));
  // A copy of the action pointers. State and title changes keep these actions in use, but after
  // items are added or removed the test asks the menu for its list again.
  QList<QAction*> actions = qmenu->actions();
  EXPECT_FALSE(actions[0]->isVisible());
  EXPECT_TRUE(actions[2]->isChecked());
  EXPECT_FALSE(actions[3]->isChecked());
  EXPECT_EQ(actions[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

  // Switching the unit the way the options menu does: all off, then the chosen one on.
  for (MenuItem* item : menu->items()) item->setState(ControlState::Off);
  menu->itemWithTag(3)->setState(ControlState::On);
  menu->itemWithTag(3)->setTitle("Fahrenheit (°F)");
  EXPECT_FALSE(actions[2]->isChecked());
  EXPECT_TRUE(actions[3]->isChecked());
  EXPECT_EQ(actions[3]->text(), "Fahrenheit (°F)");

  menu->removeItemAtIndex(0);
  auto sub = std::make_unique<Menu>("Links");
  sub->addItemWithTitle("Twitter", "showHelp:")->setTarget(&target);
  MenuItem* links = menu->addItemWithTitle("Links", "");
  links->setSubmenu(std::move(sub));
  // The same QMenu shows the removal and the addition without another toQMenu() call.
  EXPECT_EQ(texts(qmenu.get()), (QStringList{"-", "Celsius", "Fahrenheit (°F)", "Quit", "Links"}));
  QMenu* subQMenu = qmenu->actions().back()->menu();
  ASSERT_NE(subQMenu, nullptr);
  EXPECT_EQ(texts(subQMenu), QStringList{"Twitter"});
  // Changes made inside a submenu have to reach its own QMenu as well, not just the top level.
  links->submenu()->itemAtIndex(0)->setTitle("X");
  EXPECT_EQ(texts(subQMenu), QStringList{"X"});
}

TEST(QtMenu, TriggeringAnActionDispatchesAndKeepsTheModelsState) {
  ActionReceiver target;
  auto menu = optionsMenu(&target);
  std::unique_ptr<QMenu> qmenu(menu->toQMenu());
  QAction* celsius = qmenu->actions()[2];
  // Qt toggles a checkable action before it reports the trigger, so the model's state has to be
  // put back afterwards.
  celsius->trigger();
  ASSERT_EQ(target.calls().size(), 1u);
  EXPECT_EQ(target.calls()[0].sender, menu->itemWithTag(2));
  // The target did not change the state, so no check mark appears.
  EXPECT_FALSE(celsius->isChecked());

  // An action that removes its own item rebuilds the menu inside the trigger without harm.
  target.onCall = [&](QObject* sender) { menu->removeItem(qobject_cast<MenuItem*>(sender)); };
  // Index 3 is Fahrenheit. Its item is deleted while its own action is still being handled, so the
  // dispatch must not touch the item or action once the target returns.
  qmenu->actions()[3]->trigger();
  EXPECT_EQ(target.calls().size(), 2u);
  EXPECT_EQ(menu->itemWithTag(3), nullptr);
  EXPECT_EQ(texts(qmenu.get()), (QStringList{"Refresh", "-", "Celsius", "Quit"}));
}

TEST(QtMenu, PopUpReturnsOnceTheChosenItemHasBeenSent) {
  ActionReceiver target;
  auto menu = optionsMenu(&target);
  menu->removeItemAtIndex(0);
  menu->removeItemAtIndex(0);  // Celsius first now
  // Queued before popUp() because that call blocks until the menu closes. The timer then fires
  // inside the menu's own event loop, when the popup is already on screen and can take keys.
  QTimer::singleShot(0, [] {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Down);  // onto the first item
    QTest::keyClick(popup, Qt::Key_Return);
  });
  menu->popUp(QPoint(100, 100));
  ASSERT_EQ(target.calls().size(), 1u);
  // Tag 2 shows that the key presses chose Celsius. The call is already recorded when popUp()
  // returns, so no further waiting is needed.
  EXPECT_EQ(tagOf(target.calls()[0].sender), 2);
}

}  // namespace
}  // namespace wk
