/*
 * Runs the effects set on a widget's properties and repeats the run on a timer. A run begins from
 * setCallAnimation, from an unhide seen in event, or from repeatAnimation, and they all meet in
 * startAnimation, which launches each enabled effect independently, so effects can overlap. The
 * first two store the resting frame in MyFrame before anything moves; repeatAnimation puts that
 * frame back before the next run. Alpha 0 doubles as a signal between the steps: the slides and
 * fadeIn take it as waiting to appear and raise it to 1. Delayed steps read properties such as
 * Duration when they fire, not when they are scheduled.
 */
#include "widgets/animation/view_animation.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <cmath>

#include "platform/ui/layer.h"
#include "platform/ui/view.h"
#include "platform/ui/view_animator.h"

namespace wk {

namespace {

constexpr AnimationGroupOptions easeInOut(double seconds) {
  return {seconds, TimingFunction::EaseInEaseOut};
}

// -1 is the off value; every other number, NaN included, is on.
bool on(double v) {
  return !(v == -1);
}

// The centre stays put, and a negative d grows the rectangle: {10, 10, 100, 40} with d = -5
// becomes {5, 5, 110, 50}.
Rect insetBy(Rect r, double d) {
  return {r.origin.x + d, r.origin.y + d, r.size.width - 2 * d, r.size.height - 2 * d};
}

}  // namespace

ViewAnimation::ViewAnimation(QWidget* parent) : QWidget(parent) {
  viewLayer(this).setMasksToBounds(true);
}

Rect ViewAnimation::movedByEdge(Rect f, int edge) {
  switch (edge) {
    case 2:
      f.origin.y += f.size.height;
      break;
    case 4:
      f.origin.y -= f.size.height;
      break;
    case 3:
      f.origin.x += f.size.width;
      break;
    // startAnimation screens out -1 beforehand; slideIn or slideOut called directly with -1 ends
    // here and moves left.
    default:
      f.origin.x -= f.size.width;
  }
  return f;
}

void ViewAnimation::later(double seconds, void (ViewAnimation::*fn)()) {
  // The bare this is good enough because viewDelay gets the same view and drops the step once that
  // view is gone.
  viewDelay(this, seconds, [this, fn] { (this->*fn)(); });
}

// A pending loop is not cancelled, so loops from several calls share doLoop_ and count down the
// same DoLoopCount.
void ViewAnimation::setDoLoop(double seconds) {
  doLoop_ = seconds;
  later(seconds, &ViewAnimation::repeatAnimation);
}

void ViewAnimation::setCallAnimation(bool value) {
  callAnimation_ = value;
  setViewAlpha(this, 0);
  if (isHidden()) return;
  viewDelay(this, 0.1, [this] {
    // The frame is read when the delay ends, so a layout change made in the meantime is included.
    MyFrame = viewFrame(this);
    startAnimation();
  });
}

// The walk stops below the window, whose own flag is therefore not consulted. The attribute test
// leaves out widgets that are hidden merely because they have not been shown yet.
bool ViewAnimation::hiddenInWindow() const {
  // Only a view's own hidden flag counts: a closed or minimised window hides its views too (Qt
  // sends them hide and show events), and reopening it must not restart the run.
  for (const QWidget* w = this; w && !w->isWindow(); w = w->parentWidget())
    if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
  return false;
}

bool ViewAnimation::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::HideToParent:
    case QEvent::Hide:
      if (hiddenInWindow()) wasHidden_ = true;
      break;
    case QEvent::ShowToParent:
    case QEvent::Show:
      // If the view is unhidden while its parent is still hidden, wasHidden_ stays set, and the
      // run starts when the parent is shown.
      if (wasHidden_ && !hiddenInWindow()) {
        // Cleared first because one unhide can deliver both Show and ShowToParent; the second must
        // not start another run.
        wasHidden_ = false;
        const bool handled = QWidget::event(e);
        viewDidUnhide();
        return handled;
      }
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

void ViewAnimation::mousePressEvent(QMouseEvent* event) {
  QWindow* handle = window()->windowHandle();
  // startSystemMove returns false where the platform cannot move the window, and the press then
  // gets the default handling.
  if (event->button() == Qt::LeftButton && handle && handle->startSystemMove()) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void ViewAnimation::viewDidUnhide() {
  // Must precede startAnimation: slideIn moves the view off its place at once, and a later reading
  // would make repeats return to the wrong frame.
  MyFrame = viewFrame(this);
  startAnimation();
}

void ViewAnimation::startAnimation() {
  // slideIn comes before fadeIn because it raises alpha 0 to 1. In the reverse order it would undo
  // the zero alpha from which the fade starts.
  if (Slide != -1) slideIn();
  // OutDelay counts from the start of the run. With Delay 0, Duration 1 and OutDelay 3, the view
  // rests for 2 s between sliding in and sliding out.
  if (SlideOut != -1) later(OutDelay, &ViewAnimation::slideOut);
  if (Fade) fadeIn();
  // Hiding at the end passes through event and sets wasHidden_, so the next unhide starts a new
  // run.
  if (FadeOut) {
    QPointer<ViewAnimation> self(this);
    viewDelay(this, OutDelay, [self] {
      if (!self) return;
      runAnimationGroup(
          easeInOut(self->Duration), [&](Animator& a) { a.setAlpha(self, 0); },
          [self] {
            if (self && self->WillHide) self->setHidden(true);
          });
    });
  }
  if (on(Attraction)) {
    QPointer<ViewAnimation> self(this);
    const auto shakeAfter = [self](double seconds, double dx, double grow) {
      viewDelay(self, seconds, [self, dx, grow] {
        if (!self) return;
        const Rect f = viewFrame(self);
        self->shake({f.origin.x - dx, f.origin.y, f.size.width + grow, f.size.height});
      });
    };
    shakeAfter(Attraction, 3, 5);
    shakeAfter(2 * Attraction, 5, 10);
  }
  if (isBlinking) blink();
  if (on(Glow)) later(Delay, &ViewAnimation::glowGrow);
}

void ViewAnimation::fadeIn() {
  // A view at alpha 0.6 fades back to 0.6; one at 0 has no level to return to and fades to 1.
  if (viewAlpha(this) == 0) setViewAlpha(this, 1);
  const double target = viewAlpha(this);
  setViewAlpha(this, 0);
  viewDelay(this, Delay, [this, target] {
    runAnimationGroup(easeInOut(Duration), [&](Animator& a) { a.setAlpha(this, target); });
  });
}

void ViewAnimation::slideIn() {
  if (SlideSub) {
    later(0, &ViewAnimation::slideSubviews);
    return;
  }
  // The view must stand at its resting place here, since its current frame becomes the target. At
  // x 0 and 200 wide, Slide 3 starts it at x 200.
  const Rect final = viewFrame(this);
  setViewFrame(this, movedByEdge(final, Slide));
  if (viewAlpha(this) == 0) setViewAlpha(this, 1);
  viewDelay(this, Delay, [this, final] {
    runAnimationGroup(easeInOut(Duration), [&](Animator& a) { a.setFrame(this, final); });
  });
}

void ViewAnimation::slideSubviews() {
  if (viewAlpha(this) == 0) setViewAlpha(this, 1);
  // The stagger belongs to this slide: each subview's move starts after Delay and lasts 0.2 s
  // longer than the one before.
  auto stagger = std::make_shared<double>(0);
  const Rect v = viewFrame(this);
  for (QWidget* sub : subviews(this)) {
    const Rect f = viewFrame(sub);
    Rect start = f;
    // Just the coordinate along the slide changes, so a subview travels in a straight line and
    // keeps its size.
    switch (Slide) {
      case 2:
        start.origin.y = v.origin.y + v.size.height;
        break;
      case 4:
        start.origin.y = v.origin.y - v.size.height;
        break;
      case 3:
        start.origin.x = v.origin.x + v.size.width;
        break;
      default:
        start.origin.x = v.origin.x - v.size.width;
    }
    setViewFrame(sub, start);
    QPointer<QWidget> weakSub(sub);
    QPointer<ViewAnimation> self(this);
    // The steps share one counter: with Duration 1, three subviews take 1, 1.2 and 1.4 s. A step
    // whose subview is gone returns before adding to it.
    viewDelay(this, Delay, [self, weakSub, f, stagger] {
      if (!self || !weakSub) return;
      runAnimationGroup(easeInOut(self->Duration + *stagger),
                        [&](Animator& a) { a.setFrame(weakSub, f); });
      *stagger += 0.2;
    });
  }
}

void ViewAnimation::slideOut() {
  if (viewAlpha(this) == 0) setViewAlpha(this, 1);
  const Rect end = movedByEdge(viewFrame(this), SlideOut);
  QPointer<ViewAnimation> self(this);
  viewDelay(this, 0, [self, end] {
    if (!self) return;
    runAnimationGroup(
        easeInOut(self->Duration), [&](Animator& a) { a.setFrame(self, end); },
        [self] {
          if (!self) return;
          if (self->WillHide) self->setHidden(true);
          if (self->WillRemove) {
            // Detaching acts at once, while deleteLater waits for the event loop, so the view is
            // not destroyed inside its own completion callback.
            self->setParent(nullptr);
            self->deleteLater();
          }
        });
  });
}

void ViewAnimation::blink() {
  Layer& layer = viewLayer(this);
  if (isBlinking) {
    LayerAnimation pulse{.keyPath = "opacity", .values = {{1}, {0.7}, {1}}, .duration = 2};
    pulse.repeatCount = HUGE_VAL;
    layer.addAnimation(pulse);
  } else {
    // Clears every animation on the layer, a running shake included, not just the pulse.
    layer.removeAllAnimations();
    layer.addAnimation({.keyPath = "opacity", .values = {{1}}, .duration = 1});
  }
}

void ViewAnimation::shake(Rect rect) {
  Layer& layer = viewLayer(this);
  const Rect f = layer.frame();
  LayerAnimation move{.keyPath = "position",
                      .values = {{f.origin.x, f.origin.y}, {rect.origin.x, rect.origin.y}},
                      .duration = 0.1};
  move.repeatCount = HUGE_VAL;
  // One swing is 0.1 s out and 0.1 s back, so one second holds five.
  move.repeatDuration = 1;
  move.autoreverses = true;
  move.animationID = "shake";
  layer.addAnimation(move, "position");
}

void ViewAnimation::glowGrow() {
  runAnimationGroup(easeInOut(Duration),
                    [&](Animator& a) { a.setFrame(this, insetBy(viewFrame(this), -Glow)); });
  later(Duration, &ViewAnimation::glowShrink);
}

void ViewAnimation::glowShrink() {
  runAnimationGroup(easeInOut(Duration),
                    [&](Animator& a) { a.setFrame(this, insetBy(viewFrame(this), Glow)); });
  later(Delay, &ViewAnimation::glowGrow);
}

void ViewAnimation::repeatAnimation() {
  // Returning here ends the loop, as nothing more is scheduled. Unhiding gives a single run;
  // setDoLoop starts a new loop.
  if (DoLoopCount <= 0 || isHidden()) return;
  setViewAlpha(this, 0);
  setViewFrame(this, MyFrame);
  startAnimation();
  later(doLoop_, &ViewAnimation::repeatAnimation);
  // Counts repeats, not the first run: with 3, three repeats run and the fourth call returns.
  --DoLoopCount;
}

}  // namespace wk
