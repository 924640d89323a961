// Animation groups for views: the changes made through the Animator run from the current value
// to the new one over the group's duration and timing curve, in steps on the views' scheduler (so
// tests drive them with a virtual clock). A newer group that animates the same property of the
// same view takes over from the current value; the older one stops touching it but still
// completes. A group that changes nothing animatable completes on the next turn.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/core/timing.h"
#include "platform/graphics/geometry.h"

namespace wk {

struct AnimationGroupOptions {
  double duration = 0.25;  // seconds; zero, negative or not finite: the changes land at once
  TimingFunction timing = TimingFunction::EaseInEaseOut;
  // The view whose tree's scheduler runs the group (see viewScheduler); without one, that of the
  // first view the changes animate, else the process-wide one.
  const QObject* view = nullptr;
};

class Animator {
 public:
  // The view's alpha (see setViewAlpha) and its y-up frame (see setViewFrame).
  void setAlpha(QWidget* view, double alpha);
  void setFrame(QWidget* view, Rect frame);

 private:
  friend void runAnimationGroup(AnimationGroupOptions, const std::function<void(Animator&)>&,
                                std::function<void()>);
  enum class Property { Alpha, Frame };
  struct Change {
    QPointer<QWidget> view;
    Property property;
    Rect from, to;  // alpha in origin.x
    long long generation = 0;
  };
  std::vector<Change> changes_;
};

// Runs changes now, against an Animator, and animates what they set; completion runs on the main
// queue once the group's duration has passed.
void runAnimationGroup(AnimationGroupOptions options, const std::function<void(Animator&)>& changes,
                       std::function<void()> completion = {});

// Seconds between two steps of a running group or layer animation.
inline constexpr double kAnimationFrameInterval = 1.0 / 60.0;

}  // namespace wk
