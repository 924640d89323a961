/*
 * Colour and geometry helpers for the controls, and two event filters that belong to the view they
 * watch. TrackingRect turns enter, move and leave events into positions and calls back when the
 * inside state flips; LiveResizeWatcher restarts a delay at each resize. Both return false, so the
 * view still gets its events.
 */
#include "widgets/controls/control_support.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <algorithm>

#include "platform/graphics/color_qt.h"
#include "platform/ui/view.h"

namespace wk {

bool isClear(const Color& color) {
  return color == Color{0, 0, 0, 0};
}

Color controlAccentColor() {
  return fromQColor(QApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

Color shiftedColor(const Color& color, double s) {
  return Color{std::min(1.0, color.red + s), std::min(1.0, color.green + s),
               std::min(1.0, color.blue + s), 1.0};
}

QRectF boundsOf(const QWidget* view) {
  return QRectF(0, 0, view->width(), view->height());
}

TrackingRect::TrackingRect(QWidget* view, std::function<void(bool)> onChange)
    : QObject(view), view_(view), onChange_(std::move(onChange)) {
  // Without mouse tracking Qt sends moves only while a button is held, and a pointer crossing the
  // rectangle's edge inside the view would go unnoticed.
  view->setMouseTracking(true);
  view->installEventFilter(this);
}

int TrackingRect::install(const QRectF& rect, bool assumeInside) {
  rect_ = rect;
  inside_ = assumeInside;
  return ++number_;
}

void TrackingRect::remove() {
  rect_.reset();
  inside_ = false;
}

void TrackingRect::pointerAt(std::optional<QPointF> position) {
  if (!rect_) return;
  const bool inside = position && rect_->contains(*position);
  if (inside == inside_) return;
  // Stored before the call, so a callback that feeds a position back in compares it with the new
  // state.
  inside_ = inside;
  if (onChange_) onChange_(inside);
}

bool TrackingRect::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_) return false;
  switch (event->type()) {
    case QEvent::Enter:
      pointerAt(static_cast<QEnterEvent*>(event)->position());
      break;
    case QEvent::MouseMove:
      pointerAt(static_cast<QMouseEvent*>(event)->position());
      break;
    case QEvent::Leave:
      pointerAt(std::nullopt);
      break;
    default:
      break;
  }
  return false;
}

LiveResizeWatcher::LiveResizeWatcher(QWidget* view, std::function<void()> ended)
    : QObject(view), ended_(std::move(ended)) {
  view->installEventFilter(this);
}

bool LiveResizeWatcher::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // Only the newest delay may report: after resizes 1, 2 and 3 in quick succession, delays 1 and
    // 2 find generation 3 and do nothing.
    const int generation = ++generation_;
    viewDelay(this, kLiveResizeSettle, [this, generation] {
      if (generation_ == generation && ended_) ended_();
    });
  }
  return false;
}

}  // namespace wk
