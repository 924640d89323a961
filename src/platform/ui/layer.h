// Layers: what a view paints under its own content (background, border, rounded corners,
// clipping, gradient and shape sublayers), plus presentation-only animations that change what
// is shown without touching the model values. Frames are y-up within the superlayer (a view's
// root layer covers the view's bounds). A view's alpha and its layer's shadow are painted by one
// combined effect, as Qt gives a widget a single graphics effect.
#pragma once

#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/core/timing.h"
#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/path.h"

namespace wk {

// An animation of one layer property ("opacity": one value; "position": a frame as x, y,
// width, height) along evenly spaced keyframes. It starts `beginOffset` seconds after it was
// added and lasts `duration` per cycle; `repeatCount` (may be infinite) or `repeatDuration`
// bound the cycles; it shows its last value after the end only with `fillForwards`.
struct LayerAnimation {
  std::string keyPath;
  std::vector<std::vector<double>> values;
  double duration = 0.25;
  double beginOffset = 0;
  double repeatCount = 1;
  double repeatDuration = 0;
  bool autoreverses = false;
  bool fillForwards = false;
  TimingFunction timing = TimingFunction::Linear;
  std::string animationID;

  // The animated value at a time since it was added; none before it starts and after it ends
  // (unless it fills forwards).
  std::optional<std::vector<double>> valueAt(double elapsed) const;
  double activeDuration() const;
};

class Layer : public std::enable_shared_from_this<Layer> {
 public:
  enum class LineCap { Butt, Round, Square };
  enum class LineJoin { Miter, Round, Bevel };

  virtual ~Layer() = default;

  Rect frame() const { return frame_; }
  // A size change carries over to sublayers whose autoresizing mask is width-sizable (2) or
  // height-sizable (16).
  void setFrame(Rect r);
  int autoresizingMask() const { return autoresizing_; }
  void setAutoresizingMask(int mask) { autoresizing_ = mask; }
  static constexpr int kWidthSizable = 2, kHeightSizable = 16;

  std::optional<Color> backgroundColor() const { return background_; }
  void setBackgroundColor(std::optional<Color> c);
  std::optional<Color> borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<Color> c);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double w);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r);
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool m);
  double opacity() const { return opacity_; }
  void setOpacity(double o);
  bool isHidden() const { return hidden_; }
  void setHidden(bool h);

  // Shadow, painted by the host view's effect: none while the opacity is 0 or no colour is set.
  std::optional<Color> shadowColor() const { return shadowColor_; }
  void setShadowColor(std::optional<Color> c);
  double shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(double o);
  Size shadowOffset() const { return shadowOffset_; }  // y-up: a negative height falls below
  void setShadowOffset(Size s);
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double r);

  const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
  void addSublayer(std::shared_ptr<Layer> layer);
  // Index clamped to the list; a layer that has a superlayer leaves it first.
  void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
  void removeFromSuperlayer();
  Layer* superlayer() const { return superlayer_; }

  // Adds an animation under a key (an empty key makes a fresh one), replacing the one there.
  void addAnimation(LayerAnimation animation, std::string key = {});
  void removeAnimation(const std::string& key);
  void removeAllAnimations();
  std::vector<std::string> animationKeys() const;
  const LayerAnimation* animation(const std::string& key) const;
  bool hasRunningAnimations() const;

  // The model values overridden by running animations (the one added last wins).
  double presentedOpacity() const;
  Rect presentedFrame() const;

  // Paints this layer and its sublayers into target (painter coordinates, y-down) standing for
  // the layer's bounds.
  void render(QPainter& painter, const QRectF& target) const;
  // The parts render() draws: background, content and sublayers without the layer's own
  // opacity; then the border above them.
  void renderBody(QPainter& painter, const QRectF& target) const;
  void renderBorder(QPainter& painter, const QRectF& target) const;

  // Called after every change; a view's root layer repaints its view.
  void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
  // The view whose root layer this is (viewLayer records it): its tree's scheduler is the clock
  // of this layer's animations and of its sublayers'. A layer of no view runs on the
  // process-wide scheduler.
  void setHostView(QObject* view) { hostView_ = view; }
  Scheduler& scheduler() const;

 protected:
  // Paints what the layer itself holds, above its background and below its sublayers.
  virtual void paintContent(QPainter&, const QRectF&) const {}
  void changed();
  // The bounds with the corner radius, which background, gradient, border and clipping follow.
  QPainterPath boundsShape(const QRectF& target) const;

 private:
  struct Running {
    std::string key;
    LayerAnimation animation;
    double addedAt;
  };
  std::optional<std::vector<double>> presented(const std::string& keyPath) const;

  Rect frame_;
  std::optional<Color> background_, borderColor_, shadowColor_;
  double borderWidth_ = 0, cornerRadius_ = 0, opacity_ = 1;
  double shadowOpacity_ = 0, shadowRadius_ = 3;
  Size shadowOffset_{0, -3};
  bool masksToBounds_ = false, hidden_ = false;
  int autoresizing_ = 0;
  std::vector<std::shared_ptr<Layer>> sublayers_;
  Layer* superlayer_ = nullptr;
  std::vector<Running> animations_;
  int nextAnonymous_ = 0;
  std::function<void()> onChange_;
  QPointer<QObject> hostView_;
};

