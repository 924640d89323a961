#include "app/label_colors.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/core/scheduler.h"
#include "platform/core/timing.h"
#include "platform/graphics/color_qt.h"
#include "platform/ui/view.h"
#include "platform/ui/view_animator.h"
#include "shared/globals.h"

namespace wk {

namespace {

constexpr double kDuration = 2.0;
constexpr const char* kGenerationProperty = "wkLabelColorAnimation";
// Above the 4.5:1 the labels must reach, for the clouds and hills the scene draws behind them.
constexpr double kContrastGoal = 5.0;
// How far the scene may move what stands behind a label towards the text's own colour: its
// clouds and snow stand out lighter from a dark sky than anything it draws stands out darker from
// a light one, and most of all its lit clouds from the black night sky (measured on screenshots).
constexpr double kSceneShareLighter = 0.5;
constexpr double kSceneShareLighterAtNight = 0.7;
constexpr double kSceneShareDarker = 0.3;
constexpr double kSecondaryAlpha = 0.85;
constexpr int kScrimMargin = 20;  // the soft edge, outside the panel

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

double linear(double c) {
  c = clamp01(c);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Color& c) {
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// What is seen where colour `over` (with its alpha) is drawn on an opaque `under`.
Color over(const Color& top, const Color& under) {
  const double a = clamp01(top.alpha);
  auto ch = [a](double t, double u) { return clamp01(t) * a + clamp01(u) * (1 - a); };
  return {ch(top.red, under.red), ch(top.green, under.green), ch(top.blue, under.blue), 1.0};
}

Color mix(const Color& a, const Color& b, double t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
          a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t};
}

// A scene's ground (the grass of an island, a forest floor) stands out darker from the sky than
// its clouds do: black text over it needs more of a light scrim (measured on screenshots).
constexpr double kGroundShareDarker = 0.65;

// The faintest scrim under which every text reaches the goal on the gradient between `from` and
// `to` (0 the top, 1 the bottom), also where the scene draws something nearer the text's colour.
Color scrimFor(bool night, const std::vector<Color>& gradient, double from, double to,
               SceneBehind behind, const Color& text, const Color& secondary) {
  const bool whiteText = text.red > 0.5;
  const Color tone = whiteText ? Color::white(0) : Color::white(1);
  const double darker = behind == SceneBehind::Ground ? kGroundShareDarker : kSceneShareDarker;
  const double share = !whiteText ? darker : night ? kSceneShareLighterAtNight : kSceneShareLighter;
  const Color toward = text.withAlpha(share);
  std::vector<Color> behindText = gradient;
  if (gradient.size() == 2) {
    auto opaque = [](const Color& c) { return over(c.withAlpha(1), Color::white(0)); };
    const Color first = opaque(gradient[0]), second = opaque(gradient[1]);
    behindText = {mix(first, second, std::clamp(from, 0.0, 1.0)),
                  mix(first, second, std::clamp(to, 0.0, 1.0))};
  }
  double alpha = 0;
  for (; alpha < 0.9; alpha += 0.01) {
    bool enough = true;
    for (const Color& g : behindText) {
      for (const Color& under : {g, over(toward, g)}) {
        const Color seen = over(tone.withAlpha(alpha), under);
        enough = enough && contrastRatio(text, seen) >= kContrastGoal &&
                 contrastRatio(secondary, seen) >= kContrastGoal;
      }
    }
    if (enough) break;
  }
  return tone.withAlpha(std::min(alpha, 0.9));
}

// The gradient of (night, base): by day from the base to a brighter one, by night from black to
// a dimmed base. `reference` is what the labels stand on.
std::vector<Color> gradientOf(bool night, const Color& base, Color* reference = nullptr) {
  const Color::Hsba c = base.hsba();
  if (reference) *reference = night ? Color::fromHsba({c.h, c.s, c.b * 0.3, c.a}) : base;
  if (night)
    return {Color::fromHsba({c.h, c.s, 0, c.a}), Color::fromHsba({c.h, c.s, c.b * 0.3, c.a * 0.9})};
  return {Color::fromHsba({c.h, c.s, c.b, c.a}), Color::fromHsba({c.h, c.s, c.b * 1.7, c.a * 0.9})};
}

// A band under the label panel, a little taller than it, fading out at its edges. It is a sibling
// stacked right under the panel (the panel's children are its labels), follows the panel's
// frame, visibility and parent, and goes when the panel goes.
class LabelScrim : public QWidget {
 public:
  explicit LabelScrim(QWidget* panel) : QWidget(panel->parentWidget()), panel_(panel) {
    setObjectName("labelScrim");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->installEventFilter(this);
    // Not inside the panel's destruction: the parent may be deleting its children one by one.
    connect(panel, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
  }
  const QWidget* panel() const { return panel_; }
  Color color() const { return color_; }
  // What the labels stand on as last shown, so that a newer animation starts from it.
  std::optional<Color> reference() const { return reference_; }
  void setReference(const Color& c) { reference_ = c; }
  void setColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != panel_) return false;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange:
        follow();
        break;
      case QEvent::ParentChange:
        setParent(panel_->parentWidget());
        follow();
        break;
      default:
        break;
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor full = toQColor(color_);
    QColor clear = full;
    clear.setAlpha(0);
    const double edge = double(kScrimMargin) / std::max(1, height());
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, fadesAtTop_ ? clear : full);
    band.setColorAt(std::min(0.5, edge), full);
    band.setColorAt(std::max(0.5, 1 - edge), full);
    band.setColorAt(1, clear);
    painter.fillRect(rect(), band);
  }

