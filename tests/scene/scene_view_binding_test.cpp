// The scene view model driving its OpenGL widget: state, hover and the drawn border.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <memory>

#include "platform/core/scheduler.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/scene/loader.h"
#include "platform/ui/view.h"
#include "scene/scene_view_binding.h"

namespace wk {
namespace {

// Without a display the X11 platform cannot start; fall back to offscreen so the tests can
// skip instead of the process aborting. Runs before main() creates the application.
const bool kPlatformChosen = [] {
  if (qgetenv("QT_QPA_PLATFORM") == "xcb") qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
  return true;
}();

constexpr const char* kScene = R"({"nodes": [
  {"name": "camera", "position": [0, 4, 6], "lookAt": "ground", "camera": {"fieldOfView": 50}},
  {"name": "ground", "geometry": {"type": "box", "width": 4, "height": 0.2, "length": 4,
   "materials": [{"name": "groundCl", "diffuse": "#b0b0b0"}]}},
  {"name": "ParticleRoot"}
]})";

const QColor kSky(0, 0, 255);

class SceneViewBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!render::OffscreenRenderer(QSize(8, 8)).isValid())
      GTEST_SKIP() << "no OpenGL 3.3 context (run under xvfb-run)";
    widget = std::make_unique<render::SceneViewWidget>(render::openGlSceneSurfaces());
    widget->resize(120, 80);
  }

  void bind(const char* identifier) {
    binding = std::make_unique<SceneViewBinding>(model, widget.get(), identifier);
    binding->setSkyGradient(render::SkyGradient{scene::Color{0, 0, 1, 1}, {0, 0, 1, 1}});
    std::string error;
    model->setScene(scene::parseScene(kScene, &error));
    ASSERT_TRUE(model->scene()) << error;
    model->isAppReady = true;
    model->setHidden(false);
  }

  void pointer(QEvent::Type type) {
    if (type == QEvent::Enter) {
      QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
      QCoreApplication::sendEvent(widget.get(), &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(widget.get(), &leave);
    }
  }

  // The pixel on the left edge, halfway down, where a border of width 3 lies.
  QColor edge() {
    const QImage picture = widget->grabFramebuffer();
    EXPECT_FALSE(picture.isNull());
    return picture.pixelColor(1, picture.height() / 2);
  }

  ManualScheduler clock;
  ScopedScheduler guard{clock};
  std::shared_ptr<SceneView> model = SceneView::make();
  std::unique_ptr<render::SceneViewWidget> widget;
  std::unique_ptr<SceneViewBinding> binding;
};

TEST_F(SceneViewBindingTest, WidgetFollowsTheModel) {
  bind("Other");
  EXPECT_EQ(widget->scene(), model->scene());
  EXPECT_TRUE(widget->isVisible());
  EXPECT_TRUE(widget->isPlaying());

  model->pauseScene();
  EXPECT_FALSE(widget->isPlaying());
  model->resumeScene();
  EXPECT_TRUE(widget->isPlaying());
  model->setHidden(true);
  EXPECT_FALSE(widget->isVisible());
  model->setScene(nullptr);
  EXPECT_FALSE(widget->scene());

  // Either side may go first without the other calling into it.
  widget.reset();
  model->setHidden(false);
  binding.reset();
  model->setPlaying(false);
}

TEST_F(SceneViewBindingTest, HoverPlaysAndFramesOnlyASelfLoadView) {
  const struct {
    const char* identifier;
    bool hoverPlays;
  } cases[] = {{"SelfLoad", true}, {"SelfStatic", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    model = SceneView::make();
    binding.reset();
    bind(c.identifier);
    model->colorWeather = Color{1, 0, 0, 1};
    model->pauseScene();
    ASSERT_FALSE(widget->isPlaying());
    ASSERT_EQ(edge(), kSky);

    pointer(QEvent::Enter);
    EXPECT_EQ(model->isPlaying(), c.hoverPlays);
    EXPECT_EQ(widget->isPlaying(), c.hoverPlays);
    const QColor framed = edge();
    if (c.hoverPlays) {
      // The sky colour with its brightness halved.
      EXPECT_NEAR(framed.red(), 128, 2);
      EXPECT_EQ(framed.green(), 0);
      EXPECT_EQ(framed.blue(), 0);
    } else {
      EXPECT_EQ(framed, kSky);
    }

    pointer(QEvent::Leave);
    EXPECT_FALSE(widget->isPlaying());
    EXPECT_EQ(edge(), kSky);
  }
}

// Each window's scene keeps that window's time and its delayed steps run on that window's
// scheduler, with no process-wide one to fall back on; a scene no longer shown stands still.
TEST(SceneViewClock, EachViewRunsOnItsWindowsScheduler) {
  static int reaches = 0;
  reaches = 0;
  setGlobalReachObserver([](const char*) { ++reaches; });
  struct Shown {
    ManualScheduler clock;
    QWidget window;
    std::shared_ptr<SceneView> model = SceneView::make();
    std::unique_ptr<SceneViewBinding> binding;
    bool stepRan = false;
    std::shared_ptr<scene::Node> ground() const {
      return model->scene()->rootNode()->childNodeNamed("ground");
    }
  };
  Shown shown[2];
  shown[1].clock.advanceSeconds(500);  // the windows' clocks need not agree
  for (Shown& s : shown) {
    setViewScheduler(&s.window, [&s]() -> Scheduler& { return s.clock; });
    auto* widget = new render::SceneViewWidget(render::nullSceneSurfaces(), &s.window);
    s.binding = std::make_unique<SceneViewBinding>(s.model, widget, "Other");
    s.model->setScene(scene::parseScene(kScene));
    ASSERT_TRUE(s.model->scene());
    s.ground()->addAnimation(scene::Animation::basic("opacity", {0}, {1}, 4), "fade");
    s.model->later(1, [&s](SceneView&) { s.stepRan = true; });
  }

  shown[0].clock.advanceSeconds(1);
  EXPECT_TRUE(shown[0].stepRan);
  EXPECT_FALSE(shown[1].stepRan);
  EXPECT_DOUBLE_EQ(shown[0].ground()->presentedOpacity(), 0.25);
  EXPECT_DOUBLE_EQ(shown[1].ground()->presentedOpacity(), 0);
  shown[1].clock.advanceSeconds(2);
  EXPECT_TRUE(shown[1].stepRan);
  EXPECT_DOUBLE_EQ(shown[0].ground()->presentedOpacity(), 0.25);
  EXPECT_DOUBLE_EQ(shown[1].ground()->presentedOpacity(), 0.5);

  // A scene the view no longer shows stands where it was; the new one runs on.
  auto oldScene = shown[0].model->scene();
  auto old = shown[0].ground();
  shown[0].model->setScene(scene::parseScene(kScene));
  shown[0].ground()->addAnimation(scene::Animation::basic("opacity", {0}, {1}, 4), "fade");
  shown[0].clock.advanceSeconds(1);
  EXPECT_DOUBLE_EQ(old->presentedOpacity(), 0.25);
  EXPECT_DOUBLE_EQ(shown[0].ground()->presentedOpacity(), 0.25);

  setGlobalReachObserver(nullptr);
  EXPECT_EQ(reaches, 0);
}

}  // namespace
}  // namespace wk