// A linear gradient over the layer's bounds. Points are in the unit square, y-up (the default
// runs from the top centre down to the bottom centre); without locations the colours are
// evenly spaced.
class GradientLayer : public Layer {
 public:
  const std::vector<Color>& colors() const { return colors_; }
  void setColors(std::vector<Color> colors);
  const std::vector<double>& locations() const { return locations_; }
  void setLocations(std::vector<double> locations);
  Point startPoint() const { return start_; }
  Point endPoint() const { return end_; }
  void setStartPoint(Point p);
  void setEndPoint(Point p);

 protected:
  void paintContent(QPainter& painter, const QRectF& target) const override;

 private:
  std::vector<Color> colors_;
  std::vector<double> locations_;
  Point start_{0.5, 1}, end_{0.5, 0};
};

// An outline in the layer's y-up coordinates, filled and stroked.
class ShapeLayer : public Layer {
 public:
  const Path& path() const { return path_; }
  void setPath(Path p);
  std::optional<Color> fillColor() const { return fill_; }
  void setFillColor(std::optional<Color> c);
  std::optional<Color> strokeColor() const { return stroke_; }
  void setStrokeColor(std::optional<Color> c);
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double w);
  LineCap lineCap() const { return cap_; }
  void setLineCap(LineCap c);
  LineJoin lineJoin() const { return join_; }
  void setLineJoin(LineJoin j);

 protected:
  void paintContent(QPainter& painter, const QRectF& target) const override;

 private:
  Path path_;
  std::optional<Color> fill_ = Color{0, 0, 0, 1}, stroke_;
  double lineWidth_ = 1;
  LineCap cap_ = LineCap::Butt;
  LineJoin join_ = LineJoin::Miter;
};

// The view's root layer, made on first request (the view becomes layer-backed); it follows the
// view's bounds and paints under the view's content, its border above it.
Layer& viewLayer(QWidget* view);
// The root layer when the view has one.
Layer* existingViewLayer(const QWidget* view);

// How many view shadows the process has blurred: a shadow is blurred once per shape (the view's
// coverage, the shadow's colour and radius), however often the view's content repaints.
std::uint64_t blurredShadowCount();

// The view's own alpha (0...1, default 1), painted together with the layer's shadow.
double viewAlpha(const QWidget* view);
void setViewAlpha(QWidget* view, double alpha);

// The view's frame in its superview, y-up, in points; fractions set here read back unchanged
// while the widget keeps the geometry they were rounded to. A view without a parent counts from
// its own top.
Rect viewFrame(const QWidget* view);
void setViewFrame(QWidget* view, Rect frame);

}  // namespace wk
