// ScenePlayback: the time side of a scene view, without GL. Particles advance with the
// animation clock only while the view plays and the scene is not paused (time spent stopped
// is dropped, so they resume where they froze); a view draws continuously only while it
// plays or an animation (a transaction's included) is running, and at a modest rate when all
// that runs are endless loops (drifting clouds, a character's idle motion) in a view that does
// not play.
#pragma once

#include <optional>

#include "platform/scene/scene.h"

namespace wk::render {

class ScenePlayback {
 public:
  bool isPlaying() const { return playing_; }
  void setPlaying(bool playing) { playing_ = playing; }

  // Advances the scene's particles by the clock time since the previous tick; the first tick
  // after a stop (or a new scene: call restart) only notes the time.
  void tick(scene::Scene& scene, double now);
  void restart() { last_.reset(); }

  bool needsContinuousDrawing(const scene::Scene& scene) const;

  enum class DrawRate { None, Modest, Full };
  DrawRate drawRate(const scene::Scene& scene) const;

 private:
  bool playing_ = true;
  std::optional<double> last_;
};

// True when an animation of a shown, running node (or of its light or materials) still
// changes what is presented.
bool hasRunningAnimations(const scene::Scene& scene);
// The same for animations that end: endless loops are left out.
bool hasEndingAnimations(const scene::Scene& scene);

}  // namespace wk::render
