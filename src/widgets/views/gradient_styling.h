// The gradient and shadow property set that panels, boxes and buttons carry, and its two styling
// routines. Setting a switch schedules its routine 0.1 s later on the view's scheduler, and the
// routine reads the values current then, so a form may set colours after the switch. The gradient
// is one layer per view, kept at index 0 below every other sublayer. Offsets are y-up: (3, -3)
// falls to the right and below.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/ui/layer.h"

namespace wk {

class GradientShadowStyle {
 public:
  // The style belongs to the view (a member of it) and lives as long as it.
  explicit GradientShadowStyle(QWidget* view, Size shadowOffset = {1, 1});

  Color topColor{1, 0, 0, 1};
  Color bottomColor{1, 1, 0, 1};
  Point startPoint{0, 0.5};
  Point endPoint{1, 0.5};
  Color shadowColor{0, 0, 0, 1};
  double shadowRadius = 1.0;
  float shadowOpacity = 1.0f;
  Size shadowOffset;

  bool gradientOn() const { return gradientOn_; }
  bool shadowOn() const { return shadowOn_; }
  // Store the switch, then run the routine 0.1 s later whatever the value: the owner's own
  // routine when given, else applyGradient() with the view's corner radius or applyShadow().
  void setGradientOn(bool on, std::function<void()> routine = {});
  void setShadowOn(bool on, std::function<void()> routine = {});

  // The routines; each does nothing while its switch is off. The gradient takes the corner
  // radius it is given (each owner says where it comes from).
  void applyGradient(double cornerRadius);
  void applyShadow();

  const std::shared_ptr<GradientLayer>& gradientLayer() const { return gradient_; }

 private:
  void schedule(std::function<void()> routine);

  QPointer<QWidget> view_;
  std::shared_ptr<GradientLayer> gradient_ = std::make_shared<GradientLayer>();
  bool gradientOn_ = false, shadowOn_ = false;
};

}  // namespace wk
