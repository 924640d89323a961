// The shipped main window on a real X server: X11 fixes a window's visual when the window is
// made, so a clear window is translucent only when it was made so, while a compositing manager
// owns the selection _NET_WM_CM_S<screen> (here a second connection stands in for one).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdlib>
#include <optional>
#include <string>

#include <xcb/xcb.h>

#include "product_fixture.h"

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

TEST_F(ProductTest, TheMainWindowIsMadeTranslucentOnlyWhereACompositorDraws) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "X11 only";
  if (compositingAvailable()) GTEST_SKIP() << "this display already has a compositor";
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

}  // namespace
}  // namespace wk
