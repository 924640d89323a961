// Offscreen drawing checked by pixels: what shows, what hides, what darkens, what freezes.
#include "platform/core/scheduler.h"
#include "platform/render/gl_support.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/render/playback.h"
#include "platform/render/scene_view_widget.h"
#include "platform/render/stretch.h"
#include "platform/render/x11_window.h"
#include "platform/scene/loader.h"

#include <gmock/gmock.h>
#include <sys/socket.h>

#include <xcb/xcb.h>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <xcb/xcb.h>

namespace wk::render {
namespace {

using scene::Color;

// Without a display the X11 platform cannot start; fall back to offscreen so the tests can
// skip instead of the process aborting. Runs before main() creates the application.
const bool kPlatformChosen = [] {
  if (qgetenv("QT_QPA_PLATFORM") == "xcb") qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
  return true;
}();

// A ground slab, a block on it, a light rig in one group, a camera above the front, and a
// sun slanting towards the camera so the block's shadow falls in view.
constexpr const char* kFixture = R"({"nodes": [
  {"name": "camera", "position": [0, 6, 9], "lookAt": "ground",
   "camera": {"fieldOfView": 50, "zNear": 0.5, "zFar": 60}},
  {"name": "ground", "geometry": {"type": "box", "width": 10, "height": 0.2, "length": 10,
   "materials": [{"name": "groundCl", "diffuse": "#b0b0b0"}]}},
  {"name": "block", "position": [0, 1.1, 0], "geometry": {"type": "box", "width": 1.5,
   "height": 2, "length": 1.5, "materials": [{"name": "blockCl", "diffuse": "#d08040"}]}},
  {"name": "Lights", "children": [
    {"name": "ambient", "light": {"type": "ambient", "intensity": 250}},
    {"name": "Sun", "position": [0, 8, 0], "rotation": [1, 0, 0, -2.3],
     "light": {"type": "directional", "intensity": 900, "castsShadow": true,
               "shadowRadius": 2}}]},
  {"name": "ParticleRoot"}
]})";

std::shared_ptr<scene::Scene> fixture() {
  std::string error;
  auto s = scene::parseScene(kFixture, &error);
  EXPECT_TRUE(s) << error;
  return s;
}

std::shared_ptr<scene::Node> node(const scene::Scene& s, std::string_view name) {
  auto n = s.rootNode()->childNodeNamed(name);
  EXPECT_TRUE(n) << name;
  return n;
}

// The fixture with the block turning in an endless loop.
std::shared_ptr<scene::Scene> spinningFixture() {
  auto s = fixture();
  auto spin = scene::Animation::basic("rotation", {0, 1, 0, 0}, {0, 1, 0, 6.2831853}, 4);
  spin.repeatCount = scene::kRepeatForever;
  node(*s, "block")->addAnimation(spin, "spin");
  return s;
}

std::shared_ptr<scene::ParticleSystem> rain() {
  auto system = std::make_shared<scene::ParticleSystem>();
  system->name = "Rain";
  system->birthRate = 600;
  system->lifeSpan = 1;
  system->emitterShape = scene::ParticleSystem::EmitterShape::Plane;
  system->emitterSize = {2, 0, 2};
  system->emittingDirection = {0, -1, 0};
  system->velocity = 3;
  system->size = 0.12;
  system->stretchFactor = 0.1;
  system->color = {0.9, 0.95, 1, 0.9};
  system->blendMode = scene::BlendMode::Screen;
  return system;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer_ = std::make_unique<OffscreenRenderer>(QSize(240, 160));
    if (!renderer_->isValid()) GTEST_SKIP() << "no OpenGL 3.3 context (run under xvfb-run)";
  }

  QImage draw(const scene::Scene& s, const RenderOptions& options = {}) {
    QImage image = renderer_->render(s, options);
    EXPECT_FALSE(image.isNull());
    return image.convertToFormat(QImage::Format_ARGB32);
  }

  // Points of the fixture's ground in the block's shadow and in the sun.
  static constexpr QVector3D kInShadow{0, 0.1f, 1.6f}, kInLight{-3, 0.1f, 1.6f};

  // The pixel that a world point lands on in the last picture.
  QPoint pixelOf(const QVector3D& world) const {
    const Frame& f = renderer_->lastFrame();
    const QVector3D ndc = (f.projection * f.view).map(world);
    const QSize size = renderer_->size();
    return {int((ndc.x() * 0.5f + 0.5f) * float(size.width())),
            int((0.5f - ndc.y() * 0.5f) * float(size.height()))};
  }

  static double brightness(const QImage& image, QPoint at, int radius = 2) {
    double sum = 0;
    int count = 0;
    for (int y = at.y() - radius; y <= at.y() + radius; ++y) {
      for (int x = at.x() - radius; x <= at.x() + radius; ++x) {
        if (!image.rect().contains(x, y)) continue;
        const QColor c = image.pixelColor(x, y);
        sum += 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
        ++count;
      }
    }
    return count ? sum / count : 0;
  }

  ManualScheduler clock_;
  std::unique_ptr<OffscreenRenderer> renderer_;
};

