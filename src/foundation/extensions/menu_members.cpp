/*
 * Marks a menu item by switching all items off and then at most one on. The selecting functions
 * differ only in their lookup; one that finds nothing passes null.
 */
#include "foundation/extensions/menu_members.h"

#include <QCursor>

namespace wk {

namespace {

void selectOnly(Menu& menu, MenuItem* selected) {
  for (MenuItem* item : menu.items()) item->setState(ControlState::Off);
  if (selected) selected->setState(ControlState::On);
}

}  // namespace

void pop(Menu& menu) {
  menu.popUp(QCursor::pos());
}

void autoSelected(Menu& menu, std::size_t at) {
  selectOnly(menu, menu.itemAtIndex(at));
}

void autoSelectedTag(Menu& menu, int tag) {
  selectOnly(menu, menu.itemWithTag(tag));
}

int autoSelected(Menu& menu, const MenuItem& item) {
  auto index = menu.indexOfItem(&item);
  if (!index) {
    selectOnly(menu, nullptr);
    return -1;
  }
  // Calls the index overload, so nothing recurses.
  autoSelected(menu, *index);
  return static_cast<int>(*index);
}

}  // namespace wk
