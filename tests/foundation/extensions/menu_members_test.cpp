/*
 * Checks that selecting a menu item by index, tag or reference turns that item on and the rest
 * off. The selections run one after another on a single menu, so each starts from the states the
 * last one left.
 */
#include "foundation/extensions/menu_members.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

std::unique_ptr<Menu> unitsMenu() {
  auto menu = std::make_unique<Menu>("Units");
  for (auto [title, tag] :
       {std::pair{"Celsius", 10}, std::pair{"Fahrenheit", 20}, std::pair{"Kelvin", 30}}) {
    menu->addItemWithTitle(title, "chooseUnit:")->setTag(tag);
  }
  return menu;
}

std::vector<ControlState> states(const Menu& menu) {
  std::vector<ControlState> out;
  for (const MenuItem* item : menu.items()) out.push_back(item->state());
  return out;
}

TEST(MenuMembers, AutoSelectedLeavesOneItemOn) {
  using S = std::vector<ControlState>;
  constexpr auto On = ControlState::On, Off = ControlState::Off;
  auto menu = unitsMenu();
  // A mixed state must be cleared too, not just an item that was on.
  menu->itemAtIndex(0)->setState(ControlState::Mixed);

  autoSelected(*menu, 2);
  EXPECT_EQ(states(*menu), (S{Off, Off, On}));
  autoSelectedTag(*menu, 20);
  EXPECT_EQ(states(*menu), (S{Off, On, Off}));
  EXPECT_EQ(autoSelected(*menu, *menu->itemAtIndex(0)), 0);
  EXPECT_EQ(states(*menu), (S{On, Off, Off}));

  // Nothing to select: every item ends up off.
  autoSelectedTag(*menu, 99);
  EXPECT_EQ(states(*menu), (S{Off, Off, Off}));
  autoSelected(*menu, 1);
  // Index 3 is one past the end. Item 1 is switched on first so that the clearing shows.
  autoSelected(*menu, 3);
  EXPECT_EQ(states(*menu), (S{Off, Off, Off}));
  autoSelected(*menu, 1);
  // An item from outside the menu gives -1 and still clears the selection.
  MenuItem stranger("Elsewhere");
  EXPECT_EQ(autoSelected(*menu, stranger), -1);
  EXPECT_EQ(states(*menu), (S{Off, Off, Off}));
}

}  // namespace
}  // namespace wk