TEST_F(RenderTest, LitSceneShowsItsObjectsOverTheSky) {
  auto s = fixture();
  RenderOptions options;
  options.sky = SkyGradient{Color{0.2, 0.4, 0.9, 1}, Color{0.6, 0.8, 1, 1}};
  const QImage image = draw(*s, options);
  // The top row is sky; the block's lit top is neither sky nor black.
  EXPECT_EQ(image.pixelColor(2, 0).blue(), image.pixelColor(200, 0).blue());
  EXPECT_GT(image.pixelColor(2, 0).blue(), 200);
  const QColor top = image.pixelColor(pixelOf({0, 2.1f, 0}));
  EXPECT_GT(top.red(), top.blue() + 40) << "the block's orange diffuse colour, lit";
}

TEST_F(RenderTest, RootOpacityZeroShowsOnlyTheBackground) {
  RenderOptions options;
  options.sky = SkyGradient{Color{0.1, 0.2, 0.5, 1}, Color{0.7, 0.8, 0.9, 1}};
  scene::Scene empty;
  const QImage background = draw(empty, options);

  auto s = fixture();
  node(*s, "ParticleRoot")->addParticleSystem(rain());
  s->advanceParticles(0.5);
  EXPECT_NE(draw(*s, options), background);
  s->rootNode()->setOpacity(0);
  EXPECT_EQ(draw(*s, options), background);

  // Without a sky the view stays clear.
  const QImage clear = draw(*s);
  EXPECT_EQ(clear.pixelColor(120, 80).alpha(), 0);
}

TEST_F(RenderTest, ABrightTranslucentSkyLandsInRangeAndPremultiplied) {
  // A day sky: the base colour at the top, below it the base made brighter than 1 at 0.9 alpha.
  RenderOptions options;
  options.sky = SkyGradient{Color{0.49, 0.85, 1.0, 1}, Color{0.83, 1.45, 1.7, 0.9}};
  scene::Scene empty;
  const QImage raw =
      renderer_->render(empty, options).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_FALSE(raw.isNull());
  for (int y = 0; y < raw.height(); y += 8) {
    const QRgb p = raw.pixel(10, y);
    EXPECT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p)) << "row " << y;
  }
  // Read back straight, the bottom is the clamped colour, not a wrapped-around red.
  const QColor bottom = draw(empty, options).pixelColor(10, raw.height() - 1);
  EXPECT_NEAR(bottom.alpha(), 230, 3);
  EXPECT_NEAR(bottom.red(), 212, 4);
  EXPECT_GE(bottom.green(), 250);
  EXPECT_GE(bottom.blue(), 250);
}

