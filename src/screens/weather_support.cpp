/*
 * Helpers that connect a form's buttons to named actions, turn stored weather records into text
 * and numbers, and lay out and paint the label panel. They keep no state between calls: results
 * live in the widgets passed in or in the return value. Bad input gives an empty, NaN or null
 * result, or leaves the widget as it was.
 */
#include "screens/weather_support.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <algorithm>
#include <charconv>
#include <limits>

#include "app/label_colors.h"
#include "foundation/text/string_members.h"
#include "platform/graphics/color_qt.h"
#include "platform/text/text.h"
#include "platform/ui/actions.h"
#include "shared/globals.h"
#include "weatherdata/service/weather.h"
#include "weatherdata/service/weather_report.h"

namespace wk {

// Buttons at any depth below root count; those without an "action" property are skipped. The name
// is read once, here, so changing the property later has no effect. A second call on the same form
// would connect each button again and send its action twice per click.
void connectFormActions(QObject* target, QWidget* root) {
  QPointer<QObject> self(target);
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    const QVariant action = button->property("action");
    if (!action.isValid()) continue;
    QObject::connect(button, &QAbstractButton::clicked, target,
                     [self, button, name = action.toString().toStdString()] {
                       if (self) sendAction(self, name, button);
                     });
  }
}

// A missing key and a value that is not a string both read as empty text.
std::string recordText(const Dictionary& record, std::string_view key) {
  auto it = record.find(key);
  if (it == record.end()) return {};
  const std::string* s = it->second.asString();
  return s ? *s : std::string();
}

// NaN marks a temperature that is missing or not a number, so it can't be mistaken for a real 0
// degrees.
float sceneCelsius(const Dictionary& record) {
  const auto celsius = text::scanDouble(recordText(record, "TempC"));
  return celsius ? float(*celsius) : std::numeric_limits<float>::quiet_NaN();
}

std::string temperatureText(float value) {
  char buffer[64];
  // The longest float takes 39 digits plus sign and decimal, well within the buffer. One decimal
  // is kept unless it is zero: 20.5 stays "20.5", while 20.0 becomes "20".
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 1);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0.0");
  return replace(text, ".0", "");
}

void colourUnitLetter(QWidget* label, bool night, const Color& base) {
  if (!label) return;
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, toQColor(weatherLabelColors(night, base).mainText));
  label->setPalette(palette);
}

void setLocationGlyph(QLabel* label, const Color& colour) {
  if (!label) return;
  // A label without a size yet gets a 16 by 16 glyph.
  const QSize box = label->size().isEmpty() ? QSize(16, 16) : label->size();
  const qreal ratio = label->devicePixelRatioF();
  // The pixmap holds device pixels, but painting stays in the label's logical units once the ratio
  // is set.
  QPixmap pixmap(box * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A pin on a 100 by 100 box: a round head narrowing to its point, with a ring inside.
  const double side = std::min(box.width(), box.height());
  // Centres the square drawing in the box: at 24 by 16 the side is 16, the offset 4 across and 0
  // down, and each drawing unit 0.16.
  p.translate((box.width() - side) / 2.0, (box.height() - side) / 2.0);
  p.scale(side / 100.0, side / 100.0);
  QPainterPath pin;
  pin.moveTo(50, 94);
  pin.cubicTo(36, 74, 20, 58, 20, 38);
  // Sweeps clockwise over the top of the head, from (20, 38) to (80, 38), where the right flank
  // starts.
  pin.arcTo(QRectF(20, 8, 60, 60), 180, -180);
  pin.cubicTo(80, 58, 64, 74, 50, 94);
  pin.closeSubpath();
  QPainterPath ring;
  ring.addEllipse(QPointF(50, 38), 11, 11);
  QPen pen(toQColor(colour), 9);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(pin);
  p.drawPath(ring);
  // Painting must end before the label takes the pixmap.
  p.end();
  label->setPixmap(pixmap);
}

// Returns the new caption, which the panel owns. A panel that already has a layout, or lacks one
// of the six labels, gives nullptr and stays unchanged, because every check comes before the first
// change.
QLabel* layOutLabelPanel(QWidget* panel) {
  if (!panel || panel->layout()) return nullptr;
  auto* temp = panel->findChild<QLabel*>("lblWeatherTemp");
  auto* desc = panel->findChild<QLabel*>("lblWeatherDesc");
  auto* place = panel->findChild<QLabel*>("lblWeatherPlace");
  auto* feels = panel->findChild<QLabel*>("lblWeatherFeels");
  auto* unit = panel->findChild<QLabel*>("txtScaleCF");
  auto* glyph = panel->findChild<QLabel*>("imgLocationIcon");
  if (!temp || !desc || !place || !feels || !unit || !glyph) return nullptr;
  auto* caption = new QLabel(QObject::tr("Feels like"), panel);
  caption->setObjectName("lblFeelsCaption");
  caption->setFont(feels->font());

  // Long descriptions and place names wrap rather than widen the panel.
  for (QLabel* l : {desc, place}) {
    l->setWordWrap(true);
    // Ignored drops the text's own width from the layout, so a long name can't push the panel
    // wider.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  for (QLabel* l : {temp, unit, caption, feels}) {
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  unit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The glyph follows the place name's size.
  const int glyphSide = QFontMetrics(place->font()).height();
  glyph->setFixedSize(glyphSide, glyphSide);

  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(20, 0, 14, 4);
  column->setSpacing(2);
  column->setSizeConstraint(QLayout::SetMinimumSize);
  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  top->addWidget(temp, 0, Qt::AlignTop);
  top->addWidget(unit, 0, Qt::AlignTop);
  top->addStretch(1);
  if (auto* icon = panel->findChild<QWidget*>("viewBGIcon")) {
    // Pins the icon at its current size, which the layout could otherwise change; a panel without
    // one simply has no icon in its top row.
    icon->setFixedSize(icon->size());
    top->addWidget(icon, 0, Qt::AlignTop);
  }
  column->addLayout(top);
  column->addWidget(desc);
  auto* where = new QHBoxLayout;
  where->setSpacing(4);
  where->addWidget(glyph, 0, Qt::AlignVCenter);
  where->addWidget(place, 1);
  column->addLayout(where);
  auto* feeling = new QHBoxLayout;
  feeling->setSpacing(4);
  feeling->addWidget(caption);
  feeling->addWidget(feels);
  feeling->addStretch(1);
  column->addLayout(feeling);
  column->addStretch(1);
  return caption;
}

// Only the end colours survive: of three, the middle one is dropped, and a single colour fills
// both ends. No colours means no sky.
std::optional<render::SkyGradient> skyOf(const std::vector<Color>& colours) {
  if (colours.empty()) return std::nullopt;
  return render::SkyGradient{colours.front(), colours.back()};
}

}  // namespace wk
