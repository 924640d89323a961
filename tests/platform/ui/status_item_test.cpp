#include "platform/ui/status_item.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "action_receiver.h"
#include "platform/core/bundle.h"
#include "platform/ui/dock_tile.h"
#include "test_support.h"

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

// The bounding box of a picture's drawn pixels.
QRect ink(const QImage& picture) {
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y).alpha() > 128) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(StatusItemTest, TheTrayPictureIsSquareWithTheTemperatureAsItsContent) {
  auto item = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  item->setImage(square(Qt::red));
  QImage plain = tray_backend::trayPicture(*item, Qt::green, 20);
  EXPECT_EQ(plain.size(), QSize(20, 20));
  EXPECT_EQ(plain.pixelColor(10, 10), QColor(Qt::red));
  item->setImageTemplate(true);
  EXPECT_EQ(tray_backend::trayPicture(*item, Qt::green, 20).pixelColor(10, 10), QColor(Qt::green));

  // Digits at least this share of the square's height at panel sizes, whatever the width.
  const std::pair<const char*, double> titles[] = {{"3°", 0.5}, {"-12°", 0.5}, {"104°", 0.4}};
  for (const auto& [title, height] : titles) {
    item->setTitle(title);
    for (int size : tray_backend::kTrayIconSizes) {
      SCOPED_TRACE(std::string(title) + " at " + std::to_string(size) + " px");
      const QImage picture = tray_backend::trayPicture(*item, Qt::green, size);
      ASSERT_EQ(picture.size(), QSize(size, size));
      // At panel sizes the text alone fills the square: a good share of it, and nothing of the
      // glyph (red would show through an untinted one; the tint makes it the text colour).
      if (size < 32) {
        item->setImageTemplate(false);
        const QImage textOnly = tray_backend::trayPicture(*item, Qt::green, size);
        item->setImageTemplate(true);
        bool red = false;
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x) red = red || textOnly.pixelColor(x, y).red() > 128;
        EXPECT_FALSE(red);
        const QRect box = ink(textOnly);
        EXPECT_GE(box.height(), size * height) << box.width() << " x " << box.height();
      }
      // The text is never cut at the edges: its ink stays inside the square's rim.
      bool rim = false;
      for (int i = 0; i < size; ++i)
        for (QPoint at : {QPoint(0, i), QPoint(size - 1, i)})
          rim = rim || picture.pixelColor(at).alpha() > 200;
      EXPECT_FALSE(rim);
    }
  }
}

TEST_F(StatusItemTest, TheTrayToolTipNamesTheProgramThePlaceAndTheTemperature) {
  const QString displayName = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName("Welkinary");
  auto item = StatusBar::system().statusItemWithLength(StatusBar::kVariableLength);
  item->setToolTip("welkinary");
  EXPECT_EQ(tray_backend::trayToolTip(*item), "Welkinary");
  item->setTitle("21°");
  item->setSubject("Oslo, Oslo, Norway");
  EXPECT_EQ(tray_backend::trayToolTip(*item), "Welkinary\nOslo, Oslo, Norway\n21°");
  QGuiApplication::setApplicationDisplayName(displayName);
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
  // A task bar's 16 pixels cannot hold the badge's text: the small picture has none.
  EXPECT_EQ(dock_backend::tilePicture(tile, 16).pixelColor(15, 1), QColor(Qt::blue));
  tile.display();
  EXPECT_EQ(tile.displayCount(), 1);
}

// The task bar's 16-pixel icon is the installed drawing made for that size, whatever the tile
// shows (a glyph on the tile, or the large application icon scaled down).
TEST(DockTile, TheSixteenPixelWindowIconIsTheInstalledDrawing) {
  const std::filesystem::path resources = testing::sourceDir() / "resources";
  ScopedMainBundle bundle(Bundle::load(resources));
  const QString name = QCoreApplication::applicationName();
  const QString desktopFile = QGuiApplication::desktopFileName();
  Application::adoptDesktopIdentity();
  const QImage installed =
      QImage(QString::fromStdString(
                 (resources / "icons/hicolor/16x16/apps/org.welkinary.Welkinary.png").string()))
          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(installed.size(), QSize(16, 16));
  DockTile tile;
  ImageCanvas canvas({10, 10});
  canvas.painter().fillRect(QRectF(0, 0, 10, 10), Qt::white);
  for (Size viewSize : {Size{128, 128}, Size{512, 512}}) {
    tile.setContentView(canvas.finish(), viewSize);
    tile.display();
    EXPECT_EQ(QGuiApplication::windowIcon()
                  .pixmap(QSize(16, 16), 1.0)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32),
              installed)
        << viewSize.width;
    // Larger sizes still show the tile.
    EXPECT_EQ(QGuiApplication::windowIcon()
                  .pixmap(QSize(32, 32), 1.0)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32),
              dock_backend::tilePicture(tile, 32).convertToFormat(QImage::Format_ARGB32));
  }
  QCoreApplication::setApplicationName(name);
  QGuiApplication::setDesktopFileName(desktopFile);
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