TEST_F(RenderTest, EmissionShowsItsColourWithTheLightsOff) {
  auto s = fixture();
  auto* material = node(*s, "block")->geometry()->materials().front().get();
  material->setDiffuse({0, 0, 0, 1});
  material->setEmission({1, 0, 0, 1});
  node(*s, "ambient")->light()->setIntensity(0);
  node(*s, "Sun")->light()->setIntensity(0);
  const QImage image = draw(*s);
  const QColor c = image.pixelColor(pixelOf({0, 1.1f, 0.75f}));
  EXPECT_GE(c.red(), 250);
  EXPECT_LE(c.green(), 5);
  EXPECT_LE(c.blue(), 5);
  // The unlit ground beside it is black.
  EXPECT_LE(brightness(image, pixelOf({3, 0.1f, 2})), 0.02);
}

TEST_F(RenderTest, HidingTheLightGroupDarkensTheScene) {
  auto s = fixture();
  const QImage litImage = draw(*s);
  const QPoint ground = pixelOf({-3, 0.1f, 2});
  const double lit = brightness(litImage, ground);
  node(*s, "Lights")->setHidden(true);
  const double dark = brightness(draw(*s), ground);
  EXPECT_GT(lit, 0.3);
  EXPECT_LT(dark, 0.02) << "no headlight once the scene has lights of its own";
}

TEST_F(RenderTest, ShadowRegionIsDarkerWithShadowsOn) {
  auto s = fixture();
  const QImage on = draw(*s);
  const QPoint inShadow = pixelOf(kInShadow), inLight = pixelOf(kInLight);
  node(*s, "Sun")->light()->castsShadow = false;
  const QImage off = draw(*s);
  EXPECT_LT(brightness(on, inShadow), brightness(off, inShadow) - 0.15);
  EXPECT_NEAR(brightness(on, inLight), brightness(off, inLight), 0.02);
}

// The compiler's code comes back when it is needed again: a new context builds its own variants
// of every program and a new shadow kernel a new lighting program.
TEST_F(RenderTest, ProgramsBuiltAfterTheCompilerCodeIsLetGoDrawAlike) {
  auto s = fixture();
  const QImage before = draw(*s);
  const QPoint inShadow = pixelOf(kInShadow), inLight = pixelOf(kInLight);
  const std::size_t released = releaseCompilerCode();
  if (isSoftwareRasterised()) {
    EXPECT_GT(released, 0u) << "the software rasteriser's compiler";
  }
  renderer_ = std::make_unique<OffscreenRenderer>(QSize(240, 160));
  EXPECT_EQ(draw(*s), before);
  releaseCompilerCode();
  RenderOptions wide;
  wide.shadowFilter = ShadowFilter::Wide;
  const QImage soft = draw(*s, wide);
  EXPECT_LT(brightness(soft, inShadow), brightness(soft, inLight) - 0.15);
  EXPECT_NEAR(brightness(soft, inLight), brightness(before, inLight), 0.02);
}

// Two suns from the same side, one casting a shadow: the block's shadow keeps the other's
// light, whichever of the two comes first.
TEST_F(RenderTest, OnlyTheLightsThatCastShadowsAreShadowed) {
  auto withSecondSun = [](bool firstCasts, bool secondCasts) {
    auto s = fixture();
    auto sun = node(*s, "Sun");
    sun->light()->castsShadow = firstCasts;
    auto second = scene::Node::make("second");
    second->setLight(std::make_shared<scene::Light>(scene::Light::Type::Directional));
    second->light()->setIntensity(sun->light()->intensity());
    second->light()->castsShadow = secondCasts;
    second->light()->shadowRadius = sun->light()->shadowRadius;
    second->setPosition(sun->position());
    second->setRotation(sun->rotation());
    node(*s, "Lights")->addChildNode(second);
    return s;
  };
  draw(*fixture());
  const QPoint inShadow = pixelOf({0, 0.1f, 1.6f});
  const double bothLit = brightness(draw(*withSecondSun(false, false)), inShadow);
  const double bothShadowed = brightness(draw(*withSecondSun(true, true)), inShadow);
  ASSERT_LT(bothShadowed, bothLit - 0.2);
  for (bool firstCasts : {true, false}) {
    const double one = brightness(draw(*withSecondSun(firstCasts, !firstCasts)), inShadow);
    EXPECT_GT(one, bothShadowed + 0.05) << "the first casts: " << firstCasts;
    EXPECT_LT(one, bothLit - 0.05) << "the first casts: " << firstCasts;
  }
}

