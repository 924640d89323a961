// Time of one 800 x 500 offscreen frame of a small lit scene with shadows and rain.
#include "platform/render/offscreen_renderer.h"
#include "platform/scene/loader.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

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

void BM_OffscreenFrameWithRain(benchmark::State& state) {
  auto scene = wk::scene::parseScene(kScene);
  auto rain = std::make_shared<wk::scene::ParticleSystem>();
  rain->birthRate = 1500;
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

  wk::render::OffscreenRenderer renderer(QSize(800, 500));
  if (!renderer.isValid()) {
    state.SkipWithError("no OpenGL 3.3 context (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    return;
  }
  wk::render::RenderOptions options;
  options.sky = wk::render::SkyGradient{{0.3, 0.5, 0.9, 1}, {0.7, 0.85, 1, 1}};
  for (auto _ : state) {
    scene->advanceParticles(1.0 / 60);
    renderer.draw(*scene, options);  // ends with glFinish: the whole frame is timed
  }
  state.counters["particles"] = double(rain->particles().size());
}
BENCHMARK(BM_OffscreenFrameWithRain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
