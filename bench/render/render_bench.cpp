// Time of one 800 x 500 offscreen frame of a small lit scene with two shadowed lights and
// rain: as drawn before, as drawn now, and with one cost at a time taken out or put back.
#include "platform/graphics/rounded_corners.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/render/render_scale.h"
#include "platform/render/stretch.h"
#include "platform/scene/loader.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

constexpr const char* kScene = R"({"nodes": [
  {"name": "camera", "position": [0, 5, 11], "lookAt": "ground",
   "camera": {"fieldOfView": 50, "zNear": 0.5, "zFar": 60}},
  {"name": "ground", "geometry": {"type": "box", "width": 12, "height": 0.2, "length": 12,
   "materials": [{"name": "groundCl", "diffuse": "#7fa060"}]}},
  {"name": "house", "position": [-2, 1, 0], "geometry": {"type": "box", "width": 2,
   "height": 2, "length": 2, "materials": [{"name": "wall", "diffuse": "#e0d0b0"}]},
   "children": [{"name": "roof", "position": [0, 1, 0], "geometry": {"type": "pyramid",
     "width": 2.4, "height": 1.2, "length": 2.4,
     "materials": [{"name": "roofCl", "diffuse": "#a04030"}]}}]},
  {"name": "tree", "position": [2.5, 0, -1], "children": [
    {"name": "trunk", "position": [0, 0.6, 0], "geometry": {"type": "cylinder",
     "radius": 0.2, "height": 1.2, "materials": [{"name": "bark", "diffuse": "#604020"}]}},
    {"name": "crown", "position": [0, 1.8, 0], "geometry": {"type": "sphere", "radius": 0.9,
     "materials": [{"name": "leaves", "diffuse": "#308030"}]}}]},
  {"name": "ambient", "light": {"type": "ambient", "intensity": 300}},
  {"name": "omni", "position": [3, 6, 6], "light": {"type": "omni", "intensity": 400}},
  {"name": "Sun", "position": [0, 8, 0], "rotation": [1, 0.3, 0, -2.2],
   "light": {"type": "directional", "intensity": 800, "castsShadow": true}},
  {"name": "Light2", "position": [-4, 6, 4], "lookAt": "house",
   "light": {"type": "spot", "intensity": 600, "castsShadow": true, "spotOuterAngle": 60}},
  {"name": "ParticleRoot", "position": [0, 6, 0]}
]})";

struct Setup {
  bool shadows = true;
  bool rain = true;
  bool moving = false;  // a caster moves every frame, so the shadow maps are drawn each time
  int samples = wk::render::OffscreenRenderer::kViewSamples;
  wk::render::ShadowFilter filter = wk::render::ShadowFilter::FourTaps;
  float scale = 1;        // the internal resolution
  bool adaptive = false;  // the scale follows the view's controller, fed each frame's time
  bool stretched = true;  // false: a scaled picture is left as drawn (a read-back view)
};

