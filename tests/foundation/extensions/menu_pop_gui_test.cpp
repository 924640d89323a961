/*
 * Pops up a menu at the mouse and checks from within its event loop that the first item lies under
 * the pointer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include "foundation/extensions/menu_members.h"

namespace wk {
namespace {

TEST(MenuPop, FirstItemUnderTheMouseUntilClosed) {
  Menu menu("Units");
  menu.addItemWithTitle("Celsius", "chooseUnit:");
  menu.addItemWithTitle("Fahrenheit", "chooseUnit:");
  QCursor::setPos(300, 200);
  const QPoint mouse = QCursor::pos();
  bool shown = false;
  // Queued before pop, which blocks until the menu closes; the callback can only run while the
  // menu is open.
  QTimer::singleShot(0, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    shown = true;
    QRect first = popup->actionGeometry(popup->actions().front());
    EXPECT_TRUE(first.contains(popup->mapFromGlobal(mouse)))
        << "menu at " << popup->x() << ", " << popup->y();
    // Without this, pop would not return.
    popup->close();
  });
  pop(menu);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace wk
