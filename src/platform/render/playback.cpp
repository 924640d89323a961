#include "platform/render/playback.h"

#include <algorithm>

namespace wk::render {
namespace {

bool running(const scene::AnimationSet& set, double now) {
  return std::ranges::any_of(set.entries(), [now](const scene::AnimationSet::Entry& e) {
    return !e.animation.finishedAt(now - e.beginTime);
  });
}

bool anyRunning(const scene::Node& node) {
  // A paused node stops the clock of its whole subtree.
  if (node.isHidden() || node.isPaused()) return false;
  const double now = node.localTime();
  if (running(node.animations(), now)) return true;
  if (node.light() && running(node.light()->animations(), now)) return true;
  if (const auto& geometry = node.geometry()) {
    for (const auto& material : geometry->materials()) {
      if (material && running(material->animations(), now)) return true;
    }
  }
  return std::ranges::any_of(node.childNodes(), [](const auto& c) { return anyRunning(*c); });
}

}  // namespace

bool hasRunningAnimations(const scene::Scene& scene) {
  return !scene.isPaused() && anyRunning(*scene.rootNode());
}

void ScenePlayback::tick(scene::Scene& scene, double now) {
  if (!playing_ || scene.isPaused()) {
    last_.reset();
    return;
  }
  if (last_ && now > *last_) scene.advanceParticles(now - *last_);
  last_ = now;
}

bool ScenePlayback::needsContinuousDrawing(const scene::Scene& scene) const {
  if (scene.isPaused()) return false;
  return playing_ || hasRunningAnimations(scene);
}

}  // namespace wk::render
