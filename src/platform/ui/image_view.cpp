/*
 * Paints one optional image centred in the widget; its setters store a value and request a
 * repaint.
 */
#include "platform/ui/image_view.h"

#include <QPainter>
#include <algorithm>

namespace wk {

BaseImageView::BaseImageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void BaseImageView::setImage(std::optional<Image> image) {
  image_ = std::move(image);
  update();
}

void BaseImageView::setFrameCenterRotation(double degrees) {
  rotation_ = degrees;
  update();
}

void BaseImageView::paintEvent(QPaintEvent*) {
  if (!image_ || !image_->isValid()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  // The smaller ratio lets both sides fit: a 200 x 100 image in a 100 x 100 view gets scale 0.5
  // and is drawn 100 x 50.
  const double scale =
      std::min(bounds.width() / image_->size().width, bounds.height() / image_->size().height);
  const QSizeF drawn(image_->size().width * scale, image_->size().height * scale);
  // The origin moves to the centre first, so the rotation turns about it.
  p.translate(bounds.center());
  p.rotate(-rotation_);  // Qt turns clockwise on screen
  image_->draw(p, QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn),
               palette().color(QPalette::WindowText));
}

}  // namespace wk