 private:
  void follow() {
    if (!panel_ || parentWidget() != panel_->parentWidget()) {
      hide();
      return;
    }
    // A panel near its parent's top edge gets a band from that edge, without a lighter strip
    // above it.
    QRect band = panel_->geometry().adjusted(0, -kScrimMargin, 0, kScrimMargin);
    fadesAtTop_ = band.top() > kScrimMargin;
    if (!fadesAtTop_) band.setTop(0);
    if (band != geometry()) update();
    setGeometry(band);
    stackUnder(panel_);
    setVisible(!panel_->isHidden());
  }
  QPointer<QWidget> panel_;
  Color color_ = Color::white(0, 0);
  std::optional<Color> reference_;
  bool fadesAtTop_ = true;
};

// Found among the panel's siblings, so that nothing holds a pointer that could outlive either.
LabelScrim* scrimOf(const QWidget* panel) {
  QWidget* parent = panel ? panel->parentWidget() : nullptr;
  if (!parent) return nullptr;
  for (QObject* child : parent->children()) {
    auto* scrim = dynamic_cast<LabelScrim*>(child);
    if (scrim && scrim->panel() == panel) return scrim;
  }
  return nullptr;
}

struct Tween {
  QPointer<QWidget> panel;
  int generation = 0;
  Nanos start{0};
  std::weak_ptr<Layer> layer;
  std::vector<Color> fromGradient, toGradient;
  std::vector<QPointer<QWidget>> labels;
  // Per label: the main label (the first) or a secondary one; the targets of each.
  std::vector<bool> isMain;
  std::vector<Color> toText;
  QPointer<QWidget> scrim;
  Color fromScrim, toScrim;
  // Label panels only: over the fading gradient the text is chosen afresh for the sky of each
  // frame, with the scrim it needs there, so that no frame passes through grey text on a
  // middling sky; over a sky drawn at once they take their colours at once.
  bool labelPanel = false;
  bool backdropFades = true;
  bool night = false;
  double reach = 1;
  SceneBehind behind = SceneBehind::Sky;
  Color fromReference, toReference;
  std::function<void(const WeatherLabelColors&)> frame;
};

double darknessOf(const Color& reference) {
  const Color::Rgba r = reference.rgba();
  return 1 - (0.299 * r.r + 0.587 * r.g + 0.114 * r.b);
}

// White text on darkness 0.4 and more, else black; the secondary labels a little fainter.
std::pair<Color, Color> textFor(const Color& reference) {
  const double level = darknessOf(reference) >= 0.4 ? 1.0 : 0.0;
  return {Color::white(level, 1.0), Color::white(level, kSecondaryAlpha)};
}

void step(const std::shared_ptr<Tween>& t) {
  if (!t->panel || t->panel->property(kGenerationProperty).toInt() != t->generation) return;
  const double elapsed = double((viewScheduler(t->panel).now() - t->start).count()) / 1e9;
  const double progress = std::clamp(elapsed / kDuration, 0.0, 1.0);
  const double eased = applyTiming(TimingFunction::EaseOut, progress);
  const bool ended = progress >= 1.0;
  std::vector<Color> colors;
  for (std::size_t i = 0; i < t->toGradient.size(); ++i) {
    colors.push_back(!ended && t->fromGradient.size() == t->toGradient.size()
                         ? mix(t->fromGradient[i], t->toGradient[i], eased)
                         : t->toGradient[i]);
  }
  auto* scrim = static_cast<LabelScrim*>(t->scrim.data());
  Color scrimColor = mix(t->fromScrim, t->toScrim, eased);
  std::pair<Color, Color> text;
  Color reference = t->toReference;
  if (t->labelPanel) {
    const bool fading = t->backdropFades && !ended;
    if (fading) reference = mix(t->fromReference, t->toReference, eased);
    text = fading ? textFor(reference) : std::pair{t->toText[0], t->toText[1]};
    scrimColor = fading
                     ? scrimFor(t->night, colors, 0, t->reach, t->behind, text.first, text.second)
                     : t->toScrim;
    if (scrim) scrim->setReference(reference);
  }
  if (auto layer = std::static_pointer_cast<GradientLayer>(t->layer.lock()))
    layer->setColors(colors);
  for (std::size_t i = 0; i < t->labels.size(); ++i) {
    if (t->labels[i]) setLabelTextColor(t->labels[i], t->isMain[i] ? text.first : text.second);
  }
  if (scrim) scrim->setColor(scrimColor);
  if (t->frame)
    t->frame({std::move(colors), darknessOf(reference), text.first, text.second, scrimColor});
  // The last frame falls on the end itself.
  if (!ended)
    viewDelay(t->panel, std::min(kAnimationFrameInterval, kDuration - elapsed), [t] { step(t); });
}

}  // namespace