TEST_F(RenderTest, KeptShadowMapsFollowAMovedCasterAndLight) {
  // Frames drawn in turn by one renderer keep its shadow maps while nothing moves; a fresh
  // renderer draws each state from scratch, so both must agree.
  auto s = fixture();
  draw(*s);
  draw(*s);
  auto fresh = [&] {
    OffscreenRenderer other(renderer_->size());
    return other.render(*s).convertToFormat(QImage::Format_ARGB32);
  };
  node(*s, "block")->setPosition({2, 1.1f, 0});
  EXPECT_EQ(draw(*s), fresh()) << "the caster moved";
  node(*s, "Sun")->setRotation({1, 0, 0, -2.0});
  EXPECT_EQ(draw(*s), fresh()) << "the light turned";
  auto second = scene::Node::make("second");
  second->setLight(std::make_shared<scene::Light>(scene::Light::Type::Directional));
  second->light()->castsShadow = true;
  second->setRotation({0, 0, 1, 2.6});
  s->rootNode()->addChildNode(second);
  EXPECT_EQ(draw(*s), fresh()) << "a second shadowed light";
}

TEST_F(RenderTest, RainLeavesBrightPixelsInItsRegionAndNoneWhenHidden) {
  auto s = fixture();
  auto particleRoot = node(*s, "ParticleRoot");
  auto holder = scene::Node::make("Rain");
  holder->setPosition({-3, 3, 1});
  holder->addParticleSystem(rain());
  particleRoot->addChildNode(holder);
  const QImage dry = [&] {
    holder->setHidden(true);
    return draw(*s);
  }();
  holder->setHidden(false);
  s->advanceParticles(1.0);
  ASSERT_FALSE(holder->particleSystems().front()->particles().empty());

  auto brighterPixels = [&](const QImage& image, QRect region) {
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
      for (int x = region.left(); x <= region.right(); ++x) {
        if (!image.rect().contains(x, y)) continue;
        count += image.pixelColor(x, y).lightness() > dry.pixelColor(x, y).lightness() + 30;
      }
    }
    return count;
  };
  const QImage wet = draw(*s);
  const QRect region = QRect(pixelOf({-4.2f, 3.5f, 1}), pixelOf({-1.8f, -0.2f, 1})).normalized();
  const QRect elsewhere = QRect(pixelOf({1.8f, 3.5f, 1}), pixelOf({4.2f, -0.2f, 1})).normalized();
  EXPECT_GT(brighterPixels(wet, region), 20);
  EXPECT_EQ(brighterPixels(wet, elsewhere), 0);

  particleRoot->setHidden(true);
  EXPECT_EQ(brighterPixels(draw(*s), region), 0);
}

TEST_F(RenderTest, PausedSceneGivesTheSameFrameAfterASecond) {
  auto s = spinningFixture();
  s->setClock(clock_);
  auto holder = scene::Node::make("Rain");
  holder->setPosition({-3, 3, 1});
  holder->addParticleSystem(rain());
  node(*s, "ParticleRoot")->addChildNode(holder);

  ScenePlayback playback;
  playback.tick(*s, s->clockTime());
  clock_.advanceSeconds(0.5);
  playback.tick(*s, s->clockTime());

  s->setPaused(true);
  playback.tick(*s, s->clockTime());
  const QImage before = draw(*s);
  clock_.advanceSeconds(1);
  playback.tick(*s, s->clockTime());
  EXPECT_EQ(draw(*s), before);
  EXPECT_FALSE(playback.needsContinuousDrawing(*s));

  s->setPaused(false);
  clock_.advanceSeconds(1);
  playback.tick(*s, s->clockTime());
  playback.tick(*s, s->clockTime() + 0.25);
  EXPECT_NE(draw(*s), before) << "running, the block turns and the rain falls";
}

