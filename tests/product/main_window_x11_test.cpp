// The shipped main window on a real X server, as a compositing manager comes and goes (here a
// second connection that owns the selection _NET_WM_CM_S<screen> stands in for one): X11 fixes a
// window's visual when the window is made, so the clear window is made with an alpha channel
// either way and follows the manager by how it paints: round corners the desktop shows through
// while one draws, square opaque ones (never black) while none does.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <xcb/xcb.h>

#include "product_fixture.h"

#include "platform/render/scene_view_widget.h"
#include "platform/ui/compositor.h"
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

// A pixel of the screen as the X server shows it (the root window's contents).
QRgb screenPixel(QPoint at) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_get_image_reply_t* reply =
      xcb_get_image_reply(c,
                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(at.x()),
                                        std::int16_t(at.y()), 1, 1, ~0u),
                          nullptr);
  QRgb pixel = 0;
  if (reply && xcb_get_image_data_length(reply) >= 4)
    pixel = *reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
  std::free(reply);
  xcb_disconnect(c);
  return pixel | 0xff000000u;
}

class CompositorTest : public ProductTest {
 protected:
  // The sky fades to 90% at its lower end (over the background's too, when painted in order).
  static bool opaque(QRgb p) { return qAlpha(p) >= 0.9 * 255 - 1; }

  // Shows the main window and waits for a frame of its scene at the server.
  QWidget* showMain() {
    loadMain();
    QWidget* window = mainWindow->window()->widget();
    auto* scene = window->findChild<render::SceneViewWidget*>("sceneView");
    EXPECT_NE(scene, nullptr);
    bool drawn = scene == nullptr;
    if (scene)
      QObject::connect(scene, &render::SceneViewWidget::frameSwapped, window,
                       [&drawn] { drawn = true; });
    scheduler.runPending();
    EXPECT_TRUE(waitFor([&] { return drawn; }));
    return window;
  }

  // Runs the events (and reads the window again) until the window's pixels pass.
  bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
  }

  struct Corners {
    QRgb at[4];     // the window's outermost corner pixels, as the server holds the window
    QRgb near[4];   // a little inside each corner
    QRgb shown[4];  // the corners as the screen shows them
  };
  Corners corners(QWidget* window) {
    const QImage image = serverImageOf(window->winId());
    const int w = window->width(), h = window->height();
    const QPoint at[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    const QPoint near[] = {{8, 8}, {w - 9, 8}, {8, h - 9}, {w - 9, h - 9}};
    Corners c{};
    if (image.size() != window->size()) return c;
    for (int i = 0; i < 4; ++i) {
      c.at[i] = image.pixel(at[i]);
      c.near[i] = image.pixel(near[i]);
      c.shown[i] = screenPixel(window->geometry().topLeft() + at[i]);
    }
    return c;
  }
  // Round and clear where a compositor draws; square, opaque and not black where none does.
  static bool look(const Corners& c, bool composited) {
    for (int i = 0; i < 4; ++i) {
      if (!opaque(c.near[i])) return false;
      if (composited && qAlpha(c.at[i]) != 0) return false;
      if (!composited && (qAlpha(c.at[i]) != 255 || (c.shown[i] & 0xffffff) == 0)) return false;
    }
    return true;
  }
  static std::string describe(const Corners& c) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
      char line[96];
      std::snprintf(line, sizeof line, "corner %d: %08x, inside %08x, on screen %06x\n", i, c.at[i],
                    c.near[i], c.shown[i] & 0xffffff);
      text += line;
    }
    return text;
  }
};

// Made with an alpha channel with or without a compositor: one may start while the window lives.
TEST_F(CompositorTest, TheMainWindowIsMadeWithAnAlphaChannelEitherWay) {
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
    EXPECT_EQ(depthOf(window->winId()), 32);
    mainWindow.reset();
  }
}

// The window's content is a rounded rectangle over the desktop while a compositor draws: every
// corner, where the scene and the control bar paint, lets the desktop through; just inside, the
// window is opaque. Without one the window is a plain opaque rectangle, as the screen shows it.
// Each case starts in one state and switches to the other while the window is open.
TEST_F(CompositorTest, TheMainWindowsCornersFollowTheCompositorAsItComesAndGoes) {
  if (const char* why = whyNotWithAndWithoutACompositor()) GTEST_SKIP() << why;
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "a compositor that goes" : "a compositor that comes");
    std::optional<StandInCompositor> standIn;
    if (first) standIn.emplace();
    QWidget* window = showMain();
    ASSERT_EQ(mainWindow->window()->showsDesktop(), first);
    Corners seen{};
    EXPECT_TRUE(waitFor([&] { return look(seen = corners(window), first); })) << describe(seen);
    if (first) {
      standIn.reset();
    } else {
      standIn.emplace();
    }
    EXPECT_TRUE(waitFor([&] { return mainWindow->window()->showsDesktop() == !first; }));
    EXPECT_TRUE(waitFor([&] { return look(seen = corners(window), !first); })) << describe(seen);
    mainWindow.reset();
  }
}

}  // namespace
}  // namespace wk
