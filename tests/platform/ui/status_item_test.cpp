#include "platform/ui/status_item.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "action_receiver.h"
#include "platform/ui/dock_tile.h"

namespace wk {
namespace {

class StatusItemTest : public ::testing::Test {
 protected:
  StatusItemTest() { StatusBar::system().setBackendEnabled(false); }
  ~StatusItemTest() override { StatusBar::system().setActionRouter(nullptr); }
  static Image square(QColor colour) {
    ImageCanvas canvas({10, 10});
    canvas.painter().fillRect(QRectF(0, 0, 10, 10), colour);
    return canvas.finish();
  }
};

TEST_F(StatusItemTest, EachCallMakesANewItemAndTheTrayShowsTheNewest) {
  auto first = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  auto second = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  EXPECT_NE(first, second);
  EXPECT_EQ(StatusBar::system().shownItem(), second.get());
  // Letting the newest go shows the one before; removing leaves the object but not the tray.
  second.reset();
  EXPECT_EQ(StatusBar::system().shownItem(), first.get());
  StatusBar::system().removeStatusItem(first.get());
  EXPECT_FALSE(first->isInStatusBar());
  EXPECT_EQ(StatusBar::system().shownItem(), nullptr);
  StatusBar::system().removeStatusItem(first.get());  // twice is harmless
  first.reset();
  EXPECT_TRUE(StatusBar::system().items().empty());
}

TEST_F(StatusItemTest, AClickGoesToTheTargetOrElseToTheRouterAndIsRemembered) {
  testing::ActionReceiver receiver;
  auto item = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  std::vector<std::string> routed;
  StatusBar::system().setActionRouter([&](StatusItem&, const std::string& action) {
    routed.push_back(action);
    return true;
  });
  item->performClick({5, 6});  // no action: nothing is sent
  EXPECT_TRUE(routed.empty());
  EXPECT_EQ(item->lastClickPosition(), QPoint(5, 6));

  item->setAction("openStatusBarWindow");
  item->performClick({300, 2});
  EXPECT_EQ(routed, std::vector<std::string>{"openStatusBarWindow"});
  EXPECT_EQ(item->lastClickPosition(), QPoint(300, 2));

  item->setTarget(&receiver);
  item->setAction("quit");
  item->performClick({0, 0});
  ASSERT_EQ(receiver.calls().size(), 1u);
  EXPECT_EQ(receiver.calls()[0].action, "quit");
  EXPECT_EQ(routed.size(), 1u);
}

TEST_F(StatusItemTest, TheTrayPictureTintsTemplatesAndDrawsTheTitleBeside) {
  auto item = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  item->setImage(square(Qt::red));
  QImage plain = tray_backend::trayPicture(*item, Qt::green, 20);
  EXPECT_EQ(plain.size(), QSize(20, 20));
  EXPECT_EQ(plain.pixelColor(10, 10), QColor(Qt::red));
  item->setImageTemplate(true);
  EXPECT_EQ(tray_backend::trayPicture(*item, Qt::green, 20).pixelColor(10, 10), QColor(Qt::green));
  item->setTitle("21°");
  const QImage titled = tray_backend::trayPicture(*item, Qt::green, 20);
  EXPECT_GT(titled.width(), 20);
  item->setImage(std::nullopt);
  EXPECT_LT(tray_backend::trayPicture(*item, Qt::green, 20).width(), titled.width());
}

TEST_F(StatusItemTest, TheTrayToolTipCarriesTheTitleOnALineOfItsOwn) {
  auto item = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  EXPECT_EQ(tray_backend::trayToolTip(*item), "");
  item->setTitle("21°");
  EXPECT_EQ(tray_backend::trayToolTip(*item), "21°");
  item->setToolTip("welkinary");
  EXPECT_EQ(tray_backend::trayToolTip(*item), "welkinary\n21°");
  item->setTitle("");
  EXPECT_EQ(tray_backend::trayToolTip(*item), "welkinary");
}

TEST(DockTile, TheTilePictureShowsTheContentWithTheBadgeOnTop) {
  DockTile tile;
  tile.setBackendEnabled(false);
  ImageCanvas canvas({10, 10});
  canvas.painter().fillRect(QRectF(0, 0, 10, 10), Qt::blue);
  tile.setContentView(canvas.finish(), {512, 512});
  QImage picture = dock_backend::tilePicture(tile, 100);
  EXPECT_EQ(picture.pixelColor(95, 5), QColor(Qt::blue));
  tile.setBadgeLabel("21°");
  picture = dock_backend::tilePicture(tile, 100);
  EXPECT_GT(picture.pixelColor(95, 15).red(), 200);  // the badge
  EXPECT_EQ(picture.pixelColor(10, 90), QColor(Qt::blue));
  tile.display();
  EXPECT_EQ(tile.displayCount(), 1);
}

TEST(DockTile, AccessoryAndProhibitedWindowsLeaveTheTaskbar) {
  Window window;
  std::vector<Window*> windows{&window};
  struct Case {
    ActivationPolicy policy;
    bool tool, noFocus;
  } cases[] = {{ActivationPolicy::Accessory, true, false},
               {ActivationPolicy::Prohibited, true, true},
               {ActivationPolicy::Regular, false, false}};
  for (const Case& c : cases) {
    dock_backend::applyActivationPolicy(c.policy, windows);
    const Qt::WindowFlags flags = window.widget()->windowFlags();
    EXPECT_EQ(flags.testFlag(Qt::Tool), c.tool);
    EXPECT_EQ(flags.testFlag(Qt::WindowDoesNotAcceptFocus), c.noFocus);
  }
}

}  // namespace
}  // namespace wk