// CPU time of every thread of the process (llvmpipe's rasteriser threads included): the work
// of a frame, which a loaded machine stretches less than the wall time.
double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void frame(benchmark::State& state, Setup setup) {
  auto scene = wk::scene::parseScene(kScene);
  if (!setup.shadows) {
    for (const char* name : {"Sun", "Light2"})
      scene->rootNode()->childNodeNamed(name)->light()->castsShadow = false;
  }
  auto rain = std::make_shared<wk::scene::ParticleSystem>();
  rain->birthRate = setup.rain ? 1500 : 0;
  rain->lifeSpan = 1.2;
  rain->emitterShape = wk::scene::ParticleSystem::EmitterShape::Plane;
  rain->emitterSize = {12, 0, 12};
  rain->emittingDirection = {0, -1, 0};
  rain->velocity = 6;
  rain->size = 0.05;
  rain->stretchFactor = 0.5;
  rain->blendMode = wk::scene::BlendMode::Screen;
  scene->rootNode()->childNodeNamed("ParticleRoot")->addParticleSystem(rain);
  scene->advanceParticles(2);
  auto tree = scene->rootNode()->childNodeNamed("tree");

  wk::render::OffscreenRenderer renderer(QSize(800, 500), setup.samples);
  if (!renderer.isValid()) {
    state.SkipWithError("no OpenGL 3.3 context (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    return;
  }
  wk::render::RenderOptions options;
  options.sky = wk::render::SkyGradient{{0.3, 0.5, 0.9, 1}, {0.7, 0.85, 1, 1}};
  options.shadowFilter = setup.filter;
  options.resolutionScale = setup.scale;
  options.stretchScaled = setup.stretched;
  wk::render::RenderScale controller;
  double x = 2.5;
  // The first frame builds the programs for the scene's lights: not a frame's cost.
  renderer.draw(*scene, options);
  const double cpuBefore = processCpuMs();
  QElapsedTimer clock;
  for (auto _ : state) {
    scene->advanceParticles(1.0 / 60);
    if (setup.moving) {
      x = x > 3 ? 2 : x + 0.01;
      tree->setPosition({x, 0, -1});
    }
    if (setup.adaptive) {
      options.resolutionScale = controller.scale();
      clock.start();
    }
    renderer.draw(*scene, options);  // ends with glFinish: the whole frame is timed
    if (setup.adaptive) controller.addFrame(double(clock.nsecsElapsed()) / 1e6);
  }
  state.counters["particles"] = double(rain->particles().size());
  state.counters["samples"] = renderer.samples();
  state.counters["cpu_ms"] = (processCpuMs() - cpuBefore) /
                             double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  if (setup.adaptive) state.counters["settled_scale"] = controller.scale();
}

// The frame as it was drawn before: the wide 5 x 5 shadow kernel, 4 x multisampling and
// shadow maps drawn for every frame.
void BM_FrameEarlierSettings(benchmark::State& state) {
  frame(state, {.moving = true, .samples = 4, .filter = wk::render::ShadowFilter::Wide});
}
BENCHMARK(BM_FrameEarlierSettings)->Unit(benchmark::kMillisecond);

// Today's default on this GL: four shadow taps, multisampling only on GPUs, still casters.
void BM_OffscreenFrameWithRain(benchmark::State& state) {
  frame(state, {});
}
BENCHMARK(BM_OffscreenFrameWithRain)->Unit(benchmark::kMillisecond);

// Stages by difference from the default frame.
void BM_StageShadowMapsEveryFrame(benchmark::State& state) {
  frame(state, {.moving = true});
}
BENCHMARK(BM_StageShadowMapsEveryFrame)->Unit(benchmark::kMillisecond);

void BM_StageWithoutShadows(benchmark::State& state) {
  frame(state, {.shadows = false});
}
BENCHMARK(BM_StageWithoutShadows)->Unit(benchmark::kMillisecond);

void BM_StageWithoutParticles(benchmark::State& state) {
  frame(state, {.rain = false});
}
BENCHMARK(BM_StageWithoutParticles)->Unit(benchmark::kMillisecond);

void BM_StageWideShadowKernel(benchmark::State& state) {
  frame(state, {.filter = wk::render::ShadowFilter::Wide});
}
BENCHMARK(BM_StageWideShadowKernel)->Unit(benchmark::kMillisecond);

void BM_StageMultisampled(benchmark::State& state) {
  frame(state, {.samples = 4});
}
BENCHMARK(BM_StageMultisampled)->Unit(benchmark::kMillisecond);

// The fallback: the frame drawn at a lower internal resolution and stretched bilinearly.
void BM_FrameAtScale(benchmark::State& state) {
  frame(state, {.scale = float(state.range(0)) / 100});
}
BENCHMARK(BM_FrameAtScale)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond);

// Left as drawn for the view to stretch on the CPU (BM_StretchOnCpu).
void BM_FrameAtScaleUnstretched(benchmark::State& state) {
  frame(state, {.scale = float(state.range(0)) / 100, .stretched = false});
}
BENCHMARK(BM_FrameAtScaleUnstretched)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond);

