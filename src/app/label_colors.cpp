#include "app/label_colors.h"

#include <QPalette>
#include <QPointer>
#include <algorithm>
#include <memory>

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

Color mix(const Color& a, const Color& b, double t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
          a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t};
}

void setLabelTextColor(QWidget* label, const Color& color) {
  QPalette palette = label->palette();
  const QColor c = toQColor(color);
  palette.setColor(QPalette::WindowText, c);
  palette.setColor(QPalette::Text, c);
  label->setPalette(palette);
}

struct Tween {
  QPointer<QWidget> panel;
  int generation = 0;
  Nanos start{0};
  std::weak_ptr<Layer> layer;
  std::vector<Color> fromGradient, toGradient;
  std::vector<QPointer<QWidget>> labels;
  std::vector<Color> fromText, toText;
};

void step(const std::shared_ptr<Tween>& t) {
  if (!t->panel || t->panel->property(kGenerationProperty).toInt() != t->generation) return;
  const double elapsed = double((Scheduler::shared().now() - t->start).count()) / 1e9;
  const double progress = std::clamp(elapsed / kDuration, 0.0, 1.0);
  const double eased = applyTiming(TimingFunction::EaseOut, progress);
  if (auto layer = std::static_pointer_cast<GradientLayer>(t->layer.lock())) {
    std::vector<Color> colors;
    for (std::size_t i = 0; i < t->toGradient.size(); ++i) {
      colors.push_back(t->fromGradient.size() == t->toGradient.size()
                           ? mix(t->fromGradient[i], t->toGradient[i], eased)
                           : t->toGradient[i]);
    }
    layer->setColors(std::move(colors));
  }
  for (std::size_t i = 0; i < t->labels.size(); ++i) {
    if (t->labels[i]) setLabelTextColor(t->labels[i], mix(t->fromText[i], t->toText[i], eased));
  }
  if (progress < 1.0) delay(kAnimationFrameInterval, [t] { step(t); });
}

}  // namespace

WeatherLabelColors weatherLabelColors(bool night, const Color& base) {
  const Color::Hsba c = base.hsba();
  WeatherLabelColors out;
  Color reference = base;
  if (night) {
    out.gradient = {Color::fromHsba({c.h, c.s, 0, c.a}),
                    Color::fromHsba({c.h, c.s, c.b * 0.3, c.a * 0.9})};
    reference = Color::fromHsba({c.h, c.s, c.b * 0.3, c.a});
  } else {
    out.gradient = {Color::fromHsba({c.h, c.s, c.b, c.a}),
                    Color::fromHsba({c.h, c.s, c.b * 1.7, c.a * 0.9})};
  }
  const Color::Rgba r = reference.rgba();
  out.darkness = 1 - (0.299 * r.r + 0.587 * r.g + 0.114 * r.b);
  const double level = out.darkness >= 0.4 ? 1.0 : 0.0;
  out.mainText = Color::white(level, 0.7);
  const Color::Hsba t = out.mainText.hsba();
  out.secondaryText = Color::fromHsba({t.h, t.s, t.b, t.a * 0.7});
  return out;
}

Color labelTextColor(const QWidget* label) {
  return fromQColor(label->palette().color(QPalette::WindowText));
}

void animateLabelColors(bool night, const Color& base, QWidget* panel, GradientLayer& gradient) {
  if (!panel) return;
  const WeatherLabelColors colors = weatherLabelColors(night, base);
  auto t = std::make_shared<Tween>();
  t->panel = panel;
  t->generation = panel->property(kGenerationProperty).toInt() + 1;
  panel->setProperty(kGenerationProperty, t->generation);
  t->start = Scheduler::shared().now();
  t->layer = gradient.weak_from_this();
  t->fromGradient = gradient.colors();
  t->toGradient = colors.gradient;
  const std::vector<QWidget*> views = subviews(panel);
  for (std::size_t i = 0; i < std::min<std::size_t>(4, views.size()); ++i) {
    QWidget* label = views[i];
    if (label->metaObject()->indexOfProperty("text") < 0) continue;
    t->labels.emplace_back(label);
    t->fromText.push_back(labelTextColor(label));
    t->toText.push_back(i == 0 ? colors.mainText : colors.secondaryText);
  }
  // A layer no one owns cannot be reached later: it takes its colours at once.
  if (t->layer.expired()) gradient.setColors(colors.gradient);
  delay(0, [t] { step(t); });
}

}  // namespace wk
