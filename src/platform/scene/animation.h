// Keyed animations with a model value and a separate presented value.
//
// An animation never changes the model value it animates: the presented value is the model
// value overridden by the running animations of that key path (the one added last wins).
// Time is the local time of the object's node (see Node::localTime): pausing a node or the
// scene stops that time, so an animation keeps its phase across a pause.
//
// Key paths: node "opacity" (x), "position" (x, y, z), "rotation" (axis x, y, z and angle w,
// interpolated component by component), "orientation" (a quaternion as x, y, z, w,
// interpolated spherically; keyframe loops of characters use it), "scale" (x, y, z); light
// "intensity" (x) and "color" (r, g, b, a); material "diffuse" and "emission" (r, g, b, a).
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/timing.h"
#include "platform/scene/color.h"
#include "platform/scene/math.h"

namespace wk::scene {

using wk::applyTiming;
using wk::TimingFunction;

enum class FillMode { Removed, Forwards };

inline constexpr double kRepeatForever = HUGE_VAL;

struct Animation {
  std::string keyPath;
  // A basic animation runs from `from` to `to`. When `values` is not empty it is a keyframe
  // animation instead: values[i] is reached at keyTimes[i] (fractions 0..1 of the duration,
  // ascending; evenly spaced when keyTimes is empty), linearly between keyframes.
  Vector4 from, to;
  std::vector<Vector4> values;
  std::vector<double> keyTimes;

  double duration = 0.25;  // seconds of one pass (one way when autoreversing)
  TimingFunction timing = TimingFunction::Linear;
  FillMode fillMode = FillMode::Removed;
  bool removedOnCompletion = true;
  bool autoreverses = false;
  double repeatCount = 0;  // 0 and 1 both mean one cycle; kRepeatForever never ends

  static Animation basic(std::string keyPath, Vector4 from, Vector4 to, double duration) {
    Animation a;
    a.keyPath = std::move(keyPath);
    a.from = from;
    a.to = to;
    a.duration = duration;
    return a;
  }

  // Seconds until the animation ends: duration x (2 when autoreversing) x cycles.
  double activeDuration() const;
  // The animated value `elapsed` seconds after the start, or none when the animation no longer
  // affects the value (ended and not filled forwards, or removed on completion).
  std::optional<Vector4> valueAt(double elapsed) const;
  bool finishedAt(double elapsed) const;
};

// Convenience constructors for the value kinds.
inline Vector4 scalarValue(double v) {
  return {v, 0, 0, 0};
}
inline Vector4 vectorValue(const Vector3& v) {
  return {v.x, v.y, v.z, 0};
}
inline Vector4 colorValue(const Color& c) {
  return {c.red, c.green, c.blue, c.alpha};
}
inline Color toColor(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}
inline Vector3 toVector3(const Vector4& v) {
  return {v.x, v.y, v.z};
}

// The keyed animations of one object, in the order they were added. Adding under a key that
// is present replaces that animation (the new one goes last). An empty key gets a unique one.
class AnimationSet {
 public:
  struct Entry {
    std::string key;
    Animation animation;
    double beginTime = 0;  // local time of the owner when added
  };

  void add(std::string key, Animation animation, double now);
  void remove(std::string_view key);
  void removeAll() { entries_.clear(); }
  // Keys of animations still present at `now` (finished ones removed on completion are gone).
  std::vector<std::string> keys(double now) const;
  const Entry* find(std::string_view key, double now) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // The model value overridden by the animations of keyPath running at `now`.
  Vector4 evaluate(std::string_view keyPath, double now, const Vector4& model) const;
  bool animates(std::string_view keyPath, double now) const;
  // Drops animations that ended and are removed on completion.
  void purge(double now);
  // Restarts every animation at `now` (copies of a scene start their animations afresh).
  void restartAll(double now) {
    for (auto& e : entries_) e.beginTime = now;
  }

 private:
  std::vector<Entry> entries_;
  unsigned nextAnonymous_ = 0;
};

// Implicit animations: inside a transaction with a positive duration, setting an animatable
// property of a light or a material (intensity, colour, diffuse, emission) animates it from
// its presented value to the new model value. Transactions nest; the innermost duration holds.
// Main thread only.
class Transaction {
 public:
  static void begin();
  static void commit();
  static void setAnimationDuration(double seconds);
  static void setTimingFunction(TimingFunction f);
  // Duration of the innermost open transaction; 0 outside any.
  static double animationDuration();
  static TimingFunction timingFunction();
};

// Inside a transaction with a positive duration, adds to `set` under the key path an animation
// of the open transaction from `presented` to `target`; otherwise does nothing.
void addImplicitAnimation(AnimationSet& set, const std::string& keyPath, const Vector4& presented,
                          const Vector4& target, double now);

// The time of a node, light or material in no scene, and of a scene no view runs (one being
// parsed, loaded or moved): it stands at 0, since nothing shows it. A scene's view gives it its
// clock (Scene::setClock).
inline constexpr double kStandingTime = 0;

}  // namespace wk::scene
