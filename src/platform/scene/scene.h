// Scene: a root node, a paused flag and the scene's own clock. Pausing the scene stops the
// clock of every node in it (animations keep their phase) and the particle simulation.
// The scene's time runs on the clock its view gives it (setClock), so each view's scene keeps
// its view's time; until it is given one (parsed, loaded, copied) its time stands still.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/scheduler.h"
#include "platform/scene/node.h"

namespace wk::scene {

// The scheduler's time in seconds, the clock a view gives its scene.
inline double secondsOf(const Scheduler& scheduler) {
  return std::chrono::duration<double>(scheduler.now()).count();
}

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::shared_ptr<Node>& rootNode() const { return root_; }

  bool isPaused() const { return time_.paused; }
  void setPaused(bool p);
  // Seconds on the scene's clock: the clock it runs on minus the time spent paused.
  double localTime() const;
  // Runs the scene on `clock` (monotonic seconds); nullptr stands it still at kStandingTime. The
  // scene's time carries on across the change, as a moved node's does.
  void setClock(std::function<double()> clock);
  // On the scheduler's clock, which must outlive the scene's use of it.
  void setClock(const Scheduler& scheduler);
  // The time of the clock the scene runs on, which pausing does not stop.
  double clockTime() const { return clock_ ? clock_() : kStandingTime; }

  // The first node (depth-first, root included) that carries a camera; none when there is none.
  std::shared_ptr<Node> pointOfView() const;

  // Advances the particle systems of every node that is neither hidden nor paused in the tree
  // by `seconds`; nothing while the scene is paused.
  void advanceParticles(double seconds);

  // A deep, independent copy (see Node::clone).
  std::shared_ptr<Scene> clone() const;

 private:
  std::shared_ptr<Node> root_;
  std::function<double()> clock_;
  detail::PausableClock time_;
};

}  // namespace wk::scene
