/*
 * Keeps a tree of layers with timed animations, paints it with QPainter and attaches a root layer
 * to a widget. Setters store a value and call changed(), which climbs to the nearest change
 * handler; in a hosted tree that is LayerHost::refresh(), which updates mask, effect and widget.
 * On a paint event the host draws the root's body, the view's own content and then the border,
 * while ViewEffect applies alpha, opacity, position and shadow to the result. Animations leave the
 * model values alone: presented values are computed from the scheduler's clock when asked for, and
 * ticks request repaints while an animation runs.
 */
#include "platform/ui/layer.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/scheduler.h"
#include "platform/graphics/color_qt.h"
#include "platform/graphics/path_qt.h"
#include "platform/ui/view.h"
#include "platform/ui/view_animator.h"

namespace wk {

namespace {

double nowSeconds(const Layer& layer) {
  return std::chrono::duration<double>(layer.scheduler().now()).count();
}

}  // namespace

// ---- animations ----

double LayerAnimation::activeDuration() const {
  // A negative duration counts as zero. Autoreversing doubles the cycle, since the way back takes
  // as long as the way out.
  const double cycle = std::max(duration, 0.0) * (autoreverses ? 2 : 1);
  // A repeat duration overrides the count, even when it cuts a cycle short.
  if (repeatDuration > 0) return repeatDuration;
  const double cycles = repeatCount > 0 ? repeatCount : 1;
  // An endless count of a zero-length cycle would multiply infinity by zero, which gives no
  // number, so it is answered before the product.
  if (std::isinf(cycles)) return cycle > 0 ? HUGE_VAL : 0;
  return cycle * cycles;
}

// Yields nothing before beginOffset and, unless fillForwards is set, nothing once the active time
// is over; presented() then looks for an older animation.
std::optional<std::vector<double>> LayerAnimation::valueAt(double elapsed) const {
  if (values.empty()) return std::nullopt;
  const double t = elapsed - beginOffset;
  if (t < 0) return std::nullopt;
  const double d = std::max(duration, 0.0);
  const double cycle = d * (autoreverses ? 2 : 1);
  const double active = activeDuration();
  double progress = 1;
  if (t >= active) {
    if (!fillForwards) return std::nullopt;
    // The held value is the one at the moment activity ended. Duration 2 without reversing and
    // repeatDuration 5 leave local 1, so progress holds at 0.5. A remainder of zero means a whole
    // cycle ended: at the last value, or back at the first when autoreversing.
    const double local = cycle > 0 ? std::fmod(active, cycle) : 0;
    progress = local == 0 ? (autoreverses ? 0 : 1) : (local >= d ? (cycle - local) / d : local / d);
  } else if (cycle > 0) {
    const double local = std::fmod(t, cycle);
    // On the way back progress falls: duration 2, autoreversing, t = 3 gives (4 - 3) / 2 = 0.5.
    progress = autoreverses && local >= d ? (cycle - local) / d : local / d;
  }
  const double f = applyTiming(timing, progress);
  if (values.size() == 1) return values.front();
  // The values are evenly spaced. Three of them make span 0.5, so f = 0.75 lies in segment 1 at u
  // = 0.5. The cap on i keeps f = 1 inside the last pair.
  const double span = 1.0 / static_cast<double>(values.size() - 1);
  const std::size_t i = std::min(values.size() - 2, static_cast<std::size_t>(f / span));
  const double u = std::clamp((f - static_cast<double>(i) * span) / span, 0.0, 1.0);
  const auto& a = values[i];
  const auto& b = values[i + 1];
  std::vector<double> out(std::min(a.size(), b.size()));
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = a[k] + (b[k] - a[k]) * u;
  return out;
}

// ---- layer ----

Scheduler& Layer::scheduler() const {
  // Only the root's host view counts, so a sublayer runs on the clock of the tree it is in.
  const Layer* root = this;
  while (root->superlayer_) root = root->superlayer_;
  return root->hostView_ ? viewScheduler(root->hostView_) : Scheduler::shared();
}

// The climb stops at the first handler, so one change is reported once. A tree without a handler
// changes silently.
void Layer::changed() {
  for (const Layer* l = this; l; l = l->superlayer_)
    if (l->onChange_) {
      l->onChange_();
      return;
    }
}

// Setting a value equal to the current one is reported too. The do/while makes both steps a single
// statement.
#define WK_LAYER_SET(member, value) \
  do {                              \
    member = value;                 \
    changed();                      \
  } while (0)

// Sizable sublayers take the full change in size and keep their origin: a width going from 100 to
// 120 turns a sublayer's 40 into 60, and the recursion passes the growth down. The own frame is
// stored first, because resized sublayers report changes before the loop ends.
void Layer::setFrame(Rect r) {
  const double dw = r.size.width - frame_.size.width, dh = r.size.height - frame_.size.height;
  frame_ = r;
  for (const auto& sub : sublayers_) {
    Rect f = sub->frame_;
    if (sub->autoresizing_ & kWidthSizable) f.size.width += dw;
    if (sub->autoresizing_ & kHeightSizable) f.size.height += dh;
    if (f != sub->frame_) sub->setFrame(f);
  }
  changed();
}
void Layer::setBackgroundColor(std::optional<Color> c) {
  WK_LAYER_SET(background_, c);
}
void Layer::setBorderColor(std::optional<Color> c) {
  WK_LAYER_SET(borderColor_, c);
}
void Layer::setBorderWidth(double w) {
  WK_LAYER_SET(borderWidth_, w);
}
void Layer::setCornerRadius(double r) {
  WK_LAYER_SET(cornerRadius_, r);
}
void Layer::setMasksToBounds(bool m) {
  WK_LAYER_SET(masksToBounds_, m);
}
void Layer::setOpacity(double o) {
  WK_LAYER_SET(opacity_, o);
}
void Layer::setHidden(bool h) {
  WK_LAYER_SET(hidden_, h);
}
void Layer::setShadowColor(std::optional<Color> c) {
  WK_LAYER_SET(shadowColor_, c);
}
void Layer::setShadowOpacity(double o) {
  WK_LAYER_SET(shadowOpacity_, o);
}
void Layer::setShadowOffset(Size s) {
  WK_LAYER_SET(shadowOffset_, s);
}
void Layer::setShadowRadius(double r) {
  WK_LAYER_SET(shadowRadius_, r);
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
  insertSublayer(std::move(layer), sublayers_.size());
}

// A layer has one parent at most, so it is detached first. The index is clamped after that,
// because removal from this same parent shortens the list: with three sublayers, moving the first
// to index 3 leaves two and inserts at 2.
void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
  if (!layer || layer.get() == this) return;
  layer->removeFromSuperlayer();
  index = std::min(index, sublayers_.size());
  layer->superlayer_ = this;
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
  changed();
}

