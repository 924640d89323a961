// The shipped main window on a real X server: X11 fixes a window's visual when the window is
// made, so a clear window is translucent only when it was made so, while a compositing manager
// owns the selection _NET_WM_CM_S<screen> (here a second connection stands in for one).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <xcb/xcb.h>

#include "product_fixture.h"

#include "platform/render/scene_view_widget.h"
#include "platform/ui/window.h"

namespace wk {
namespace {

// An X client that owns the compositing manager's selection of its screen while it lives.
class StandInCompositor {
 public:
  StandInCompositor() {
    int screenNumber = 0;
    c_ = xcb_connect(nullptr, &screenNumber);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    const xcb_window_t owner = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, owner, it.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, std::uint16_t(name.size()), name.c_str()), nullptr);
    xcb_set_selection_owner(c_, owner, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // a round trip
  }
  // The selection goes with the connection; the next test on this display finds none.
  ~StandInCompositor() {
    xcb_disconnect(c_);
    QElapsedTimer clock;
    clock.start();
    while (compositingAvailable() && clock.elapsed() < 10000) {
    }
  }

 private:
  xcb_connection_t* c_;
};

// The depth of an X window as the server reports it.
int depthOf(WId id) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_drawable_t(id)), nullptr);
  const int depth = geometry ? geometry->depth : 0;
  std::free(geometry);
  xcb_disconnect(c);
  return depth;
}

// The tests below show the main window without and then with a compositor: on X11, on a display
// that has none of its own.
const char* whyNotWithAndWithoutACompositor() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return "X11 only";
  if (compositingAvailable()) return "this display already has a compositor";
  return nullptr;
}

// The pixels the X server holds for a window, alpha included where its depth has one.
QImage serverImageOf(WId id) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const auto window = xcb_drawable_t(id);
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  QImage image;
  if (geometry) {
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0u),
                            nullptr);
    // Z pixmaps of depth 24 and 32 are 32-bit words, 0xAARRGGBB in the client's byte order.
    if (reply)
      image = QImage(xcb_get_image_data(reply), geometry->width, geometry->height,
                     geometry->depth == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                  .copy();
    std::free(reply);
  }
  std::free(geometry);
  xcb_disconnect(c);
  return image;
}

TEST_F(ProductTest, TheMainWindowIsMadeTranslucentOnlyWhereACompositorDraws) {
  if (const char* why = whyNotWithAndWithoutACompositor()) GTEST_SKIP() << why;
  for (const bool compositor : {false, true}) {
    SCOPED_TRACE(compositor ? "with a compositor" : "without one");
    std::optional<StandInCompositor> standIn;
    if (compositor) standIn.emplace();
    ASSERT_EQ(compositingAvailable(), compositor);
    loadMain();
    scheduler.runPending();
    QCoreApplication::processEvents();
    QWidget* window = mainWindow->window()->widget();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(depthOf(window->winId()), compositor ? 32 : 24);
    mainWindow.reset();
  }
}

// The window's content is a rounded rectangle over the desktop: every corner, where the scene and
// the control bar paint, lets the desktop through; just inside, the window is opaque. Without a
// compositor the window stays a plain opaque rectangle (cutting there would paint corners black).
TEST_F(ProductTest, TheMainWindowsCornersAreRoundWhereItIsTranslucent) {
  if (const char* why = whyNotWithAndWithoutACompositor()) GTEST_SKIP() << why;
  for (const bool compositor : {false, true}) {
    SCOPED_TRACE(compositor ? "with a compositor" : "without one");
    std::optional<StandInCompositor> standIn;
    if (compositor) standIn.emplace();
    loadMain();
    QWidget* window = mainWindow->window()->widget();
    auto* scene = window->findChild<render::SceneViewWidget*>("sceneView");
    ASSERT_NE(scene, nullptr);
    bool drawn = false;
    QObject::connect(scene, &render::SceneViewWidget::frameSwapped, window,
                     [&drawn] { drawn = true; });
    scheduler.runPending();
    const int w = window->width(), h = window->height();
    const QPoint inside[] = {{8, 8}, {w - 9, 8}, {8, h - 9}, {w - 9, h - 9}};
    const QPoint corners[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    // The sky fades to 90% at its lower end (over the background's too, when painted in order).
    const auto opaque = [](QRgb p) { return qAlpha(p) >= 0.9 * 255 - 1; };
    // A frame of the scene drawn, and the flush after it at the server: the window shows it.
    QImage image;
    QElapsedTimer clock;
    clock.start();
    do {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      image = serverImageOf(window->winId());
    } while (clock.elapsed() < 20000 &&
             (!drawn || image.size() != window->size() ||
              std::ranges::any_of(inside, [&](QPoint p) { return !opaque(image.pixel(p)); })));
    ASSERT_TRUE(drawn);
    ASSERT_EQ(image.size(), window->size());
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(opaque(image.pixel(inside[i])));
      const QRgb corner = image.pixel(corners[i]);
      if (compositor) {
        EXPECT_EQ(qAlpha(corner), 0);
      } else {
        EXPECT_NE(corner & 0xffffff, 0u) << "a black corner on an opaque window";
      }
    }
    mainWindow.reset();
  }
}

}  // namespace
}  // namespace wk