// The largest difference of any colour channel between two pictures (256 when the sizes
// differ).
int worstDifference(const QImage& picture, const QImage& expected) {
  if (picture.isNull() || expected.size() != picture.size()) return 256;
  int worst = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor a = picture.pixelColor(x, y), b = expected.pixelColor(x, y);
      worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                        std::abs(a.blue() - b.blue())});
    }
  }
  return worst;
}

// How far a view's picture is from what the offscreen renderer draws of the scene.
int differenceFromRenderer(const QImage& picture, const scene::Scene& s,
                           const RenderOptions& options) {
  if (picture.isNull()) return 256;
  return worstDifference(picture, OffscreenRenderer(picture.size()).render(s, options));
}

TEST_F(RenderTest, ViewWidgetDrawsTheSceneOverTheSky) {
  auto s = fixture();
  SceneViewWidget view(openGlSceneSurfaces());
  view.resize(200, 120);
  view.setSkyGradient(SkyGradient{Color{0, 0, 1, 1}, Color{0, 0, 1, 1}});
  view.setScene(s);
  view.show();
  const QImage picture = view.grabFramebuffer();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.pixelColor(1, 1), QColor(0, 0, 255)) << "the sky";
  EXPECT_NE(picture.pixelColor(100, 90), QColor(0, 0, 255)) << "the ground";
  // The view shows what the renderer draws: the right way up, in its colours (on a software
  // rasteriser the frame is read back and painted).
  RenderOptions options;
  options.sky = view.skyGradient();
  EXPECT_LE(differenceFromRenderer(picture, *s, options), 3);
}

TEST_F(RenderTest, ViewsOfSeveralWindowsEachDrawTheirOwnScene) {
  // Views may share one context (on a software rasteriser): neither view's state, framebuffer or
  // picture may show in the other's, nor may one going stop the other.
  auto day = fixture();
  auto night = fixture();
  node(*night, "block")->setHidden(true);  // nothing casts a shadow
  auto first = std::make_unique<SceneViewWidget>(openGlSceneSurfaces());
  SceneViewWidget second(openGlSceneSurfaces());
  first->resize(200, 120);
  second.resize(160, 100);
  first->setSkyGradient(SkyGradient{Color{0, 0, 1, 1}, Color{0, 0, 1, 1}});
  second.setSkyGradient(SkyGradient{Color{1, 0.5, 0, 1}, Color{0.2, 0.1, 0, 1}});
  first->setScene(day);
  second.setScene(night);
  first->show();
  second.show();
  const auto matches = [](SceneViewWidget& view, const scene::Scene& s) {
    RenderOptions options;
    options.sky = view.skyGradient();
    return differenceFromRenderer(view.grabFramebuffer(), s, options);
  };
  EXPECT_LE(matches(*first, *day), 3);
  EXPECT_LE(matches(second, *night), 3);
  first.reset();
  second.resize(180, 90);
  EXPECT_LE(matches(second, *night), 3) << "drawn again once the other view has gone";
}

// A view hidden in a shown window builds its scene's first frame ahead (the scene still
// invisible, about to fade in); once shown, the scene's whole frame shows, its shadow too, as
// the renderer draws it without preparing.
TEST_F(RenderTest, FirstFramePreparedAheadShowsTheWholeScene) {
  auto s = fixture();
  QWidget window;
  window.resize(200, 120);
  auto* view = new SceneViewWidget(openGlSceneSurfaces(), &window);
  view->resize(200, 120);
  view->setSkyGradient(SkyGradient{Color{0, 0, 1, 1}, Color{0, 0, 1, 1}});
  view->hide();
  window.show();
  s->rootNode()->setOpacity(0);
  view->setScene(s);
  int frames = 0;
  QObject::connect(view, &SceneViewWidget::frameSwapped, [&] { ++frames; });
  view->prepareFirstFrame();
  QCoreApplication::processEvents();
  EXPECT_EQ(frames, 0) << "nothing reaches the window while the view is hidden";

  s->rootNode()->setOpacity(1);
  view->show();
  const QImage picture = view->grabFramebuffer();
  ASSERT_FALSE(picture.isNull());
  RenderOptions options;
  options.sky = view->skyGradient();
  EXPECT_LE(differenceFromRenderer(picture, *s, options), 3);
}