void Layer::removeFromSuperlayer() {
  Layer* parent = superlayer_;
  if (!parent) return;
  superlayer_ = nullptr;
  auto keep = shared_from_this();  // the parent's reference may be the last one
  auto& list = parent->sublayers_;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == this; }),
      list.end());
  // The link upward is already cut, so the report has to start at the former parent.
  parent->changed();
}

// An animation whose key is in use replaces the old one and starts from now. An empty key is
// exchanged for a numbered one, so unnamed animations do not replace each other.
void Layer::addAnimation(LayerAnimation animation, std::string key) {
  if (key.empty()) key = "\x01" + std::to_string(nextAnonymous_++);
  removeAnimation(key);
  animations_.push_back({std::move(key), std::move(animation), nowSeconds(*this)});
  changed();
  // Repaint ticks while anything runs; a layer that is not shared has nobody to repaint.
  std::weak_ptr<Layer> weak = weak_from_this();
  if (weak.expired()) return;
  struct Ticker {
    // The weak reference keeps a pending tick from holding a dropped layer alive. The change is
    // reported before the running test, which gives one more repaint after the end to show the
    // final state.
    static void tick(std::weak_ptr<Layer> w) {
      auto layer = w.lock();
      if (!layer) return;
      layer->changed();
      if (!layer->hasRunningAnimations()) return;
      layer->scheduler().schedule(Queue::main(), secondsToNanos(kAnimationFrameInterval),
                                  [w] { tick(w); });
    }
  };
  scheduler().schedule(Queue::main(), secondsToNanos(kAnimationFrameInterval),
                       [weak] { Ticker::tick(weak); });
}

void Layer::removeAnimation(const std::string& key) {
  animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                                   [&](const Running& r) { return r.key == key; }),
                    animations_.end());
}

void Layer::removeAllAnimations() {
  animations_.clear();
  changed();
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& r : animations_) keys.push_back(r.key);
  return keys;
}

