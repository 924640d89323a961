/*
 * Checks how a window controller dresses its window and how container controllers embed a child
 * from a storyboard. Settings are put on the controller first, then the first request for its
 * window or view builds it through a supplied builder and applies them, so a setting has to be
 * made before that request. The window tests read the finished window back, mostly through a
 * snapshot; the container test compares the view tree and the child controllers. Qt widgets are
 * created here, so a QApplication must be alive.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/container_controllers.h"
#include "app/window_controller.h"
#include "platform/ui/storyboard.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace wk {
namespace {

// A copy of the window's state by value, because the window goes away with the controller when
// chromeAfterLoad returns. The background alpha is empty when the window has no background colour
// at all, which differs from a clear colour with alpha 0.
struct Chrome {
  bool transparentBar, fullSize, closeHidden, miniHidden, zoomHidden, opaque;
  std::string appearance;
  double accessory, bottomBorder;
  std::optional<double> alphaOfBackground;
};

// Runs set before the window exists, then builds the window and reads it back. Each call uses a
// new controller, so no setting leaks from one case to the next.
Chrome chromeAfterLoad(const std::function<void(WindowController&)>& set) {
  WindowController c;
  set(c);
  c.setWindowBuilder([] {
    auto w = std::make_unique<Window>();
    // Starts non-opaque, so an opaque result would have to come from the controller.
    w->setOpaque(false);
    return w;
  });
  // The first request for the window runs the builder and applies the settings.
  Window* w = c.window();
  Chrome r{w->titlebarAppearsTransparent(),
           (w->styleMask() & style_mask::FullSizeContentView) != 0,
           w->isStandardButtonHidden(StandardButton::Close),
           w->isStandardButtonHidden(StandardButton::Miniaturize),
           w->isStandardButtonHidden(StandardButton::Zoom),
           w->isOpaque(),
           w->appearanceName(),
           w->titlebarAccessoryHeight(),
           w->bottomBorderThickness(),
           {}};
  if (w->backgroundColor()) r.alphaOfBackground = w->backgroundColor()->alpha;
  return r;
}

TEST(WindowControllerTest, DefaultsGiveATransparentFullSizeBarWithEveryButton) {
  const Chrome c = chromeAfterLoad([](WindowController&) {});
  EXPECT_TRUE(c.transparentBar);
  EXPECT_TRUE(c.fullSize);
  EXPECT_FALSE(c.closeHidden || c.miniHidden || c.zoomHidden);
  EXPECT_EQ(c.appearance, "");
  EXPECT_EQ(c.accessory, 0);
  EXPECT_EQ(c.bottomBorder, 0);
  EXPECT_FALSE(c.opaque);  // false leaves the window's own setting
  EXPECT_FALSE(c.alphaOfBackground);
}

TEST(WindowControllerTest, ButtonAndAppearanceTables) {
  // The flags say whether a button is hidden. 0 hides all three, 1 leaves close, 2 leaves close
  // and miniaturize; 3 and the values outside 0 to 3 tried here, 5 and -3, leave all of them.
  struct Case {
    qint64 buttons;
    bool close, mini, zoom;
  } buttons[] = {{0, true, true, true},    {1, false, true, true},   {2, false, false, true},
                 {3, false, false, false}, {5, false, false, false}, {-3, false, false, false}};
  for (const Case& b : buttons) {
    SCOPED_TRACE(b.buttons);
    const Chrome c = chromeAfterLoad([&](WindowController& w) { w.toolbarButtons = b.buttons; });
    EXPECT_EQ(c.closeHidden, b.close);
    EXPECT_EQ(c.miniHidden, b.mini);
    EXPECT_EQ(c.zoomHidden, b.zoom);
  }
  const std::pair<qint64, const char*> appearances[] = {{-1, ""},
                                                        {0, "Standard"},
                                                        {1, "Standard"},
                                                        {2, "VibrantDark"},
                                                        {3, "VibrantLight"},
                                                        {5, "Standard"},
                                                        {7, "VibrantLight"},
                                                        {8, "VibrantDark"},
                                                        {9, "Standard"},
                                                        {-2, "Standard"}};
  // Among the values tried, 2 and 8 give the dark look, 3 and 7 the light one, and -1 sets no
  // name. The remaining ones, -2 included, fall to "Standard", so -1 is a special value and not
  // just any negative number.
  for (auto [mode, name] : appearances) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(chromeAfterLoad([&](WindowController& w) { w.appearanceMode = mode; }).appearance,
              name);
  }
}

TEST(WindowControllerTest, HeaderOnlyAboveTwentyPointsAndAClearBackground) {
  // The limit itself does not count: exactly 20.0 adds no accessory, while 20.5 below does.
  EXPECT_EQ(chromeAfterLoad([](WindowController& w) { w.headerThickness = 20.0; }).accessory, 0);
  WindowController c;
  c.headerThickness = 20.5;
  c.transparentBG = true;
  // Set together with transparentBG to show that the two are independent: the background gets
  // alpha 0 and the window is still opaque.
  c.opaque = true;
  c.footerThickness = 3;
  c.setWindowBuilder([] { return std::make_unique<Window>(); });
  Window* w = c.window();
  EXPECT_EQ(w->titlebarAccessoryHeight(), 20.5);
  EXPECT_EQ(w->standardButtonOrigin(StandardButton::Close), (Point{11, 17.25}));
  EXPECT_EQ(w->standardButtonOrigin(StandardButton::Zoom).y, 17.25);
  ASSERT_TRUE(w->backgroundColor());
  EXPECT_EQ(w->backgroundColor()->alpha, 0);
  EXPECT_TRUE(w->isOpaque());
  EXPECT_EQ(w->bottomBorderThickness(), 3);
}

TEST(WindowControllerTest, FormPropertiesReachTheControllerByName) {
  WindowController c;
  QWidget form;
  form.setProperty("toolbarButtons", 1);
  form.setProperty("headerThickness", 30.0);
  form.setProperty("unrelated", true);
  // Copies the form's dynamic properties to the controller fields of the same name. One without a
  // matching field, like "unrelated", is passed over without harm to the others.
  applyInspectables(&c, &form);
  EXPECT_EQ(c.toolbarButtons, 1);
  EXPECT_EQ(c.headerThickness, 30.0);
}

class Embedded : public ViewController {};

TEST(ContainerTest, EachContainerEmbedsItsOwnNewChildAsTheLastSubview) {
  for (const char* name : {"HBN", "Details"}) {
    Storyboard& s = Storyboard::define(name);
    // The storyboard's name and the controller's identifier agree for "HBN" but differ for
    // "Details".
    const std::string id = std::string(name) == "HBN" ? "HBN" : "StoryWeatherDetails";
    s.addViewController(id, [] {
      auto vc = std::make_unique<Embedded>();
      vc->setViewBuilder([](ViewController*) {
        auto* v = new QLabel("embedded");
        // The geometry is distinctive on purpose of the check below, where the container's view
        // must have taken over exactly this rectangle.
        v->setGeometry(10, 20, 300, 200);
        return v;
      });
      return vc;
    });
  }
  // Two containers of the same kind, to show that each gets a child of its own and not a shared
  // one.
  ListContainer a, b;
  DetailsContainer details;
  for (ViewController* c : std::initializer_list<ViewController*>{&a, &b, &details}) {
    auto* own = new QLabel("own");
    c->setViewBuilder([own](ViewController*) {
      auto* v = new QWidget;
      // Gives the container a subview before embedding, so that being last means something, and
      // hands the label to v, which deletes it as its Qt parent.
      own->setParent(v);
      return v;
    });
    // Asking for the view builds it and embeds the child; before this there is nothing to check.
    QWidget* view = c->view();
    ASSERT_EQ(c->childViewControllers().size(), 1u);
    ViewController* child = c->childViewControllers()[0];
    EXPECT_EQ(subviews(view).back(), child->view());
    EXPECT_EQ(view->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(child->view()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  }
  EXPECT_NE(a.childViewControllers()[0], b.childViewControllers()[0]);
  EXPECT_EQ(details.childViewControllers()[0]->identifier(), "StoryWeatherDetails");
}

}  // namespace
}  // namespace wk
