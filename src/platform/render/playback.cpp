/*
 * Answers what still moves in a scene and derives from it how often a view has to draw. The free
 * functions walk the node tree from the root and skip hidden and paused nodes with everything
 * below them. drawRate() combines their answers with the playing state and the ambient flag, and
 * tick() feeds the particles from the clock. Nothing is cached, so each question walks the tree
 * again.
 */
#include "platform/render/playback.h"

#include <algorithm>
#include <cmath>

namespace wk::render {
namespace {

// Entries are judged at the time since their own beginTime, so `now` must be on the clock of the
// node that holds the set.
bool running(const scene::AnimationSet& set, double now, bool endingOnly) {
  return std::ranges::any_of(set.entries(), [=](const scene::AnimationSet::Entry& e) {
    if (endingOnly && e.animation.repeatCount == scene::kRepeatForever) return false;
    return !e.animation.finishedAt(now - e.beginTime);
  });
}

// Running animations that end: whether a quick one runs, and the seconds until the last slow
// one ends.
struct Ending {
  bool quick = false;
  double slowLeft = 0;
};

// Quick or slow is decided by the whole length, not by what is left: an animation of 5 s begun at
// 10 has 3 s left at 12 and counts as slow, and it is still slow in its last second.
void gather(const scene::AnimationSet& set, double now, Ending& ending) {
  for (const auto& e : set.entries()) {
    const double length = e.animation.activeDuration();
    if (e.animation.repeatCount == scene::kRepeatForever || std::isinf(length)) continue;
    const double left = length - (now - e.beginTime);
    if (left <= 0) continue;
    if (length <= kQuickChangeSeconds) {
      ending.quick = true;
    } else {
      ending.slowLeft = std::max(ending.slowLeft, left);
    }
  }
}

// Light and materials have no clock of their own here and use the node's local time. Unlike
// anyRunning(), this cannot stop at the first hit, because the longest remaining time is wanted.
void gather(const scene::Node& node, Ending& ending) {
  if (node.isHidden() || node.isPaused()) return;
  const double now = node.localTime();
  gather(node.animations(), now, ending);
  if (node.light()) gather(node.light()->animations(), now, ending);
  if (const auto& geometry = node.geometry()) {
    for (const auto& material : geometry->materials()) {
      if (material) gather(material->animations(), now, ending);
    }
  }
  for (const auto& child : node.childNodes()) gather(*child, ending);
}

Ending endingAnimations(const scene::Scene& scene) {
  Ending ending;
  if (!scene.isPaused()) gather(*scene.rootNode(), ending);
  return ending;
}

bool anyRunning(const scene::Node& node, bool endingOnly) {
  // A paused node stops the clock of its whole subtree.
  if (node.isHidden() || node.isPaused()) return false;
  const double now = node.localTime();
  if (running(node.animations(), now, endingOnly)) return true;
  if (node.light() && running(node.light()->animations(), now, endingOnly)) return true;
  if (const auto& geometry = node.geometry()) {
    for (const auto& material : geometry->materials()) {
      if (material && running(material->animations(), now, endingOnly)) return true;
    }
  }
  return std::ranges::any_of(node.childNodes(),
                             [=](const auto& c) { return anyRunning(*c, endingOnly); });
}

bool anyParticles(const scene::Node& node) {
  if (node.isHidden() || node.isPaused()) return false;
  return !node.particleSystems().empty() ||
         std::ranges::any_of(node.childNodes(), [](const auto& c) { return anyParticles(*c); });
}

}  // namespace

bool hasParticles(const scene::Scene& scene) {
  return !scene.isPaused() && anyParticles(*scene.rootNode());
}

bool hasRunningAnimations(const scene::Scene& scene) {
  return !scene.isPaused() && anyRunning(*scene.rootNode(), false);
}

double slowChangesLeft(const scene::Scene& scene) {
  return endingAnimations(scene).slowLeft;
}

bool hasEndingAnimations(const scene::Scene& scene) {
  return !scene.isPaused() && anyRunning(*scene.rootNode(), true);
}

void ScenePlayback::tick(scene::Scene& scene, double now) {
  if (!playing_ || scene.isPaused()) {
    last_.reset();
    return;
  }
  // Only forward steps advance the particles; if the clock goes back, the new time is just noted.
  // Ticks at 10.0 and 10.1 advance them by 0.1 s, but after a stop the first tick at 15.0 advances
  // nothing.
  if (last_ && now > *last_) scene.advanceParticles(now - *last_);
  last_ = now;
}

bool ScenePlayback::needsContinuousDrawing(const scene::Scene& scene, bool ambient) const {
  return drawRate(scene, ambient) != DrawRate::None;
}

ScenePlayback::DrawRate ScenePlayback::drawRate(const scene::Scene& scene, bool ambient) const {
  if (scene.isPaused()) return DrawRate::None;
  // Tested before the ambient flag and regardless of playing_, so quick changes are drawn at the
  // full rate even while ambient motion is held.
  if (endingAnimations(scene).quick) return DrawRate::Full;
  if (!ambient) return DrawRate::None;
  // A slow change looks the same at the ambient pace: it counts among the running animations.
  const bool moving = hasRunningAnimations(scene) || (playing_ && hasParticles(scene));
  return moving ? DrawRate::Ambient : DrawRate::None;
}

}  // namespace wk::render
