/*
 * Stores the gradient and shadow switches and copies the style's values onto the view's layer a
 * moment later. A setter picks the owner's routine or the default one and hands it to schedule,
 * and the routine checks the switch again when it runs. Both routines set masksToBounds on the
 * same layer, to opposite values, so the last to run decides whether it clips.
 */
#include "widgets/views/gradient_styling.h"

#include "platform/ui/view.h"
#include "widgets/views/view_categories.h"

namespace wk {

GradientShadowStyle::GradientShadowStyle(QWidget* view, Size offset)
    : shadowOffset(offset), view_(view) {}

void GradientShadowStyle::schedule(std::function<void()> routine) {
  // Dropped when the view has gone; the style lives in the view, so it is gone with it.
  viewDelay(view_, 0.1, std::move(routine));
}

void GradientShadowStyle::setGradientOn(bool on, std::function<void()> routine) {
  gradientOn_ = on;
  // The corner radius is read when the routine runs, not when the switch is set.
  if (!routine) routine = [this] { applyGradient(cornerRadius(view_)); };
  schedule(std::move(routine));
}

void GradientShadowStyle::setShadowOn(bool on, std::function<void()> routine) {
  shadowOn_ = on;
  if (!routine) routine = [this] { applyShadow(); };
  schedule(std::move(routine));
}

void GradientShadowStyle::applyGradient(double radius) {
  if (!gradientOn_ || !view_) return;
  Layer& layer = viewLayer(view_);
  layer.setMasksToBounds(true);
  // The frame is relative to the layer that holds it, hence the zero origin: a 200 by 100 layer
  // placed at (20, 30) gives {0, 0, 200, 100}.
  gradient_->setFrame({0, 0, layer.frame().size.width, layer.frame().size.height});
  gradient_->setColors({topColor, bottomColor});
  gradient_->setStartPoint(startPoint);
  gradient_->setEndPoint(endPoint);
  layer.insertSublayer(gradient_, 0);
  gradient_->setAutoresizingMask(Layer::kWidthSizable | Layer::kHeightSizable);
  gradient_->setCornerRadius(radius);
  gradient_->setMasksToBounds(true);
}

void GradientShadowStyle::applyShadow() {
  if (!shadowOn_ || !view_) return;
  if (QWidget* parent = view_->parentWidget()) viewLayer(parent);
  Layer& layer = viewLayer(view_);
  layer.setShadowOpacity(shadowOpacity);
  layer.setShadowColor(shadowColor);
  layer.setShadowOffset(shadowOffset);
  layer.setShadowRadius(shadowRadius);
  // The shadow falls outside the bounds, where clipping would cut it off.
  layer.setMasksToBounds(false);
}

}  // namespace wk
