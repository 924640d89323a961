#include "widgets/controls/focus_ring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>

namespace wk {

namespace {

constexpr const char* kRingName = "focusRing";

}  // namespace

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window), window_(window) {
  setObjectName(kRingName);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
  follow(window->focusWidget());
}

FocusRing* FocusRing::install(QWidget* window) {
  if (!window) return nullptr;
  if (FocusRing* ring = of(window)) return ring;
  return new FocusRing(window);
}

FocusRing* FocusRing::of(const QWidget* window) {
  return window ? window->findChild<FocusRing*>(kRingName) : nullptr;
}

void FocusRing::follow(QWidget* now) {
  if (!window_ || !now || now->window() != window_ || !qobject_cast<QAbstractButton*>(now)) {
    // Focus elsewhere in the window, or in another window: no ring; the window keeps its
    // focus control for when it comes back.
    if (now && window_ && now->window() == window_) setWidget(nullptr);
    if (!now || (window_ && now->window() == window_)) hide();
    return;
  }
  setWidget(now);
  show();
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(QColor(255, 255, 255, 230), 2));
  painter.drawRoundedRect(outer, 4, 4);
  painter.setPen(QPen(QColor(10, 60, 140), 2));
  painter.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
}

}  // namespace wk