// The pointer leads into the animation list and must not be kept across a change to that list.
const LayerAnimation* Layer::animation(const std::string& key) const {
  for (const auto& r : animations_)
    if (r.key == key) return &r.animation;
  return nullptr;
}

bool Layer::hasRunningAnimations() const {
  if (animations_.empty()) return false;
  const double now = nowSeconds(*this);
  return std::any_of(animations_.begin(), animations_.end(), [&](const Running& r) {
    // The begin offset counts as running, so ticks continue through the delay. Ended animations
    // stay in the list without counting, which lets fillForwards go on holding their value.
    return now - r.addedAt < r.animation.beginOffset + r.animation.activeDuration();
  });
}

std::optional<std::vector<double>> Layer::presented(const std::string& keyPath) const {
  if (animations_.empty()) return std::nullopt;
  const double now = nowSeconds(*this);
  // The animation added last wins. One that has not begun, or has ended without filling, lets an
  // older one on the same key path show through.
  for (auto it = animations_.rbegin(); it != animations_.rend(); ++it) {
    if (it->animation.keyPath != keyPath) continue;
    if (auto v = it->animation.valueAt(now - it->addedAt)) return v;
  }
  return std::nullopt;
}

double Layer::presentedOpacity() const {
  auto v = presented("opacity");
  return v && !v->empty() ? (*v)[0] : opacity_;
}

Rect Layer::presentedFrame() const {
  auto v = presented("position");
  // An animated position replaces the frame's origin and needs two components; the size comes from
  // the model.
  if (!v || v->size() < 2) return frame_;
  return {(*v)[0], (*v)[1], frame_.size.width, frame_.size.height};
}

QPainterPath Layer::boundsShape(const QRectF& target) const {
  // The radius is held to half the shorter side: 30 on a 100 x 40 target becomes 20.
  const double r =
      std::max(0.0, std::min({cornerRadius_, target.width() / 2, target.height() / 2}));
  QPainterPath shape;
  shape.addRoundedRect(target, r, r);
  return shape;
}

// Later sublayers lie on top of earlier ones. The clip is set after the background and holds for
// content and sublayers until the restore; intersecting it keeps a clip set by an enclosing layer.
void Layer::renderBody(QPainter& painter, const QRectF& target) const {
  if (hidden_) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath shape = boundsShape(target);
  if (background_) painter.fillPath(shape, toQColor(*background_));
  if (masksToBounds_) painter.setClipPath(shape, Qt::IntersectClip);
  paintContent(painter, target);
  for (const auto& sub : sublayers_) {
    // In a target 100 high with its top at 0, a sublayer at y 10 with height 20 is drawn from 100
    // - 10 - 20 = 70.
    const Rect f = sub->presentedFrame();
    // Sublayer frames are y-up within this layer's bounds.
    sub->render(painter,
                QRectF(target.left() + f.origin.x, target.bottom() - f.origin.y - f.size.height,
                       f.size.width, f.size.height));
  }
  painter.restore();
}

void Layer::renderBorder(QPainter& painter, const QRectF& target) const {
  // The negated comparison also turns away a width that is not a number.
  if (hidden_ || !borderColor_ || !(borderWidth_ > 0)) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = std::min({borderWidth_, target.width() / 2, target.height() / 2});
  // The border lies inside the target, as the outer shape minus an inset hole. The hole's radius
  // shrinks by the width, so radius 8 and width 3 leave 5 and the band stays equally thick round
  // the corners.
  const double inner = std::max(0.0, cornerRadius_ - w);
  QPainterPath hole;
  hole.addRoundedRect(target.adjusted(w, w, -w, -w), inner, inner);
  painter.fillPath(boundsShape(target).subtracted(hole), toQColor(*borderColor_));
  painter.restore();
}

void Layer::render(QPainter& painter, const QRectF& target) const {
  if (hidden_) return;
  painter.save();
  // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25. It fades each drawing
  // operation by itself, not the flattened layer.
  painter.setOpacity(painter.opacity() * std::clamp(presentedOpacity(), 0.0, 1.0));
  renderBody(painter, target);
  renderBorder(painter, target);
  painter.restore();
}

// ---- gradient and shape ----

void GradientLayer::setColors(std::vector<Color> c) {
  WK_LAYER_SET(colors_, std::move(c));
}
void GradientLayer::setLocations(std::vector<double> l) {
  WK_LAYER_SET(locations_, std::move(l));
}
void GradientLayer::setStartPoint(Point p) {
  WK_LAYER_SET(start_, p);
}
void GradientLayer::setEndPoint(Point p) {
  WK_LAYER_SET(end_, p);
}

