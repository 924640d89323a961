/*
 * Draws one image within a view's layer tree, placed by a gravity name. The setters store their
 * value and call changed(); painting asks placement() for the rectangle and clips to the target.
 * contentsLayer() reuses the sublayer it finds, so repeated calls for a view work on the same one.
 */
#include "widgets/images/contents_layer.h"

#include <algorithm>

namespace wk {

void ContentsLayer::setContents(std::optional<Image> image) {
  contents_ = std::move(image);
  changed();
}

void ContentsLayer::setContentsGravity(std::string gravity) {
  gravity_ = std::move(gravity);
  changed();
}

QRectF ContentsLayer::placement(const QRectF& t) const {
  if (!contents_) return {};
  const double w = contents_->size().width, h = contents_->size().height;
  if (gravity_ == "resizeAspect" || gravity_ == "resizeAspectFill") {
    // An image with an empty side has no aspect ratio, and the scales below would divide by zero.
    if (w <= 0 || h <= 0) return t;
    const double sx = t.width() / w, sy = t.height() / h;
    // For 200 x 100 in a 100 x 100 target, the smaller scale 0.5 gives 100 x 50 with bands above
    // and below; the larger scale 1 gives 200 x 100, overhanging 50 on each side.
    const double s = gravity_ == "resizeAspect" ? std::min(sx, sy) : std::max(sx, sy);
    QRectF r(0, 0, w * s, h * s);
    r.moveCenter(t.center());
    return r;
  }
  const bool left = gravity_ == "left" || gravity_ == "topLeft" || gravity_ == "bottomLeft";
  const bool right = gravity_ == "right" || gravity_ == "topRight" || gravity_ == "bottomRight";
  const bool top = gravity_ == "top" || gravity_ == "topLeft" || gravity_ == "topRight";
  const bool bottom = gravity_ == "bottom" || gravity_ == "bottomLeft" || gravity_ == "bottomRight";
  if (!(left || right || top || bottom || gravity_ == "center")) return t;
  // An axis that the name does not mention is centred: "top" puts a 40 x 20 image at (30, 0) in a
  // 100 x 100 target.
  const double x = left ? t.left() : right ? t.right() - w : t.center().x() - w / 2;
  const double y = top ? t.top() : bottom ? t.bottom() - h : t.center().y() - h / 2;
  return {x, y, w, h};
}

void ContentsLayer::paintContent(QPainter& painter, const QRectF& target) const {
  if (!contents_) return;
  painter.save();
  // Intersecting keeps a clip already set on the painter in force.
  painter.setClipRect(target, Qt::IntersectClip);
  contents_->draw(painter, placement(target));
  painter.restore();
}

ContentsLayer* existingContentsLayer(const QWidget* view) {
  Layer* root = existingViewLayer(view);
  if (!root) return nullptr;
  for (const auto& sub : root->sublayers()) {
    if (auto* contents = dynamic_cast<ContentsLayer*>(sub.get())) return contents;
  }
  return nullptr;
}

ContentsLayer& contentsLayer(QWidget* view) {
  if (ContentsLayer* existing = existingContentsLayer(view)) return *existing;
  Layer& root = viewLayer(view);
  auto layer = std::make_shared<ContentsLayer>();
  layer->setFrame({0, 0, root.frame().size.width, root.frame().size.height});
  layer->setAutoresizingMask(Layer::kWidthSizable | Layer::kHeightSizable);
  // The root has to keep the layer alive: the reference returned is good only while it stays among
  // the sublayers.
  root.insertSublayer(layer, 0);
  return *layer;
}

void showImageContents(QWidget* view, std::optional<Image> image, const std::string& gravity) {
  ContentsLayer& layer = contentsLayer(view);
  layer.setContentsGravity(gravity);
  layer.setContents(std::move(image));
}

}  // namespace wk
