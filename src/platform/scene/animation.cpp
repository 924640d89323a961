/*
 * Evaluates keyed animations and lays them over a model value. An Animation turns elapsed seconds
 * into progress within one pass, bends it by the timing curve and interpolates; an AnimationSet
 * subtracts each entry's begin time and walks the entries in the order they were added. Finished
 * entries are filtered out on reading and stay stored until purged, removed or replaced. A
 * separate stack of transactions supplies the duration and curve for implicit animations.
 */
#include "platform/scene/animation.h"

#include <algorithm>

namespace wk::scene {

namespace {

Vector4 lerp(const Vector4& a, const Vector4& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

Vector4 interpolate(std::string_view keyPath, const Vector4& a, const Vector4& b, double t) {
  if (keyPath == "orientation") {
    Quaternion q = Quaternion::slerp({a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}, t);
    return {q.x, q.y, q.z, q.w};
  }
  return lerp(a, b, t);
}

}  // namespace

double Animation::activeDuration() const {
  double cycle = std::max(duration, 0.0) * (autoreverses ? 2 : 1);
  double cycles = repeatCount > 0 ? repeatCount : 1;
  // Zero times infinity would be NaN, so an endless animation without length ends at once.
  if (std::isinf(cycles)) return cycle > 0 ? kRepeatForever : 0;
  return cycle * cycles;
}

bool Animation::finishedAt(double elapsed) const {
  return elapsed >= activeDuration();
}

std::optional<Vector4> Animation::valueAt(double elapsed) const {
  double d = std::max(duration, 0.0);
  double cycle = d * (autoreverses ? 2 : 1);
  double active = activeDuration();
  elapsed = std::max(elapsed, 0.0);
  double progress;
  if (elapsed >= active) {
    if (removedOnCompletion || fillMode != FillMode::Forwards) return std::nullopt;
    // The held value is where the last cycle stopped. With duration 2 and repeatCount 2.5, active
    // is 5 and the remainder 1, so progress is 0.5; a remainder of 0 means whole cycles.
    double local = cycle > 0 ? std::fmod(active, cycle) : 0;
    if (local == 0)
      progress = autoreverses ? 0 : 1;
    else
      progress = autoreverses && local >= d ? (cycle - local) / d : local / d;
  } else {
    // The cycle is above 0 here, since elapsed is below active. Autoreversing with duration 2,
    // elapsed 3 lies on the way back: (4 - 3) / 2 = 0.5.
    double local = std::fmod(elapsed, cycle);
    progress = autoreverses && local >= d ? (cycle - local) / d : local / d;
  }
  // The curve bends the whole pass, not each keyframe span, and runs mirrored on the way back.
  double f = applyTiming(timing, progress);
  if (values.empty()) return interpolate(keyPath, from, to, f);
  if (values.size() == 1) return values.front();
  std::size_t n = values.size();
  auto keyTime = [&](std::size_t i) {
    return keyTimes.size() == n ? keyTimes[i] : static_cast<double>(i) / static_cast<double>(n - 1);
  };
  if (f <= keyTime(0)) return values.front();
  for (std::size_t i = 1; i < n; ++i) {
    double t0 = keyTime(i - 1), t1 = keyTime(i);
    if (f <= t1) {
      double span = t1 - t0;
      return interpolate(keyPath, values[i - 1], values[i], span > 0 ? (f - t0) / span : 1);
    }
  }
  return values.back();
}

void AnimationSet::add(std::string key, Animation animation, double now) {
  if (key.empty()) key = "\x01" + std::to_string(nextAnonymous_++);
  remove(key);
  entries_.push_back({std::move(key), std::move(animation), now});
}

void AnimationSet::remove(std::string_view key) {
  std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
}

namespace {
// An animation kept on completion stays listed after its end, even when its fill mode leaves it no
// value.
bool gone(const AnimationSet::Entry& e, double now) {
  return e.animation.removedOnCompletion && e.animation.finishedAt(now - e.beginTime);
}
}  // namespace

std::vector<std::string> AnimationSet::keys(double now) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (!gone(e, now)) out.push_back(e.key);
  return out;
}

const AnimationSet::Entry* AnimationSet::find(std::string_view key, double now) const {
  for (const auto& e : entries_)
    if (e.key == key) return gone(e, now) ? nullptr : &e;
  return nullptr;
}

Vector4 AnimationSet::evaluate(std::string_view keyPath, double now, const Vector4& model) const {
  Vector4 v = model;
  for (const auto& e : entries_) {
    if (e.animation.keyPath != keyPath) continue;
    // A value replaces the one so far; an ended entry yields none, so an earlier animation or the
    // model shows through again.
    if (auto a = e.animation.valueAt(now - e.beginTime)) v = *a;
  }
  return v;
}

bool AnimationSet::animates(std::string_view keyPath, double now) const {
  for (const auto& e : entries_)
    if (e.animation.keyPath == keyPath && e.animation.valueAt(now - e.beginTime)) return true;
  return false;
}

void AnimationSet::purge(double now) {
  std::erase_if(entries_, [&](const Entry& e) { return gone(e, now); });
}

namespace {
struct TransactionFrame {
  double duration = 0;
  TimingFunction timing = TimingFunction::Linear;
};
std::vector<TransactionFrame>& transactionStack() {
  static std::vector<TransactionFrame> stack;
  return stack;
}
}  // namespace

// A nested transaction inherits nothing: it starts at duration 0, so implicit animations are off
// until it sets its own.
void Transaction::begin() {
  transactionStack().push_back({});
}
void Transaction::commit() {
  if (!transactionStack().empty()) transactionStack().pop_back();
}
void Transaction::setAnimationDuration(double seconds) {
  if (!transactionStack().empty()) transactionStack().back().duration = seconds;
}
void Transaction::setTimingFunction(TimingFunction f) {
  if (!transactionStack().empty()) transactionStack().back().timing = f;
}
double Transaction::animationDuration() {
  return transactionStack().empty() ? 0 : transactionStack().back().duration;
}
TimingFunction Transaction::timingFunction() {
  return transactionStack().empty() ? TimingFunction::Linear : transactionStack().back().timing;
}

void addImplicitAnimation(AnimationSet& set, const std::string& keyPath, const Vector4& presented,
                          const Vector4& target, double now) {
  double d = Transaction::animationDuration();
  // Written as a negation so that NaN is turned away too.
  if (!(d > 0)) return;
  Animation a = Animation::basic(keyPath, presented, target, d);
  a.timing = Transaction::timingFunction();
  // The key path doubles as the key, so changing the property again replaces the running
  // animation, continuing from the presented value.
  set.add(keyPath, std::move(a), now);
}

}  // namespace wk::scene