void GradientLayer::paintContent(QPainter& painter, const QRectF& t) const {
  if (colors_.empty()) return;
  // Points are fractions of the target with y upward: (0, 0) is its lower left corner, (1, 1) its
  // upper right.
  const auto at = [&](Point p) {
    return QPointF(t.left() + p.x * t.width(), t.bottom() - p.y * t.height());
  };
  QLinearGradient g(at(start_), at(end_));
  // Locations count only when there is one per colour; otherwise the colours spread evenly, three
  // of them at 0, 0.5 and 1. A single colour takes stop 0, as the even spacing would divide by
  // zero.
  const bool placed = locations_.size() == colors_.size();
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const double stop = placed ? locations_[i]
                        : colors_.size() == 1
                            ? 0.0
                            : static_cast<double>(i) / static_cast<double>(colors_.size() - 1);
    g.setColorAt(std::clamp(std::isfinite(stop) ? stop : 0.0, 0.0, 1.0), toQColor(colors_[i]));
  }
  painter.fillPath(boundsShape(t), g);
}

void ShapeLayer::setPath(Path p) {
  WK_LAYER_SET(path_, std::move(p));
}
void ShapeLayer::setFillColor(std::optional<Color> c) {
  WK_LAYER_SET(fill_, c);
}
void ShapeLayer::setStrokeColor(std::optional<Color> c) {
  WK_LAYER_SET(stroke_, c);
}
void ShapeLayer::setLineWidth(double w) {
  WK_LAYER_SET(lineWidth_, w);
}
void ShapeLayer::setLineCap(LineCap c) {
  WK_LAYER_SET(cap_, c);
}
void ShapeLayer::setLineJoin(LineJoin j) {
  WK_LAYER_SET(join_, j);
}

#undef WK_LAYER_SET

void ShapeLayer::paintContent(QPainter& painter, const QRectF& t) const {
  QPainterPath outline = toQPainterPath(path_, t.height()).translated(t.topLeft());
  if (fill_) painter.fillPath(outline, toQColor(*fill_));
  if (stroke_ && lineWidth_ > 0) {
    // Both tables are indexed by enumerator value, so their order must follow LineCap and
    // LineJoin.
    static constexpr Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
    static constexpr Qt::PenJoinStyle joins[] = {Qt::MiterJoin, Qt::RoundJoin, Qt::BevelJoin};
    QPen pen(toQColor(*stroke_), lineWidth_);
    pen.setCapStyle(caps[static_cast<int>(cap_)]);
    pen.setJoinStyle(joins[static_cast<int>(join_)]);
    painter.strokePath(outline, pen);
  }
}

// ---- views ----

namespace {

// Counts blurs computed, not shadows drawn.
std::atomic<std::uint64_t> blurredShadows{0};

// Alpha, the root layer's presented opacity and position, and its shadow in one effect. The
// shadow follows the view's coverage (its shape), not what it shows: it is blurred again only
// when the coverage, the shadow's colour or radius or the pixel ratio changed, so a view that
// repaints its content (a scene playing beside or under it, a colour fade) costs no blur.
class ViewEffect : public QGraphicsEffect {
 public:
  explicit ViewEffect(QObject* parent) : QGraphicsEffect(parent) {}
  double alpha = 1;
  std::shared_ptr<Layer> layer;

  QRectF boundingRectFor(const QRectF& rect) const override {
    QRectF r = rect.united(rect.translated(offset()));
    if (shadowColor()) {
      // The blur needs room around the view. Radius 6 adds 13 on each side, while its three box
      // passes of 3 pixels reach 9.
      const double spread = layer->shadowRadius() * 2 + 1;
      const Size o = layer->shadowOffset();
      r = r.united(rect.translated(o.width, -o.height).adjusted(-spread, -spread, spread, spread));
    }
    return r;
  }

  // The bounds depend on the layer's position and shadow, so Qt has to learn of a new rectangle
  // along with the repaint.
  void refresh() {
    updateBoundingRect();
    update();
  }

