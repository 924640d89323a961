/*
 * Checks three small widgets: a splitter whose two panes must touch, a view controller that
 * darkens its view and its window, and a button that is on after every click. Each test builds its
 * own objects and drives them with direct calls or QTest mouse events; there is no shared fixture.
 */
#include "widgets/controllers/small_controllers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "platform/ui/window.h"

namespace wk {
namespace {

TEST(SmallControllers, LiteDividerSplitterLeavesNoGap) {
  SplitViewLiteDivider split(Qt::Horizontal);
  auto* left = new QLabel("left");
  auto* right = new QLabel("right");
  split.addWidget(left);
  split.addWidget(right);
  split.resize(200, 50);
  split.show();
  split.setSizes({100, 100});
  EXPECT_EQ(split.dividerThickness(), 0.0);
  EXPECT_EQ(split.dividerColor().alpha, 0);
  // QRect::right() is left + width - 1, so panes that touch satisfy right + 1 == left: with two
  // 100 pixel panes, 99 + 1 == 100.
  EXPECT_EQ(left->geometry().right() + 1, right->geometry().left());
  EXPECT_EQ(left->width() + right->width(), 200);
}

TEST(SmallControllers, DarkControllerDarkensViewNowAndWindowOnceItHasOne) {
  DarkVC controller;
  controller.setView(new QWidget);
  controller.viewWillAppear();  // not in a window yet
  EXPECT_EQ(viewAppearanceName(controller.view()), kVibrantDarkAppearance);
  EXPECT_LT(controller.view()->palette().color(QPalette::Window).lightness(), 60);

  Window window;
  // Putting the view in a window does not darken the window by itself, so viewWillAppear has to
  // run again once there is a window to act on.
  window.setContentView(controller.view());
  ASSERT_EQ(controller.window(), &window);
  EXPECT_EQ(window.appearanceName(), "");
  controller.viewWillAppear();
  EXPECT_EQ(window.appearanceName(), kVibrantDarkAppearance);
}

TEST(SmallControllers, NavigationButtonIsOnAfterEveryClick) {
  NavigationButton button;
  button.setCheckable(true);
  button.resize(80, 24);
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_TRUE(button.isChecked());  // off before
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_TRUE(button.isChecked());  // a toggle would have turned it off
  // Pressed on the button, released outside it.
  button.setChecked(false);
  QTest::mousePress(&button, Qt::LeftButton);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_TRUE(button.isChecked());
}

}  // namespace
}  // namespace wk
