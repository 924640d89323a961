/*
 * Implements a button that signals hover through its alpha and cursor, a button that draws its
 * title inside a padding, and the tracking set-up shared with Button. For the first,
 * awakeFromNib() fixes the resting alpha, then the tracking callback drives showHover().
 */
#include "widgets/controls/button_alpha.h"

#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

#include "platform/ui/layer.h"
#include "platform/ui/view.h"

namespace wk {

void installButtonTracking(QWidget* button, TrackingRect& tracking, bool refreshLater) {
  tracking.install(boundsOf(button), false);
  if (!refreshLater) return;
  // In Button and ButtonAlpha the rectangle is a member of the button, so a null t also means the
  // button is gone and its raw pointer must not be used.
  viewDelay(button, 5.0, [button, t = QPointer<TrackingRect>(&tracking)] {
    if (t) t->install(boundsOf(button), false);
  });
}

ButtonAlpha::ButtonAlpha(QWidget* parent)
    : QPushButton(parent),
      tracking_(this, [this](bool inside) { showHover(inside); }),
      liveResize_(this, [this] { viewDidEndLiveResize(); }) {}

void ButtonAlpha::showHover(bool hover) {
  if (!isEnabled()) {
    setViewAlpha(this, 0.5);
    return;
  }
  setCursor(hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (!hover)
    setViewAlpha(this, alphaBack);
  else if (alphaHover != -1)
    setViewAlpha(this, alphaHover);
}

void ButtonAlpha::awakeFromNib() {
  viewLayer(this);
  setViewAlpha(this, 0.7);
  alphaBack = viewAlpha(this);
  if (!momentaryChange) return;
  showHover(isCheckable() && isChecked());
  installButtonTracking(this, tracking_, trackingUpdate);
}

void ButtonAlpha::viewDidEndLiveResize() {
  if (momentaryChange && trackingUpdate) tracking_.install(boundsOf(this), false);
}

ButtonCell::ButtonCell(QWidget* parent) : QPushButton(parent) {}

void ButtonCell::setPadding(QSizeF p) {
  cell_.padding = {p.width(), p.height()};
  // sizeHint() depends on the padding, so the layout has to ask again.
  updateGeometry();
  update();
}

QSize ButtonCell::sizeHint() const {
  const QSize base = QPushButton::sizeHint();
  const Size grown = cell_.cellSizeForBounds({double(base.width()), double(base.height())});
  // Rounds up so that a fractional size cannot cut into the padding: 60.4 becomes 61.
  return {int(std::ceil(grown.width)), int(std::ceil(grown.height))};
}

QSize ButtonCell::minimumSizeHint() const {
  return sizeHint();
}

void ButtonCell::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString title = option.text;
  // With its text removed the style draws only the button's body; the title then goes into
  // titleRect(), wrapping if needed.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setPen(palette().color(QPalette::ButtonText));
  painter.drawText(titleRect(), Qt::AlignCenter | Qt::TextWordWrap, title);
}

}  // namespace wk
