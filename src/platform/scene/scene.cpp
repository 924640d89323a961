/*
 * Ties a node tree to a clock: the root points back at its scene, and walks from the root find the
 * camera and drive the particle systems.
 */
#include "platform/scene/scene.h"

#include <functional>

namespace wk::scene {

Scene::Scene() : root_(Node::make()) {
  root_->scene_ = this;
}

Scene::~Scene() {
  // Nodes are shared and the root may outlive the scene, so its back pointer is cleared.
  root_->scene_ = nullptr;
}

double Scene::localTime() const {
  return time_.time(clockTime());
}

void Scene::setPaused(bool p) {
  time_.setPaused(p, clockTime());
}

void Scene::setClock(std::function<double()> clock) {
  // Read before the clock is swapped, as it depends on the old one.
  const double before = localTime();
  clock_ = std::move(clock);
  time_.continueFrom(before, clockTime());
}

void Scene::setClock(const Scheduler& scheduler) {
  setClock([&scheduler] { return secondsOf(scheduler); });
}

std::shared_ptr<Node> Scene::pointOfView() const {
  std::function<std::shared_ptr<Node>(const std::shared_ptr<Node>&)> find =
      [&](const std::shared_ptr<Node>& n) -> std::shared_ptr<Node> {
    if (n->camera()) return n;
    for (const auto& c : n->childNodes())
      if (auto f = find(c)) return f;
    return nullptr;
  };
  return find(root_);
}

void Scene::advanceParticles(double seconds) {
  if (time_.paused || !(seconds > 0)) return;
  std::function<void(Node&)> walk = [&](Node& n) {
    // Returning here skips the whole subtree.
    if (n.isHidden() || n.isPaused()) return;
    for (const auto& p : n.particleSystems()) p->advance(seconds);
    for (const auto& c : n.childNodes()) walk(*c);
  };
  walk(*root_);
}

std::shared_ptr<Scene> Scene::clone() const {
  auto s = std::make_shared<Scene>();
  // Clock and pause state are not copied; they stay those of a new Scene.
  s->root_->scene_ = nullptr;
  s->root_ = root_->clone();
  s->root_->scene_ = s.get();
  return s;
}

}  // namespace wk::scene