TEST_F(RenderTest, LowerInternalResolutionKeepsThePicture) {
  auto s = fixture();
  RenderOptions options;
  options.sky = SkyGradient{Color{0.2, 0.4, 0.9, 1}, Color{0.6, 0.8, 1, 1}};
  const QImage full = draw(*s, options);
  for (float scale : {0.75f, 0.5f}) {
    options.resolutionScale = scale;
    const QImage scaled = draw(*s, options);
    ASSERT_EQ(scaled.size(), full.size());
    double difference = 0;
    for (int y = 0; y < full.height(); ++y) {
      for (int x = 0; x < full.width(); ++x) {
        const QColor a = full.pixelColor(x, y), b = scaled.pixelColor(x, y);
        difference += std::abs(a.redF() - b.redF()) + std::abs(a.greenF() - b.greenF()) +
                      std::abs(a.blueF() - b.blueF()) + std::abs(a.alphaF() - b.alphaF());
      }
    }
    // Only edges soften: a shifted or flipped picture differs by far more.
    EXPECT_LT(difference / (full.width() * full.height() * 4), 0.02) << scale;
    EXPECT_NEAR(brightness(scaled, pixelOf({0, 2.1f, 0})), brightness(full, pixelOf({0, 2.1f, 0})),
                0.03)
        << "the block's top at " << scale;
    // Smaller shadow maps go with the smaller picture; the shadow stays where it was.
    EXPECT_NEAR(brightness(scaled, pixelOf({0, 0.1f, 1.6f})),
                brightness(full, pixelOf({0, 0.1f, 1.6f})), 0.05)
        << "the block's shadow at " << scale;
  }
}

// A picture left as drawn at a lower scale and stretched on the CPU matches GL's own stretch,
// at odd sizes and ratios, with a clear background (alpha edges) and an opaque sky.
TEST_F(RenderTest, PictureStretchedOnTheCpuMatchesTheGlStretch) {
  struct Case {
    QSize size;
    float scale;
    bool sky;
  };
  for (const Case c : {Case{{301, 197}, 0.5f, true}, Case{{301, 197}, 0.75f, false},
                       Case{{240, 160}, 0.5f, false}, Case{{157, 211}, 0.75f, true}}) {
    SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height() << " at "
                                    << c.scale << (c.sky ? ", sky" : ", clear"));
    OffscreenRenderer renderer(c.size, 0);
    auto s = fixture();
    RenderOptions options;
    if (c.sky) options.sky = SkyGradient{Color{0.2, 0.4, 0.9, 1}, Color{0.6, 0.8, 1, 1}};
    options.resolutionScale = c.scale;
    const QImage byGl = renderer.render(*s, options);
    options.stretchScaled = false;
    const QImage whole = renderer.render(*s, options);
    ASSERT_EQ(byGl.format(), QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(whole.format(), QImage::Format_ARGB32_Premultiplied);
    // Left in the lower-left corner (the image's rows run top to bottom).
    const QSize drawn(int(std::lround(c.size.width() * c.scale)),
                      int(std::lround(c.size.height() * c.scale)));
    const QImage corner =
        whole.copy(0, c.size.height() - drawn.height(), drawn.width(), drawn.height());
    QImage byCpu(c.size, QImage::Format_ARGB32_Premultiplied);
    stretchBilinear(corner, byCpu);
    int worst = 0, off = 0;
    for (int y = 0; y < c.size.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(byGl.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(byCpu.constScanLine(y));
      for (int x = 0; x < c.size.width(); ++x) {
        int most = 0;
        for (int shift : {0, 8, 16, 24}) {
          most =
              std::max(most, std::abs(int((a[x] >> shift) & 0xFF) - int((b[x] >> shift) & 0xFF)));
        }
        worst = std::max(worst, most);
        off += most > 1;
      }
    }
    // Rounding apart; a picture shifted by half a pixel differs by tens at every edge.
    EXPECT_LE(worst, 2);
    EXPECT_LE(off, c.size.width() * c.size.height() / 100);
  }
}

// Frames the view hands to its window while the event loop runs for a while.
int framesOver(SceneViewWidget& view, int milliseconds) {
  int frames = 0;
  auto counting = QObject::connect(&view, &SceneViewWidget::frameSwapped, [&] { ++frames; });
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QObject::disconnect(counting);
  return frames;
}

// Waits until the view has handed `count` more frames to its window; a busy machine only takes
// longer.
bool drawsFrames(SceneViewWidget& view, int count) {
  int frames = 0;
  auto counting = QObject::connect(&view, &SceneViewWidget::frameSwapped, [&] { ++frames; });
  QElapsedTimer clock;
  clock.start();
  while (frames < count && clock.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QObject::disconnect(counting);
  return frames >= count;
}

// Keeps sampling frames until one stretch of 300 ms matches, so a frame already under way when
// the window's state changed does not count; a busy machine only takes longer.
bool eventuallyDraws(SceneViewWidget& view, bool drawing) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 60000) {
    if ((framesOver(view, 300) > 0) == drawing) return true;
  }
  return false;
}

