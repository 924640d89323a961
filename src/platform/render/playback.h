// ScenePlayback: the time side of a scene view, without GL. Particles advance with the
// animation clock only while the view plays and the scene is not paused (time spent stopped
// is dropped, so they resume where they froze). A view draws only while something on it moves:
// at the full rate (the pace of changes the user starts) while a quick animation runs (one of at
// most kQuickChangeSeconds, a transaction's included: a theme change's fades, a reveal, a hover's
// fade), at the ambient rate while only endless loops (drifting clouds, a character's idle
// motion), the particles of a playing view or slow changes (the weather's colours and lights
// turning over seconds, which look the same at that pace) move, and not at all otherwise.
// Ambient motion can be held (the program is not the active one): the picture then stands still,
// and so do slow changes, which the view shows as they end instead (slowChangesLeft); quick ones
// still run.
#pragma once

#include <optional>

#include "platform/scene/scene.h"

namespace wk::render {

inline constexpr double kQuickChangeSeconds = 2.0;

class ScenePlayback {
 public:
  bool isPlaying() const { return playing_; }
  void setPlaying(bool playing) { playing_ = playing; }

  // Advances the scene's particles by the clock time since the previous tick; the first tick
  // after a stop (or a new scene: call restart) only notes the time.
  void tick(scene::Scene& scene, double now);
  void restart() { last_.reset(); }

  // `ambient`: whether ambient motion is drawn now.
  bool needsContinuousDrawing(const scene::Scene& scene, bool ambient = true) const;

  enum class DrawRate { None, Ambient, Full };
  DrawRate drawRate(const scene::Scene& scene, bool ambient = true) const;

 private:
  bool playing_ = true;
  std::optional<double> last_;
};

// True when an animation of a shown, running node (or of its light or materials) still
// changes what is presented.
bool hasRunningAnimations(const scene::Scene& scene);
// The same for animations that end: endless loops are left out.
bool hasEndingAnimations(const scene::Scene& scene);
// Seconds until the last slow change of a shown, running node ends; 0 when none runs.
double slowChangesLeft(const scene::Scene& scene);
// True when a shown, running node holds a particle system.
bool hasParticles(const scene::Scene& scene);

}  // namespace wk::render
