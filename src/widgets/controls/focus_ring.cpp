#include "widgets/controls/focus_ring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>

#include "platform/ui/application_filter.h"

namespace wk {

namespace {

constexpr const char* kRingName = "focusRing";
// The ring stands this far around its control: a light line outside a dark one.
constexpr int kRingWidth = 4;

// Room around the control for the whole ring, unmasked (the platform's mask keeps only a thin
// band, in which a light line vanishes on a light page).
class RingStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) return kRingWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_FocusFrame_Mask) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

bool g_keyboardInUse = false;

// The desktop's focus-visible habit: a key press shows the rings, in every window (one opened by
// that key too); a pointer press puts them away.
class KeyboardWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // A key that a shortcut takes reaches the program only as its override request.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && !g_keyboardInUse) {
      FocusRing::setKeyboardInUse(true);
    } else if (event->type() == QEvent::MouseButtonPress && g_keyboardInUse) {
      FocusRing::setKeyboardInUse(false);
    }
    return false;
  }
};

}  // namespace

bool FocusRing::keyboardInUse() {
  return g_keyboardInUse;
}

void FocusRing::setKeyboardInUse(bool inUse) {
  g_keyboardInUse = inUse;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (FocusRing* ring = of(top)) ring->follow(top->focusWidget());
  }
}

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window), window_(window) {
  installApplicationFilter<KeyboardWatch>("wkFocusRingKeyboardWatch");
  setObjectName(kRingName);
  auto* style = new RingStyle;
  style->setParent(this);
  setStyle(style);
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
  if (!window_ || !now || now->window() != window_ || !qobject_cast<QAbstractButton*>(now) ||
      !g_keyboardInUse) {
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
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (picture_.size() != pixels || picture_.devicePixelRatioF() != ratio) {
    picture_ = QPixmap(pixels);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pens are centred on their path: each line keeps to its half of the ring.
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(255, 255, 255, 235), 2));
    painter.drawRoundedRect(outer, 5, 5);
    painter.setPen(QPen(QColor(10, 60, 140), 2));
    painter.drawRoundedRect(outer.adjusted(2, 2, -2, -2), 4, 4);
  }
  QPainter(this).drawPixmap(0, 0, picture_);
}

}  // namespace wk
