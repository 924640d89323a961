#include "icons/icon_view.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <array>
#include <string_view>
#include <vector>

#include "foundation/object_members.h"
#include "icons/weather_icons.h"
#include "platform/graphics/color_qt.h"
#include "platform/ui/view.h"
#include "shared/globals.h"

namespace wk {

namespace {

constexpr std::string_view kDetailRowPrefix = "-1|";
constexpr std::string_view kRedirectPrefix = "http://";
constexpr std::size_t kDetailFields = 10;

// Text fields are the widgets a form uses for texts: labels and line edits.
bool isTextField(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w);
}

std::string textOf(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text().toStdString();
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text().toStdString();
  return {};
}

void setTextOf(QWidget* w, const std::string& text) {
  if (auto* label = qobject_cast<QLabel*>(w)) label->setText(QString::fromStdString(text));
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(QString::fromStdString(text));
}

// A box is a group box, a plain frame or the forms' pattern box (wk::Box, named here so the
// icons need not link the widgets); labels are frames too, but text fields.
bool isBox(const QWidget* w) {
  return qobject_cast<const QGroupBox*>(w) ||
         (w && (w->metaObject() == &QFrame::staticMetaObject || w->inherits("wk::Box")));
}

std::vector<std::string> splitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
    fields.push_back(text.substr(start, bar - start));
  fields.push_back(text.substr(start));
  return fields;
}

// Stroke only, round caps, bevel joins; no frame is set, so the outline's y-up points count from
// the lower left of the layer it is added to.
void configureIconLayer(ShapeLayer& layer, Color stroke, double lineWidth, Path path) {
  layer.setFillColor(std::nullopt);
  layer.setStrokeColor(stroke);
  layer.setLineWidth(lineWidth);
  layer.setLineCap(Layer::LineCap::Round);
  layer.setLineJoin(Layer::LineJoin::Bevel);
  layer.setPath(std::move(path));
}

}  // namespace

ViewIcon::ViewIcon(QWidget* parent) : QWidget(parent) {}

Color ViewIcon::colr() const {
  return fromQColor(palette().color(QPalette::WindowText));
}

std::int64_t ViewIcon::iconStyle() const {
  return iconStyle_ ? iconStyle_() : WeatherIcons::selectedStyle(userDefaults());
}

void ViewIcon::awakeFromNib() {
  if (flag_) return;
  flag_ = true;
  viewLayer(this);
  // Held weakly: a view gone before its turn has nothing to draw.
  viewDelay(this, 0, [this] { updateIcon(); });
}

void ViewIcon::updateIcon() {
  const std::vector<QWidget*> views = subviews(this);
  std::string text = !views.empty() && isTextField(views[0]) ? textOf(views[0]) : std::string();
  if (text.starts_with(kRedirectPrefix) && !views.empty() && isTextField(views.back()))
    text = textOf(views.back());
  const bool detailRow = text.starts_with(kDetailRowPrefix);

  updateDetailRow(text);
  removeShapeLayers(this);
  if (!detailRow) {
    if (Layer* layer = existingViewLayer(this)) layer->addSublayer(iconLayerShape_);
    applyIconPath(WeatherIcons::iconPath(text, iconStyle()));
  }

  // Labels 10 to 12 take the texts of 13 to 15; a pair the layout lacks is skipped.
  for (std::size_t label = 10; label <= 12; ++label) {
    const std::size_t source = label + 3;
    if (source >= views.size() || !isTextField(views[label]) || !isTextField(views[source]))
      continue;
    setTextOf(views[label], textOf(views[source]));
    setHiddenKeepingSpace(views[label], detailRow);
  }
  if (views.size() > 16 && isBox(views[16]) && !views[16]->isHidden() && detailRow)
    setHiddenKeepingSpace(views[16], true);
}

void ViewIcon::updateDetailRow(const std::string& text) {
  const std::vector<QWidget*> views = subviews(this);
  if (views.size() < kDetailFields) return;
  constexpr std::array<std::size_t, 3> iconPositions{1, 4, 7};
  for (std::size_t i = 1; i < kDetailFields; ++i) {
    if (i % 3 == 1) {  // the icon positions
      viewLayer(views[i]);
      removeShapeLayers(views[i]);
    }
    setHiddenKeepingSpace(views[i], true);
  }
  const std::vector<std::string> fields = splitFields(text);
  if (fields.size() < kDetailFields) return;

  const Color stroke = colr();
  const std::int64_t style = iconStyle();
  for (std::size_t i : iconPositions) {
    auto layer = std::make_shared<ShapeLayer>();
    viewLayer(views[i]).addSublayer(layer);
    configureIconLayer(*layer, stroke, kDetailLineWidth,
                       cgPath(WeatherIcons::tileIconPath(fields[i], style)).scaled(kDetailScale));
    setHiddenKeepingSpace(views[i], false);
    // A position that holds no text field stays hidden rather than show a wrong kind of view.
    for (std::size_t t = i + 1; t <= i + 2; ++t) {
      if (!isTextField(views[t])) continue;
      setTextOf(views[t], fields[t]);
      setHiddenKeepingSpace(views[t], false);
    }
  }
}

void ViewIcon::removeShapeLayers(QWidget* view) {
  Layer* layer = existingViewLayer(view);
  if (!layer) return;
  // A copy: removing a layer changes the list being walked.
  const std::vector<std::shared_ptr<Layer>> sublayers = layer->sublayers();
  for (const auto& sub : sublayers) {
    if (!dynamic_cast<ShapeLayer*>(sub.get())) continue;
    sub->removeAllAnimations();
    sub->removeFromSuperlayer();
  }
}

void ViewIcon::applyIconPath(const Path& path) {
  configureIconLayer(*iconLayerShape_, colr(), kIconLineWidth, cgPath(path));
}

}  // namespace wk
