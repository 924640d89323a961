/*
 * Draws a spinner from two ring layers whose scale and turn are worked out from the scheduler's
 * clock whenever they are painted. startAnimating shows the view, builds the rings on its root
 * layer and starts a repaint step that re-arms itself; stopAnimating hides the view, cancels that
 * step and removes the rings. The shapes come from makeShapeLayer, which builds its curves with
 * appendArc. The type can be looked up by name or number, but the drawing does not read it.
 */
#include "widgets/indicators/activity_indicator.h"

#include <QPainter>
#include <QPointer>
#include <QString>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "platform/core/scheduler.h"
#include "platform/core/timing.h"
#include "platform/graphics/color_qt.h"
#include "platform/ui/view.h"

namespace wk {

namespace {

// Indexed by the enum's raw value, so the order must follow NyActivityIndicatorType entry for
// entry. A name left out would still compile: the later names would shift down and the last entry
// would be empty.
constexpr std::array<std::string_view, 32> kTypeNames = {
    "blank",
    "ballPulse",
    "ballGridPulse",
    "ballClipRotate",
    "squareSpin",
    "ballClipRotatePulse",
    "ballClipRotateMultiple",
    "ballPulseRise",
    "ballRotate",
    "cubeTransition",
    "ballZigZag",
    "ballZigZagDeflect",
    "ballTrianglePath",
    "ballScale",
    "lineScale",
    "lineScaleParty",
    "ballScaleMultiple",
    "ballPulseSync",
    "ballBeat",
    "lineScalePulseOut",
    "lineScalePulseOutRapid",
    "ballScaleRipple",
    "ballScaleRippleMultiple",
    "ballSpinFadeLoader",
    "lineSpinFadeLoader",
    "triangleSkewSpin",
    "pacman",
    "ballGridBeat",
    "semiCircleSpin",
    "ballRotateChase",
    "orbit",
    "audioEqualizer",
};

double nowSeconds(const Layer& layer) {
  return std::chrono::duration<double>(layer.scheduler().now()).count();
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // The lengths are passed along because a string_view need not end in a zero byte.
  return QString::fromUtf8(a.data(), qsizetype(a.size()))
             .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// Keyframes eased per interval (the layer model eases a whole cycle at once).
double keyframeValue(const LayerAnimation& a, double elapsed) {
  // A single value holds still and an empty list gives 0. Leaving here also keeps the divisions
  // below, by the duration and by size - 1, away from zero.
  if (a.values.size() < 2 || a.duration <= 0) return a.values.empty() ? 0 : a.values[0][0];
  // Elapsed time wraps round the duration, so the cycle repeats without repeatCount being read; a
  // time before the start counts as 0. With values 1, 0.6, 1 over 1 s, an elapsed 1.25 gives p =
  // 0.25, span = 0.5, interval 0 and a progress of 0.5 to be eased between 1 and 0.6.
  const double p = std::fmod(std::max(elapsed, 0.0), a.duration) / a.duration;
  const double span = 1.0 / double(a.values.size() - 1);
  // The cap keeps i + 1 inside the list should rounding bring p / span up to the number of
  // intervals.
  const std::size_t i = std::min(a.values.size() - 2, std::size_t(p / span));
  const double u = applyTiming(a.timing, (p - double(i) * span) / span);
  return a.values[i][0] + (a.values[i + 1][0] - a.values[i][0]) * u;
}

}  // namespace

const std::array<NyActivityIndicatorType, 32>& allActivityIndicatorTypes() {
  // Built once, on the first call. The casts rely on the enumerators running from 0 to 31 without
  // gaps.
  static const auto all = [] {
    std::array<NyActivityIndicatorType, 32> a{};
    for (int i = 0; i < 32; ++i) a[std::size_t(i)] = NyActivityIndicatorType(i);
    return a;
  }();
  return all;
}

std::optional<NyActivityIndicatorType> activityIndicatorTypeFromRaw(int raw) {
  if (raw < 0 || raw > 31) return std::nullopt;
  return NyActivityIndicatorType(raw);
}

// The type must be one of the 32 enumerators, since it indexes the table directly; a raw number
// goes through activityIndicatorTypeFromRaw first.
std::string_view activityIndicatorTypeName(NyActivityIndicatorType type) {
  return kTypeNames[std::size_t(type)];
}

std::optional<NyActivityIndicatorType> activityIndicatorTypeNamed(std::string_view name) {
  for (auto t : allActivityIndicatorTypes())
    if (sameIgnoringCase(activityIndicatorTypeName(t), name)) return t;
  return std::nullopt;
}

void appendArc(Path& path, Point c, double r, double startDeg, double endDeg, bool clockwise) {
  // Brings the sweep above 0 and up to 360 in the chosen direction. From 0 to 360 the remainder is
  // 0 and becomes a full turn; from -45 to -135 counter-clockwise, -90 becomes 270. Equal angles
  // keep a sweep of 0 and add one curve of no length.
  double sweep = clockwise ? startDeg - endDeg : endDeg - startDeg;
  if (sweep != 0) {
    sweep = std::fmod(sweep, 360.0);
    if (sweep <= 0) sweep += 360;
  }
  const double dir = clockwise ? -1 : 1;
  const double toRad = std::numbers::pi / 180;
  auto at = [&](double deg) {
    return Point{c.x + r * std::cos(deg * toRad), c.y + r * std::sin(deg * toRad)};
  };
  if (path.isEmpty())
    path.moveTo(at(startDeg));
  else
    path.lineTo(at(startDeg));
  // Quarter turns at most, each one cubic curve.
  const int pieces = std::max(1, int(std::ceil(sweep / 90.0)));
  const double step = sweep / pieces;
  // How far the control points lie along the tangents for a cubic to follow the arc: for a quarter
  // turn, 4/3 * tan(22.5 degrees) is about 0.5523 of the radius.
  const double k = 4.0 / 3.0 * std::tan(step * toRad / 4) * r;
  double a = startDeg;
  for (int i = 0; i < pieces; ++i) {
    const double b = a + dir * step;
    const Point p0 = at(a), p1 = at(b);
    const double ta = a * toRad, tb = b * toRad;
    // The counter-clockwise tangent at angle t is (-sin t, cos t). c1 lies ahead of p0 along it
    // and c2 behind p1; dir flips both for a clockwise arc.
    const Point c1{p0.x - dir * k * std::sin(ta), p0.y + dir * k * std::cos(ta)};
    const Point c2{p1.x + dir * k * std::sin(tb), p1.y - dir * k * std::cos(tb)};
    path.curveTo(p1, c1, c2);
    a = b;
  }
}

std::shared_ptr<ShapeLayer> makeShapeLayer(int shape, Size size, const Color& color) {
  // Must stay an IndicatorRingLayer although the return type is ShapeLayer:
  // setUpIndicatorAnimation casts the result back without a check.
  auto layer = std::make_shared<IndicatorRingLayer>();
  const double w = size.width, h = size.height;
  const Point c{w / 2, h / 2};
  Path path;
  bool stroked = true;
  double lineWidth = 2;
  switch (shape) {
    case 1:
      appendArc(path, c, w / 2, -30, -150, true);
      path.closePath();
      stroked = false;
      break;
    case 2:
      appendArc(path, c, w / 2, 0, 360, false);
      break;
    case 3:
      appendArc(path, c, w / 2, -135, -45, false);
      // Starts a new subpath at the second arc's first point (-225 degrees is the same place as
      // 135). Without it appendArc would join the two arcs with a stroked line.
      path.moveTo({w / 2 - 0.7071068286895752 * w / 2, h / 2 + 0.7071067690849304 * h / 2});
      appendArc(path, c, w / 2, -225, -315, true);
      break;
    case 4:
      appendArc(path, c, w / 2, 135, 225, false);
      path.moveTo({w / 2 + 0.7071068286895752 * w / 2, h / 2 - 0.7071067690849304 * h / 2});
      appendArc(path, c, w / 2, -45, 45, true);
      break;
    case 5:
      appendArc(path, c, w / 2, -45, -135, false);
      break;
    case 6:
      path.moveTo({0, 0});
      path.lineTo({w, 0});
      path.lineTo({w, h});
      path.lineTo({0, h});
      stroked = false;
      break;
    case 7:
      path.moveTo({0, 0.75 * h});
      path.lineTo({w / 2, 0.25 * h});
      path.lineTo({w, 0.75 * h});
      path.closePath();
      stroked = false;
      break;
    case 8: {
      // A rounded rectangle whose corner radius is half the width.
      const double rr = std::min(w / 2, h / 2);
      // Counter-clockwise order lets appendArc's joining lines form the straight sides. At 40 by
      // 100, rr is 20: this arc ends at (40, 20), the next starts at (40, 80), and the line
      // between them is the right side.
      appendArc(path, {w - rr, rr}, rr, -90, 0, false);
      appendArc(path, {w - rr, h - rr}, rr, 0, 90, false);
      appendArc(path, {rr, h - rr}, rr, 90, 180, false);
      appendArc(path, {rr, rr}, rr, 180, 270, false);
      path.closePath();
      stroked = false;
      break;
    }
    case 9:
      // The stroke is as wide as the circle's diameter, so it covers the middle too: with w = 40,
      // radius 10 and line width 20 paint from the centre out to 20, a full disc.
      appendArc(path, c, w / 4, 360, 0, true);
      lineWidth = w / 2;
      break;
    default:
      appendArc(path, c, w / 2, 0, 360, false);
      stroked = false;
      break;
  }
  if (stroked) {
    layer->setStrokeColor(color);
    layer->setFillColor(std::nullopt);
    layer->setLineWidth(lineWidth);
  } else {
    layer->setFillColor(color);
  }
  layer->setBackgroundColor(std::nullopt);
  layer->setPath(std::move(path));
  layer->setFrame({{0, 0}, {w, h}});
  return layer;
}

// A ring with no keyframes, as makeShapeLayer returns it, shows at full size and unturned.
double IndicatorRingLayer::presentedScale() const {
  return scale.values.empty() ? 1 : keyframeValue(scale, nowSeconds(*this) - addedAt);
}

double IndicatorRingLayer::presentedRotation() const {
  return rotation.values.empty() ? 0 : keyframeValue(rotation, nowSeconds(*this) - addedAt);
}

void IndicatorRingLayer::paintContent(QPainter& painter, const QRectF& target) const {
  painter.save();
  // Turns about the ring's centre; counter-clockwise in y-up is negative in the painter's y-down.
  painter.translate(target.center());
  painter.rotate(-presentedRotation() * 180 / std::numbers::pi);
  const double s = presentedScale();
  painter.scale(s, s);
  painter.translate(-target.center());
  ShapeLayer::paintContent(painter, target);
  painter.restore();
}

// ---- the view ----

double NyActivityIndicatorView::DEFAULT_PADDING = 0;
int NyActivityIndicatorView::DEFAULT_BLOCKER_DISPLAY_TIME_THRESHOLD = 0;
int NyActivityIndicatorView::DEFAULT_BLOCKER_MINIMUM_DISPLAY_TIME = 0;

// The settings behind functions are created on first use, whatever order the program's globals are
// set up in, and returned by reference so that callers can assign new defaults.
NyActivityIndicatorType& NyActivityIndicatorView::DEFAULT_TYPE() {
  static NyActivityIndicatorType t = NyActivityIndicatorType::blank;
  return t;
}
Color& NyActivityIndicatorView::DEFAULT_COLOR() {
  static Color c{1, 1, 1, 1};
  return c;
}
Size& NyActivityIndicatorView::DEFAULT_BLOCKER_SIZE() {
  static Size s{60, 60};
  return s;
}
std::optional<std::string>& NyActivityIndicatorView::DEFAULT_BLOCKER_MESSAGE() {
  static std::optional<std::string> m;
  return m;
}
// Creating the font on the first call also avoids building a QFont at load time, before the
// application object exists.
QFont& NyActivityIndicatorView::DEFAULT_BLOCKER_MESSAGE_FONT() {
  static QFont f = [] {
    QFont font;
    font.setPointSizeF(20);
    font.setBold(true);
    return font;
  }();
  return f;
}
Color& NyActivityIndicatorView::DEFAULT_BLOCKER_BACKGROUND_COLOR() {
  static Color c{0, 0, 0, 0.5};
  return c;
}

NyActivityIndicatorView::NyActivityIndicatorView(Rect frame,
                                                 std::optional<NyActivityIndicatorType> t,
                                                 std::optional<Color> c, std::optional<double> p,
                                                 QWidget* parent)
    : QWidget(parent),
      type(t.value_or(DEFAULT_TYPE())),
      color(c.value_or(DEFAULT_COLOR())),
      padding(p.value_or(DEFAULT_PADDING)) {
  // An empty frame leaves the widget's geometry as it is, which is what the forms' constructor
  // relies on.
  if (frame.size.width > 0 || frame.size.height > 0) setViewFrame(this, frame);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Hidden explicitly, so showing the parent does not reveal the view; startAnimating has to.
  hide();
}

NyActivityIndicatorView::NyActivityIndicatorView(QWidget* parent)
    : NyActivityIndicatorView(Rect{}, std::nullopt, std::nullopt, std::nullopt, parent) {}

NyActivityIndicatorView::~NyActivityIndicatorView() {
  viewScheduler(this).cancelPerforms(this);
}

void NyActivityIndicatorView::setTypeName(std::string_view name) {
  if (auto t = activityIndicatorTypeNamed(name)) type = *t;
}

QColor NyActivityIndicatorView::colorQ() const {
  return toQColor(color);
}
void NyActivityIndicatorView::setColorQ(const QColor& c) {
  color = fromQColor(c);
}

// animating_ must be set before the repaint step runs, as the step ends the chain when it finds it
// false. Calling this again replaces the rings, so their cycle starts over.
void NyActivityIndicatorView::startAnimating() {
  show();
  animating_ = true;
  installRingLayers();
  scheduleRepaint();
}

void NyActivityIndicatorView::stopAnimating() {
  hide();
  animating_ = false;
  viewScheduler(this).cancelPerforms(this, "indicatorFrame");
  if (Layer* root = existingViewLayer(this)) {
    // A copy, because removing a layer changes the list being walked. Every sublayer of the root
    // goes, so other content must not be kept there.
    const auto rings = root->sublayers();
    for (const auto& l : rings) l->removeFromSuperlayer();
  }
}

void NyActivityIndicatorView::installRingLayers() {
  Layer& host = viewLayer(this);
  const Rect frame = viewFrame(this);
  // Padding comes off each dimension once, so half of it falls on either side. A 60 by 60 frame
  // with padding 10 gives s = 50 and an inner ring of 25.
  const double w = std::abs(frame.size.width - padding);
  const double h = std::abs(frame.size.height - padding);
  const double s = std::min(w, h);
  const auto old = host.sublayers();
  for (const auto& l : old) l->removeFromSuperlayer();
  setUpIndicatorAnimation(1.0, s, 4, host, false);
  setUpIndicatorAnimation(1.0, s * 0.5, 3, host, true);
}

void NyActivityIndicatorView::setUpIndicatorAnimation(double duration, double s, int shape,
                                                      Layer& host, bool reverse) {
  auto ring = std::static_pointer_cast<IndicatorRingLayer>(makeShapeLayer(shape, {s, s}, color));
  const Size b = host.frame().size;
  ring->setFrame({{(b.width - s) * 0.5, (b.height - s) * 0.5}, {s, s}});
  const double sign = reverse ? -1 : 1;
  ring->scale = {.keyPath = "transform.scale",
                 .values = {{1}, {0.6}, {1}},
                 .duration = duration,
                 .repeatCount = FLT_MAX,
                 .fillForwards = true,
                 .timing = TimingFunction::EaseInEaseOut,
                 .animationID = "animation"};
  // Copies the duration, timing and repeat settings, so both movements stay in step; only the key
  // path and values differ.
  ring->rotation = ring->scale;
  ring->rotation.keyPath = "transform.rotation.z";
  // Half a turn, then a whole one: the last value looks the same as the first, so the cycle
  // restarts without a jump.
  ring->rotation.values = {{0}, {sign * double(3.1415925f)}, {sign * double(6.283185f)}};
  // Read from the host because the ring joins the layer tree on the next line. The presented
  // values later subtract this from the ring's own scheduler time, so both must follow the same
  // clock.
  ring->addedAt = nowSeconds(host);
  host.addSublayer(ring);
}

void NyActivityIndicatorView::scheduleRepaint() {
  // Held weakly: the tree's scheduler may have changed (or gone dead) by the time the view goes,
  // so its destructor may not reach this step to cancel it.
  QPointer<NyActivityIndicatorView> self(this);
  // Each step runs once and arms the next, about 30 times a second. These updates are what make
  // the rings move, since their keyframes are evaluated during painting.
  viewScheduler(this).perform(this, "indicatorFrame", secondsToNanos(1.0 / 30), [self] {
    if (!self || !self->animating_) return;
    self->update();
    self->scheduleRepaint();
  });
}

}  // namespace wk