WeatherLabelColors weatherLabelColors(bool night, const Color& base, double reach,
                                      SceneBehind behind) {
  WeatherLabelColors out;
  Color reference = base;
  out.gradient = gradientOf(night, base, &reference);
  out.darkness = darknessOf(reference);
  // The text is drawn nearly opaque: at a lower alpha no scrim lets it reach 4.5:1.
  std::tie(out.mainText, out.secondaryText) = textFor(reference);
  out.scrim = scrimFor(night, out.gradient, 0, reach, behind, out.mainText, out.secondaryText);
  return out;
}

Color controlBarScrim(bool night, const Color& base, const Color& glyph, double top) {
  return scrimFor(night, gradientOf(night, base), top, 1, SceneBehind::Ground, glyph, glyph);
}

double contrastRatio(const Color& text, const Color& background) {
  const double a = luminance(over(text, background));
  const double b = luminance(background);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QWidget* labelScrimOf(const QWidget* panel) {
  return scrimOf(panel);
}

Color labelScrimColor(const QWidget* scrim) {
  auto* s = dynamic_cast<const LabelScrim*>(scrim);
  return s ? s->color() : Color::white(0, 0);
}

Color labelTextColor(const QWidget* label) {
  return fromQColor(label->palette().color(label->foregroundRole()));
}

void setLabelTextColor(QWidget* label, const Color& color) {
  QPalette palette = label->palette();
  const QColor c = toQColor(color);
  palette.setColor(QPalette::WindowText, c);
  palette.setColor(QPalette::Text, c);
  label->setPalette(palette);
}

namespace {

// How far down the panel's parent `y` is: 0 its top, 1 its bottom.
double fractionDown(const QWidget* panel, int y) {
  const QWidget* parent = panel->parentWidget();
  return parent && parent->height() > 0 ? double(y) / parent->height() : 1.0;
}

// A new tween of the panel, taking over from any earlier one; its scrim goes from the colour
// shown to `scrim`.
std::shared_ptr<Tween> startTween(QWidget* panel, const Color& scrimColor) {
  auto t = std::make_shared<Tween>();
  t->panel = panel;
  t->generation = panel->property(kGenerationProperty).toInt() + 1;
  panel->setProperty(kGenerationProperty, t->generation);
  t->start = viewScheduler(panel).now();
  if (panel->parentWidget()) {
    LabelScrim* scrim = scrimOf(panel);
    if (!scrim) scrim = new LabelScrim(panel);
    t->scrim = scrim;
    t->fromScrim = scrim->color();
    t->toScrim = scrimColor;
  }
  return t;
}

}  // namespace

void animateLabelColors(bool night, const Color& base, QWidget* panel, GradientLayer& gradient,
                        SceneBehind behind, LabelBackdrop backdrop,
                        std::function<void(const WeatherLabelColors&)> frame) {
  if (!panel) return;
  // The gradient spans the panel's parent; the labels stand on its upper part only.
  const double reach = fractionDown(panel, panel->geometry().bottom() + kScrimMargin);
  WeatherLabelColors colors = weatherLabelColors(night, base, reach, behind);
  if (backdrop == LabelBackdrop::Desktop)
    colors.scrim = scrimFor(night, {Color::white(0), Color::white(1)}, 0, 1, behind,
                            colors.mainText, colors.secondaryText);
  auto t = startTween(panel, colors.scrim);
  t->layer = gradient.weak_from_this();
  t->fromGradient = gradient.colors();
  t->toGradient = colors.gradient;
  t->labelPanel = true;
  t->backdropFades = backdrop == LabelBackdrop::Gradient;
  t->night = night;
  t->reach = reach;
  t->behind = behind;
  gradientOf(night, base, &t->toReference);
  const auto* scrim = static_cast<const LabelScrim*>(t->scrim.data());
  t->fromReference = scrim && scrim->reference() ? *scrim->reference() : t->toReference;
  t->toText = {colors.mainText, colors.secondaryText};
  t->frame = std::move(frame);
  const std::vector<QWidget*> views = subviews(panel);
  for (std::size_t i = 0; i < std::min<std::size_t>(4, views.size()); ++i) {
    QWidget* label = views[i];
    if (label->metaObject()->indexOfProperty("text") < 0) continue;
    t->labels.emplace_back(label);
    t->isMain.push_back(i == 0);
  }
  // A layer no one owns cannot be reached later: it takes its colours at once.
  if (t->layer.expired()) gradient.setColors(colors.gradient);
  viewDelay(panel, 0, [t] { step(t); });
}

void animateControlBarScrim(bool night, const Color& base, QWidget* bar, const Color& glyph) {
  if (!bar) return;
  const double top = fractionDown(bar, bar->geometry().top() - kScrimMargin);
  auto t = startTween(bar, controlBarScrim(night, base, glyph, top));
  viewDelay(bar, 0, [t] { step(t); });
}

}  // namespace wk
