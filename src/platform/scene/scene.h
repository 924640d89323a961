// Scene: a root node, a paused flag and the scene's own clock. Pausing the scene stops the
// clock of every node in it (animations keep their phase) and the particle simulation.
#pragma once

#include <memory>

#include "platform/scene/node.h"

namespace wk::scene {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::shared_ptr<Node>& rootNode() const { return root_; }

  bool isPaused() const { return clock_.paused; }
  void setPaused(bool p);
  // Seconds on the scene's clock: the animation clock minus the time spent paused.
  double localTime() const;

  // The first node (depth-first, root included) that carries a camera; none when there is none.
  std::shared_ptr<Node> pointOfView() const;

  // Advances the particle systems of every node that is neither hidden nor paused in the tree
  // by `seconds`; nothing while the scene is paused.
  void advanceParticles(double seconds);

  // A deep, independent copy (see Node::clone).
  std::shared_ptr<Scene> clone() const;

 private:
  std::shared_ptr<Node> root_;
  detail::PausableClock clock_;
};

}  // namespace wk::scene