 protected:
  void draw(QPainter* painter) override {
    QPoint origin;
    // The padding gives the pixmap transparent margins. The shadow image has the pixmap's size, so
    // the blur can spread only into these.
    const QPixmap pixmap =
        sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull()) return;
    const double opacity = std::clamp(alpha * (layer ? layer->presentedOpacity() : 1.0), 0.0, 1.0);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity);
    const QPointF at = QPointF(origin) + offset();
    if (auto colour = shadowColor()) {
      painter->drawImage(at + shadowShift(), shadowOf(pixmap, *colour));
    } else {
      // Dropping the cache frees its image; a shadow set later is blurred anew.
      shadow_ = {};
    }
    painter->drawPixmap(at, pixmap);
    painter->restore();
  }

 private:
  // The last shadow and what it was made from.
  struct Shadow {
    QImage image;
    std::vector<std::uint8_t> coverage;  // the source's alpha, row by row
    QSize size;
    qreal ratio = 0;
    QRgb colour = 0;
    double radius = -1;
  };

  // How far an animation moves the view from its model place. The y difference changes sign
  // because frames are y-up: from 10 to 30 is 20 upward on screen, so -20.
  QPointF offset() const {
    if (!layer) return {};
    const Rect model = layer->frame(), shown = layer->presentedFrame();
    return {shown.origin.x - model.origin.x, -(shown.origin.y - model.origin.y)};
  }
  QPointF shadowShift() const {
    const Size o = layer->shadowOffset();
    return {o.width, -o.height};
  }
  // The shadow's opacity scales the colour's own alpha: 0.8 at 0.5 gives 0.4. A result also proves
  // that the layer is set, on which shadowShift() and shadowOf() rely.
  std::optional<QColor> shadowColor() const {
    if (!layer || !layer->shadowColor() || layer->shadowOpacity() <= 0) return std::nullopt;
    QColor c = toQColor(*layer->shadowColor());
    c.setAlphaF(static_cast<float>(c.alphaF() * std::clamp(layer->shadowOpacity(), 0.0, 1.0)));
    return c;
  }
  // The source's alpha into `into` (kept between frames: no allocation per frame).
  static void readCoverage(const QImage& source, std::vector<std::uint8_t>& into) {
    const int w = source.width(), h = source.height();
    into.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const bool opaque = !source.hasAlphaChannel();
    for (int y = 0; y < h; ++y) {
      std::uint8_t* out = into.data() + static_cast<std::ptrdiff_t>(y) * w;
      if (opaque) {
        std::fill(out, out + w, std::uint8_t(255));
        continue;
      }
      // This reads 32-bit pixels, so shadowOf() converts images with an alpha channel beforehand.
      const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
      for (int x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>(qAlpha(row[x]));
    }
  }
  const QImage& shadowOf(const QPixmap& pixmap, const QColor& colour) {
    const double radius = layer->shadowRadius();
    QImage source = pixmap.toImage();
    if (source.format() != QImage::Format_ARGB32_Premultiplied && source.hasAlphaChannel())
      source.convertTo(QImage::Format_ARGB32_Premultiplied);
    const bool sameKind = shadow_.size == source.size() &&
                          shadow_.ratio == pixmap.devicePixelRatio() &&
                          shadow_.colour == colour.rgba() && shadow_.radius == radius;
    readCoverage(source, coverage_);
    if (sameKind && coverage_ == shadow_.coverage) return shadow_.image;
    // The swap moves the new coverage into the cache without a copy and leaves the old buffer for
    // the next frame to fill.
    std::swap(coverage_, shadow_.coverage);
    shadow_.size = source.size();
    shadow_.ratio = pixmap.devicePixelRatio();
    shadow_.colour = colour.rgba();
    shadow_.radius = radius;
    shadow_.image = blurredCoverage(shadow_.coverage, source.size(), colour, radius);
    shadow_.image.setDevicePixelRatio(pixmap.devicePixelRatio());
    ++blurredShadows;
    return shadow_.image;
  }
  // The coverage in the shadow colour, blurred by three box passes each way (close to a
  // Gaussian of the shadow radius).
  static QImage blurredCoverage(const std::vector<std::uint8_t>& coverage, QSize size,
                                const QColor& colour, double radius) {
    const int w = size.width(), h = size.height();
    std::vector<int> plane(coverage.begin(), coverage.end());
    // The box reaches r pixels each way: radius 6 gives r = 3 and a window of 7. A radius below 1
    // rounds to 0 and stays sharp.
    const int r = std::max(0, static_cast<int>(std::lround(radius / 2)));
    if (r > 0) {
      std::vector<int> line;
      const int count = 2 * r + 1;
      for (int pass = 0; pass < 6; ++pass) {
        // Even passes run along rows, odd ones down columns, where the next pixel is w entries
        // further on.
        const bool horizontal = pass % 2 == 0;
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        const std::ptrdiff_t step = horizontal ? 1 : w;
        line.resize(static_cast<std::size_t>(n));
        for (int l = 0; l < lines; ++l) {
          int* at = plane.data() + (horizontal ? static_cast<std::ptrdiff_t>(l) * w : l);
          // The line is copied because the pass writes into the plane it reads from.
          for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = at[i * step];
          // A running sum over the window, clamped at the ends as before.
          int sum = 0;
          // Places beyond the ends add nothing, yet the divisor stays the same, so edges fade:
          // with r = 1, a line of 255, 255, 255 becomes 170, 255, 170.
          for (int k = 0; k <= std::min(n - 1, r); ++k) sum += line[static_cast<std::size_t>(k)];
          for (int i = 0; i < n; ++i) {
            at[i * step] = sum / count;
            // The window slides on by one: with r = 1, going from 1 to 2 adds index 3 and drops
            // index 0.
            if (i + r + 1 < n) sum += line[static_cast<std::size_t>(i + r + 1)];
            if (i - r >= 0) sum -= line[static_cast<std::size_t>(i - r)];
          }
        }
      }
    }
    const QRgb tint = qPremultiply(colour.rgba());
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
      const int* cover = plane.data() + static_cast<std::ptrdiff_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const int a = cover[x];
        // Premultiplied colour channels scale with coverage just as alpha does. Adding 127 rounds
        // to nearest: 200 at coverage 127 gives 100, where plain division would give 99.
        const auto part = [a](int channel) { return (channel * a + 127) / 255; };
        row[x] = qRgba(part(qRed(tint)), part(qGreen(tint)), part(qBlue(tint)), part(qAlpha(tint)));
      }
    }
    return out;
  }

  Shadow shadow_;
  std::vector<std::uint8_t> coverage_;  // this frame's
};

