/*
 * Swaps one child controller's view for another's, with an optional slide or fade, and resizes
 * masked views along with their superview. A transition puts the incoming view at its starting
 * frame, moves both views in one animation group and takes the outgoing view out in that group's
 * completion. Masks are dynamic properties on the views themselves; one event filter per superview
 * reads them at each resize and writes new frames. Frames are y-up throughout, unlike Qt's widget
 * geometry.
 */
#include "platform/ui/transition.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "platform/ui/layer.h"
#include "platform/ui/view_animator.h"

namespace wk {

namespace {

constexpr const char* kMask = "wkAutoresizingMask";
constexpr const char* kFollower = "wk.autoresizing";
// The child's last computed frame with its fractions, which whole-pixel widget geometry would
// lose.
constexpr const char* kExactFrame = "wkAutoresizingFrame";

bool isChild(ViewController* parent, ViewController* child) {
  const auto& list = parent->childViewControllers();
  return std::find(list.begin(), list.end(), child) != list.end();
}

Rect shifted(Rect r, double dx, double dy) {
  r.origin.x += dx;
  r.origin.y += dy;
  return r;
}

// One axis: the change d goes in equal parts to the low margin, the size and the high margin
// that are flexible.
void share(double d, bool low, bool size, bool high, double& origin, double& length) {
  // The high margin's part is never stored, it is what remains: with d = 10 and only the two
  // margins flexible, parts is 2, the origin moves by 5 and the length stays.
  const int parts = int(low) + int(size) + int(high);
  if (parts == 0) return;
  if (low) origin += d / parts;
  if (size) length += d / parts;
}

// Resizes the masked children of one superview by its change of size.
class AutoresizingFollower : public QObject {
 public:
  // The first change is measured from the superview's size at this moment.
  explicit AutoresizingFollower(QWidget* superview) : QObject(superview), size_(superview->size()) {
    setObjectName(kFollower);
    superview->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Resize || watched != parent()) return false;
    auto* superview = static_cast<QWidget*>(watched);
    const QSize now = superview->size();
    const int dw = now.width() - size_.width(), dh = now.height() - size_.height();
    const int oldHeight = size_.height();
    size_ = now;
    for (QObject* o : superview->children()) {
      auto* child = qobject_cast<QWidget*>(o);
      const int mask = child ? autoresizingMask(child) : 0;
      // A window's geometry is not relative to its parent, so it takes no share.
      if (!mask || child->isWindow()) continue;
      // Halves are kept between steps, so that a centred view does not creep during a drag.
      // The y-up frame in the superview's old size.
      const QRect g = child->geometry();
      Rect f{{double(g.x()), double(oldHeight - g.y() - g.height())},
             {double(g.width()), double(g.height())}};
      const QVariant exact = child->property(kExactFrame);
      if (exact.isValid()) {
        const QRectF e = exact.toRectF();
        const Rect kept{{e.x(), e.y()}, {e.width(), e.height()}};
        // The kept fractions count only while they round to the child's present geometry; a view
        // placed elsewhere meanwhile starts from its new place. From a kept x of 50.5, a centred
        // view whose superview widens by 1 goes to 51.
        const auto same = [](double a, double b) { return std::lround(a) == std::lround(b); };
        if (same(kept.origin.x, f.origin.x) && same(kept.origin.y, f.origin.y) &&
            same(kept.size.width, f.size.width) && same(kept.size.height, f.size.height)) {
          f = kept;
        }
      }
      share(dw, mask & kViewMinXMargin, mask & kViewWidthSizable, mask & kViewMaxXMargin,
            f.origin.x, f.size.width);
      share(dh, mask & kViewMinYMargin, mask & kViewHeightSizable, mask & kViewMaxYMargin,
            f.origin.y, f.size.height);
      child->setProperty(kExactFrame, QRectF(f.origin.x, f.origin.y, f.size.width, f.size.height));
      setViewFrame(child, f);
    }
    // The superview still gets the resize event for its own handling.
    return false;
  }

 private:
  QSize size_;
};

}  // namespace

// The follower is made for the parent the view has now, so put the view in its superview before
// setting the mask. Siblings share one follower, found by its object name, and it is deleted with
// the superview.
void setAutoresizingMask(QWidget* view, int mask) {
  if (!view) return;
  view->setProperty(kMask, mask);
  QWidget* superview = view->parentWidget();
  if (superview && !superview->findChild<QObject*>(kFollower, Qt::FindDirectChildrenOnly))
    new AutoresizingFollower(superview);
}

// A view without the property gives 0, the value the follower skips.
int autoresizingMask(const QWidget* view) {
  return view ? view->property(kMask).toInt() : 0;
}

void transitionFromViewController(ViewController* parent, ViewController* from, ViewController* to,
                                  int options, std::function<void()> completion) {
  if (!parent || !from || !to || from == to || !isChild(parent, from) || !isChild(parent, to))
    return;
  QWidget* fromView = from->view();
  QWidget* toView = to->view();
  QWidget* superview = fromView->parentWidget() ? fromView->parentWidget() : parent->view();
  const Rect frame = viewFrame(fromView);
  // Qt hides a widget when its parent changes, hence the show() below.
  if (toView->parentWidget() != superview) toView->setParent(superview);
  setViewFrame(toView, frame);
  toView->show();
  toView->raise();

  const int kind = options & ~TransitionAllowUserInteraction;
  Rect toStart = frame, fromEnd = frame;
  const double w = frame.size.width, h = frame.size.height;
  // Clearing 256 turns forward (320) into 64, left, and backward (384) into 128, right. A mix such
  // as 65 matches no case and is no crossfade either, so the views switch at once.
  switch (kind & ~256) {  // forward and backward are left and right here
    case TransitionSlideLeft:
      toStart = shifted(frame, w, 0);
      fromEnd = shifted(frame, -w, 0);
      break;
    case TransitionSlideRight:
      toStart = shifted(frame, -w, 0);
      fromEnd = shifted(frame, w, 0);
      break;
    case TransitionSlideUp:
      // With y upwards, the new view starts one height below and the old one leaves above.
      toStart = shifted(frame, 0, -h);
      fromEnd = shifted(frame, 0, h);
      break;
    case TransitionSlideDown:
      toStart = shifted(frame, 0, h);
      fromEnd = shifted(frame, 0, -h);
      break;
    default:
      break;
  }
  const bool fade = kind == TransitionCrossfade;
  // A slide over a zero width or height leaves toStart equal to frame and so counts as not
  // animated.
  const bool animated = fade || toStart != frame;
  setViewFrame(toView, toStart);
  if (fade) setViewAlpha(toView, 0);
  const double fromAlpha = viewAlpha(fromView);
  QPointer<QWidget> weakFrom(fromView);
  runAnimationGroup(
      {animated ? kTransitionDuration : 0.0, TimingFunction::EaseInEaseOut},
      [&](Animator& a) {
        if (!animated) return;
        a.setFrame(toView, frame);
        a.setFrame(fromView, fromEnd);
        if (fade) {
          a.setAlpha(toView, 1);
          a.setAlpha(fromView, 0);
        }
      },
      [weakFrom, frame, fromAlpha, completion = std::move(completion)] {
        // The old view leaves its superview as it was before the transition.
        if (weakFrom) {
          weakFrom->hide();
          weakFrom->setParent(nullptr);
          setViewFrame(weakFrom, frame);
          setViewAlpha(weakFrom, fromAlpha);
        }
        // Runs even when the old view was destroyed during the animation.
        if (completion) completion();
      });
}

}  // namespace wk
