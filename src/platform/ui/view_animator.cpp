/*
 * Runs a group of view changes as a chain of scheduled steps. The changes callback fills an
 * Animator with from and to values, and each record takes a new generation number kept as a
 * property on the view. A shared Group then lives in the scheduled closures: ticks apply
 * in-between values, and finish sets the end values and calls completion. Before writing, apply
 * compares generations, so a record overtaken by a newer one for the same view and property is
 * skipped.
 */
#include "platform/ui/view_animator.h"

#include <cmath>
#include <memory>

#include "platform/core/scheduler.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"

namespace wk {

namespace {

const char* generationKey(int property) {
  // The numbers must match the order of Animator::Property, as apply casts the enum to reach the
  // same key.
  return property == 0 ? "wkAnimatingAlpha" : "wkAnimatingFrame";
}

long long nextGeneration(QWidget* view, int property) {
  const long long g = view->property(generationKey(property)).toLongLong() + 1;
  view->setProperty(generationKey(property), g);
  return g;
}

bool current(const QWidget* view, int property, long long generation) {
  return view && view->property(generationKey(property)).toLongLong() == generation;
}

double seconds(Nanos n) {
  return std::chrono::duration<double>(n).count();
}

Rect mix(const Rect& a, const Rect& b, double f) {
  const auto m = [f](double x, double y) { return x + (y - x) * f; };
  return {m(a.origin.x, b.origin.x), m(a.origin.y, b.origin.y), m(a.size.width, b.size.width),
          m(a.size.height, b.size.height)};
}

}  // namespace

void Animator::setAlpha(QWidget* view, double alpha) {
  if (!view) return;
  // Taking the number here, not at the first step, stops older groups at once. Setting one view's
  // alpha twice in a group leaves only the second in force.
  changes_.push_back({view, Property::Alpha, Rect{viewAlpha(view), 0, 0, 0}, Rect{alpha, 0, 0, 0},
                      nextGeneration(view, 0)});
}

void Animator::setFrame(QWidget* view, Rect frame) {
  if (!view) return;
  changes_.push_back({view, Property::Frame, viewFrame(view), frame, nextGeneration(view, 1)});
}

void runAnimationGroup(AnimationGroupOptions options, const std::function<void(Animator&)>& changes,
                       std::function<void()> completion) {
  struct Group {
    Animator animator;
    AnimationGroupOptions options;
    std::function<void()> completion;
    Scheduler* scheduler = nullptr;
    double start = 0;

    void apply(double fraction) {
      for (const auto& c : animator.changes_) {
        const int p = static_cast<int>(c.property);
        if (!current(c.view, p, c.generation)) continue;
        // At fraction 1 the target itself is used below, so rounding in the mix cannot leave the
        // view slightly off.
        const Rect v = mix(c.from, c.to, fraction);
        if (c.property == Animator::Property::Alpha)
          setViewAlpha(c.view, fraction >= 1 ? c.to.origin.x : v.origin.x);
        else
          setViewFrame(c.view, fraction >= 1 ? c.to : v);
      }
    }
    bool finished = false;

    // The end is scheduled when the group starts, so it lands before steps that other code
    // schedules later for the same moment (a completion's follow-up reads the final values).
    void finish() {
      if (finished) return;
      finished = true;
      apply(1);
      if (completion) completion();
    }
    static void tick(const std::shared_ptr<Group>& g) {
      if (g->finished) return;
      const double elapsed = seconds(g->scheduler->now()) - g->start;
      // From the end on, finish does the work and the chain of ticks stops.
      if (elapsed >= g->options.duration) return;
      // 0.1 s into a 0.25 s group gives 0.4, which the curve then bends.
      g->apply(applyTiming(g->options.timing, elapsed / g->options.duration));
      g->scheduler->schedule(Queue::main(), secondsToNanos(kAnimationFrameInterval),
                             [g] { tick(g); });
    }
  };
  auto group = std::make_shared<Group>();
  group->options = options;
  group->completion = std::move(completion);
  if (changes) changes(group->animator);
  const QObject* clock = options.view;
  // Looked up after the changes ran, as they may be what supplies the view.
  for (const auto& c : group->animator.changes_)
    if (!clock && c.view) clock = c.view;
  Scheduler& scheduler = viewScheduler(clock);
  group->scheduler = &scheduler;
  group->start = seconds(scheduler.now());
  const bool timed = std::isfinite(options.duration) && options.duration > 0;
  if (!timed || group->animator.changes_.empty()) {
    group->apply(1);
    group->finished = true;
    // The values have landed already, but completion still goes through the queue instead of
    // running inside this call.
    scheduler.schedule(Queue::main(), Nanos(0), [group] {
      if (group->completion) group->completion();
    });
    return;
  }
  scheduler.schedule(Queue::main(), secondsToNanos(options.duration), [group] { group->finish(); });
  scheduler.schedule(Queue::main(), secondsToNanos(kAnimationFrameInterval),
                     [group] { Group::tick(group); });
}

}  // namespace wk