// Owns the root layer of one view and paints it around the view's own paint event.
class LayerHost : public QObject {
 public:
  // The view is the parent and so deletes the host. The frame is set before the handler, so
  // construction causes no refresh. The object name is what hostOf() searches for.
  explicit LayerHost(QWidget* view)
      : QObject(view), view_(view), layer_(std::make_shared<Layer>()) {
    setObjectName("wk.layerHost");
    layer_->setFrame(viewFrame(view));
    layer_->setChangeHandler([this] { refresh(); });
    layer_->setHostView(view);
    view->installEventFilter(this);
  }

  const std::shared_ptr<Layer>& layer() const { return layer_; }
  ViewEffect* effect() { return dynamic_cast<ViewEffect*>(view_->graphicsEffect()); }

  void refresh() {
    if (!view_) return;
    // The mask cuts child widgets as well, which the painter's clip in renderBody() does not
    // reach.
    const bool clip = layer_->masksToBounds() && layer_->cornerRadius() > 0;
    if (clip) {
      const double r = layer_->cornerRadius();
      QPainterPath shape;
      shape.addRoundedRect(QRectF(view_->rect()), r, r);
      view_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    } else if (!view_->mask().isEmpty()) {
      view_->clearMask();
    }
    if (auto* e = effect())
      e->refresh();
    else if (layer_->shadowColor() || layer_->hasRunningAnimations())
      ensureEffect();
    view_->update();
  }

  ViewEffect* ensureEffect() {
    if (auto* e = effect()) return e;
    auto* e = new ViewEffect(view_);
    e->layer = layer_;
    // The view takes ownership and deletes an effect it had before, including one of another type,
    // for which effect() returns null.
    view_->setGraphicsEffect(e);
    return e;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != view_) return false;
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
      Rect f = viewFrame(view_);
      // The comparison spares a change report when the layer already has this frame.
      if (layer_->frame() != f) layer_->setFrame(f);
      return false;
    }
    if (event->type() != QEvent::Paint) return false;
    // The root layer's own opacity and position belong to the effect, which moves and fades
    // the whole view; its border goes over the view's content.
    const QRectF bounds(view_->rect());
    {
      // The inner scope ends this painter before the view opens its own, since a widget takes one
      // active painter at a time.
      QPainter p(view_);
      layer_->renderBody(p, bounds);
    }
    // A direct call bypasses the event filters; sending the event would lead straight back here.
    // The cast reaches event(), which is public in QObject but protected in QWidget.
    static_cast<QObject*>(view_)->event(event);
    QPainter p(view_);
    layer_->renderBorder(p, bounds);
    // The view has painted already, so the event must not reach it a second time.
    return true;
  }

 private:
  QPointer<QWidget> view_;
  std::shared_ptr<Layer> layer_;
};