// Frames counted in the tests below do not depend on which window of the shared display has the
// focus; ViewHoldsAmbientMotionWhileAnotherProgramIsActive sets it back.
struct DrawingWhileInactive {
  DrawingWhileInactive() {
    SceneViewWidget::setDrawsWhileInactive([] { return true; });
  }
  ~DrawingWhileInactive() { SceneViewWidget::setDrawsWhileInactive({}); }
};

TEST_F(RenderTest, HiddenViewAsksForNoFrames) {
  DrawingWhileInactive drawing;
  auto s = spinningFixture();
  SceneViewWidget view(openGlSceneSurfaces());
  view.resize(120, 80);
  view.setScene(s);
  view.show();
  EXPECT_TRUE(eventuallyDraws(view, true)) << "shown and playing, it draws continuously";
  view.hide();
  EXPECT_TRUE(eventuallyDraws(view, false)) << "hidden, it stops drawing";
  view.show();
  EXPECT_TRUE(eventuallyDraws(view, true)) << "shown again, it draws again";
}

// Only X11 without a compositor tells a covered window apart; Xvfb has none (and no window
// manager, so the cover lands exactly where it is put).
TEST_F(RenderTest, ViewInAnEntirelyCoveredWindowDrawsNothing) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "X11 only";
  DrawingWhileInactive drawing;
  auto s = spinningFixture();
  SceneViewWidget view(openGlSceneSurfaces());
  view.setGeometry(100, 100, 160, 100);
  view.setScene(s);
  view.show();
  ASSERT_TRUE(eventuallyDraws(view, true)) << "shown and playing, it draws continuously";

  QWidget cover;
  cover.setWindowFlag(Qt::FramelessWindowHint);
  cover.setAutoFillBackground(true);
  const struct {
    QRect where;
    bool drawing;
    const char* what;
  } steps[] = {
      {{60, 60, 260, 200}, false, "entirely covered"},
      {{60, 60, 160, 80}, true, "partly covered"},
      {{100, 100, 160, 100}, false, "covered edge to edge"},
      {{400, 300, 100, 100}, true, "moved aside"},
  };
  for (const auto& step : steps) {
    cover.setGeometry(step.where);
    cover.show();
    cover.raise();
    EXPECT_TRUE(eventuallyDraws(view, step.drawing)) << step.what;
  }
  cover.setGeometry(steps[0].where);
  ASSERT_TRUE(eventuallyDraws(view, false));
  cover.hide();
  EXPECT_TRUE(eventuallyDraws(view, true)) << "the cover gone, it draws again";

  // A native window made anew (as when the view moves into another window and back) is
  // followed as well.
  const WId first = view.winId();
  QWidget elsewhere;
  view.setParent(&elsewhere);
  view.setParent(nullptr);
  view.setGeometry(100, 100, 160, 100);
  view.show();
  ASSERT_NE(view.winId(), first);
  ASSERT_TRUE(eventuallyDraws(view, true));
  cover.show();
  cover.raise();
  EXPECT_TRUE(eventuallyDraws(view, false)) << "the new window covered";
}