// The main window's view (360 x 440) stretched from its picture drawn at the scale.
void BM_StretchOnCpu(benchmark::State& state) {
  const QSize size(360, 440);
  const double scale = double(state.range(0)) / 100;
  QImage drawn(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)),
               QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x)
      drawn.setPixel(x, y, qPremultiply(qRgba(x, y, x ^ y, 200)));
  }
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    wk::render::stretchBilinear(drawn, picture);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_StretchOnCpu)->Arg(75)->Arg(50)->Unit(benchmark::kMicrosecond);

// A read-back view's frame on a software rasteriser at the view's size (the main window's
// 360 x 440, and maximised at 1920 x 1080): drawn at the internal scale into the framebuffer's
// corner, read back, stretched to full size on the CPU and painted into a picture of the
// window's size as its backing store takes it. The scale as a percentage, or 0 for the one
// a view picks for the size (PixelBudget, before any change). 50 is where a view's RenderScale
// settles under llvmpipe at either size, and at the main window's size it still does under the
// budget's ceiling (0.71 there): the earlier code at both sizes, the present one at 360 x 440.
// cpu_ms counts every thread (the rasteriser's too).
void BM_ViewFrame(benchmark::State& state) {
  const QSize size(int(state.range(0)), int(state.range(1)));
  const float scale = state.range(2)
                          ? float(state.range(2)) / 100
                          : wk::render::PixelBudget().scaleFor(size.width(), size.height());
  auto scene = wk::scene::parseScene(kScene);
  wk::render::OffscreenRenderer renderer(size);
  if (!renderer.isValid()) {
    state.SkipWithError("no OpenGL 3.3 context (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    return;
  }
  wk::render::RenderOptions options;
  options.sky = wk::render::SkyGradient{{0.3, 0.5, 0.9, 1}, {0.7, 0.85, 1, 1}};
  options.resolutionScale = scale;
  options.stretchScaled = false;
  const QSize drawn = scale < 1 ? QSize(std::max(1, int(std::lround(size.width() * scale))),
                                        std::max(1, int(std::lround(size.height() * scale))))
                                : size;
  QImage read(drawn, QImage::Format_ARGB32_Premultiplied);
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  QImage window(size, QImage::Format_RGB32);
  renderer.draw(*scene, options);
  const double cpuBefore = processCpuMs();
  for (auto _ : state) {
    renderer.draw(*scene, options);
    renderer.readCorner(read);
    read.mirror();
    if (drawn != size) wk::render::stretchBilinear(read, picture);
    QPainter painter(&window);
    painter.drawImage(QPointF(0, 0), drawn != size ? picture : read);
  }
  state.counters["scale"] = scale;
  state.counters["cpu_ms"] = (processCpuMs() - cpuBefore) /
                             double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_ViewFrame)
    ->ArgNames({"width", "height", "scale"})
    ->Args({360, 440, 50})
    ->Args({1920, 1080, 50})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond);

// A read-back picture painted into a window's backing store of the main window's size, without
// (0) and with (1) the window's round corners cut over it, as every repaint of the window does.
void BM_PaintPictureCuttingCorners(benchmark::State& state) {
  const QSize size(360, 440);
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(qRgba(40, 90, 160, 255));
  QImage store(size, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    {
      QPainter painter(&store);
      painter.drawImage(QPointF(0, 0), picture);
    }
    if (state.range(0)) wk::cutWindowCorners(store, QSizeF(size), 5.0, QPointF());
    benchmark::DoNotOptimize(store.constBits());
  }
}
BENCHMARK(BM_PaintPictureCuttingCorners)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The view's controller left to choose: where it settles on this machine.
void BM_FrameAdaptiveScale(benchmark::State& state) {
  frame(state, {.adaptive = true});
}
BENCHMARK(BM_FrameAdaptiveScale)->MinTime(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