// Only direct children are searched, so the host of a nested view is not mistaken for this one's.
LayerHost* hostOf(const QWidget* view) {
  return view ? view->findChild<LayerHost*>("wk.layerHost", Qt::FindDirectChildrenOnly) : nullptr;
}

constexpr const char* kAlpha = "wkAlpha";
constexpr const char* kFrame = "wkFrame";                  // the y-up frame last set
constexpr const char* kFrameGeometry = "wkFrameGeometry";  // the geometry it was rounded to

}  // namespace

// Creates the host on first use and needs a view that is not null; existingViewLayer() looks
// without creating.
Layer& viewLayer(QWidget* view) {
  LayerHost* host = hostOf(view);
  if (!host) host = new LayerHost(view);
  // Qt holds back move and resize events of a widget not yet shown.
  const Rect f = viewFrame(view);
  if (host->layer()->frame() != f) host->layer()->setFrame(f);
  return *host->layer();
}

Layer* existingViewLayer(const QWidget* view) {
  LayerHost* host = hostOf(view);
  return host ? host->layer().get() : nullptr;
}

std::uint64_t blurredShadowCount() {
  return blurredShadows.load();
}

double viewAlpha(const QWidget* view) {
  const QVariant v = view ? view->property(kAlpha) : QVariant();
  return v.isValid() ? v.toDouble() : 1.0;
}

void setViewAlpha(QWidget* view, double alpha) {
  if (!view) return;
  alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
  view->setProperty(kAlpha, alpha);
  // Called for its side effect: it makes sure of the host that the next line dereferences.
  viewLayer(view);
  auto* e = hostOf(view)->ensureEffect();
  e->alpha = alpha;
  e->refresh();
}

Rect viewFrame(const QWidget* view) {
  if (!view) return {};
  const QRect g = view->geometry();
  const QByteArray stored = view->property(kFrame).toByteArray();
  // The exact frame counts only while the geometry is still the one stored with it; after a move
  // or resize from elsewhere the whole-pixel geometry is used. The length test guards the copy of
  // the raw bytes.
  if (view->property(kFrameGeometry).toRect() == g && stored.size() == sizeof(Rect)) {
    Rect f;
    std::memcpy(&f, stored.constData(), sizeof f);
    return f;
  }
  // The flip needs the parent's height: 300 high, y 20 and height 50 give 300 - 20 - 50 = 230. A
  // window or parentless view uses height 0, and setViewFrame() reverses the same sum.
  const double parentHeight =
      view->parentWidget() && !view->isWindow() ? view->parentWidget()->height() : 0;
  return {double(g.x()), parentHeight - g.y() - g.height(), double(g.width()), double(g.height())};
}

void setViewFrame(QWidget* view, Rect f) {
  if (!view) return;
  const double parentHeight =
      view->parentWidget() && !view->isWindow() ? view->parentWidget()->height() : 0;
  // Rounding a value that is not finite or does not fit an int has no usable result, hence the
  // zero and the limits.
  const auto whole = [](double v) {
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e8, 1e8))) : 0;
  };
  const int w = std::max(0, whole(f.size.width)), h = std::max(0, whole(f.size.height));
  const QRect g(whole(f.origin.x), whole(parentHeight - f.origin.y - f.size.height), w, h);
  view->setGeometry(g);
  // Raw bytes: Qt skips setting a property to a value that compares equal, and rectangles
  // compare fuzzily.
  view->setProperty(kFrame, QByteArray(reinterpret_cast<const char*>(&f), sizeof f));
  // The geometry is read back because Qt holds the size within the widget's minimum and maximum; a
  // stored g could then differ and make viewFrame() drop the exact frame.
  view->setProperty(kFrameGeometry, view->geometry());
  // A resize event during setGeometry() may have given the layer the rounded frame already; this
  // puts the exact one in place.
  if (Layer* layer = existingViewLayer(view)) layer->setFrame(f);
}

}  // namespace wk