// The X11 connection's send buffer as the kernel reports it (twice what was asked for).
int sendBuffer() {
  int size = 0;
  socklen_t length = sizeof size;
  getsockopt(xcb_get_file_descriptor(wk::render::x11Connection()), SOL_SOCKET, SO_SNDBUF, &size,
             &length);
  return size;
}

TEST(X11SendBufferTest, ReservingGrowsTheConnectionsBufferUpToTheSystemsLimitAndNeverShrinksIt) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "X11 only";
  long long limit = 0;
  std::ifstream("/proc/sys/net/core/wmem_max") >> limit;
  const int wanted = 1 << 20;
  wk::render::reserveX11SendBuffer(wanted);
  EXPECT_GE(sendBuffer(), 2 * std::min<long long>(wanted, limit));
  const int reserved = sendBuffer();
  wk::render::reserveX11SendBuffer(1024);
  EXPECT_EQ(sendBuffer(), reserved);
}

}  // namespace
}  // namespace wk::render

namespace wk::render {
namespace {

bool waitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

// Another X client's window, mapped at the screen's corner, that takes the keyboard focus as a
// click moves it under no window manager.
class OtherClient {
 public:
  OtherClient() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 40, 40, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    xcb_map_window(c_, window_);
    xcb_flush(c_);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
      const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
      std::free(e);
      if (mapped) break;
    }
  }
  ~OtherClient() { xcb_disconnect(c_); }
  bool takeFocus() { return window_ && focus(window_); }
  // Moves the focus to a window, as a click there would.
  bool focus(xcb_window_t window) {
    xcb_generic_error_t* error = xcb_request_check(
        c_, xcb_set_input_focus_checked(c_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME));
    std::free(error);
    return !error;
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t window_ = 0;
};

// The focus moves to another program's window: the program is no longer active and its ambient
// motion stands still, while an animation that ends still runs to its end.
TEST_F(RenderTest, ViewHoldsAmbientMotionWhileAnotherProgramIsActive) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "X11 only";
  auto s = spinningFixture();
  s->setClock(clock_);
  SceneViewWidget view(openGlSceneSurfaces());
  view.setGeometry(100, 100, 160, 100);
  view.setScene(s);
  view.show();
  const auto active = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
  view.activateWindow();
  if (!waitUntil(active)) GTEST_SKIP() << "the window took no focus";
  EXPECT_TRUE(eventuallyDraws(view, true)) << "active: the loop is drawn";

  OtherClient other;
  ASSERT_TRUE(other.takeFocus());
  ASSERT_TRUE(waitUntil([&] { return !active(); }));
  EXPECT_TRUE(eventuallyDraws(view, false)) << "inactive: the picture stands still";
  node(*s, "block")->addAnimation(scene::Animation::basic("opacity", {1}, {0.5}, 1), "fade");
  view.setNeedsDisplay();
  // More than the one frame asked for: the fade (its clock held at its start) draws on.
  EXPECT_TRUE(drawsFrames(view, 3)) << "the fade runs while inactive";
  clock_.advanceSeconds(1);
  EXPECT_TRUE(eventuallyDraws(view, false)) << "and the picture stands still after it";
  // A slow change (the weather's colours turning) is held, and shown once it has ended.
  node(*s, "block")->addAnimation(scene::Animation::basic("opacity", {0.5}, {0.8}, 2.5), "slow");
  view.setNeedsDisplay();
  EXPECT_TRUE(eventuallyDraws(view, false)) << "a slow change is held while inactive";
  clock_.advanceSeconds(2.5);
  EXPECT_TRUE(drawsFrames(view, 1)) << "its end is shown";
  EXPECT_TRUE(eventuallyDraws(view, false)) << "then the picture stands still";

  ASSERT_TRUE(other.focus(xcb_window_t(view.winId())));
  ASSERT_TRUE(waitUntil(active));
  EXPECT_TRUE(eventuallyDraws(view, true)) << "active again, the loop goes on";
}

}  // namespace
}  // namespace wk::render
