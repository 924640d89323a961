#include "screens/label_panel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/graphics/color_qt.h"

namespace wk {

void setLocationGlyph(QLabel* label, const Color& colour) {
  if (!label) return;
  const QSize box = label->size().isEmpty() ? QSize(16, 16) : label->size();
  const qreal ratio = label->devicePixelRatioF();
  QPixmap pixmap(box * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A pin on a 100 by 100 box: a round head narrowing to its point, with a ring inside.
  const double side = std::min(box.width(), box.height());
  p.translate((box.width() - side) / 2.0, (box.height() - side) / 2.0);
  p.scale(side / 100.0, side / 100.0);
  QPainterPath pin;
  pin.moveTo(50, 94);
  pin.cubicTo(36, 74, 20, 58, 20, 38);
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
  p.end();
  label->setPixmap(pixmap);
}

namespace {

// Keeps the label panel's texts whole in the width the panel has: the number takes the font size
// it was given (from the form, or set later from outside), smaller only where the panel is too
// narrow for it, so that the unit stays beside it and the panel never grows wider than its place;
// and the panel grows as tall as its wrapped texts need (its parent has no layout to ask).
class LabelPanelFit : public QObject {
 public:
  LabelPanelFit(QWidget* panel, QLabel* number, QWidget* unit, QWidget* icon, QBoxLayout* row)
      : QObject(panel), panel_(panel), number_(number), unit_(unit), icon_(icon), row_(row) {
    full_ = number->font().pointSizeF();
    formHeight_ = panel->height();
    panel->installEventFilter(this);
    number->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Compared as widgets: events also come while a label is being destroyed.
    if (fitting_ || !number() || (watched != panel_.data() && watched != number_.data()))
      return false;
    if (watched == number_.data() && event->type() == QEvent::FontChange) {
      full_ = number()->font().pointSizeF();
      fit();
    } else if (watched == panel_.data() &&
               (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
      // Before the layout takes the number's new size hint.
      fit();
    }
    return false;
  }

 private:
  // The panel reaches the right edge of its parent.
  int width() const {
    QWidget* parent = panel_->parentWidget();
    return parent ? std::max(1, parent->width() - panel_->x()) : panel_->width();
  }

  int room() const {
    const QMargins m = panel_->layout() ? panel_->layout()->contentsMargins() : QMargins();
    int room = width() - m.left() - m.right() - unit_->sizeHint().width() - row_->spacing();
    if (icon_ && !icon_->isHidden()) room -= icon_->width() + row_->spacing();
    return room;
  }

  // Above the controls at the bottom of the panel's parent.
  int tallest() const {
    QWidget* parent = panel_->parentWidget();
    QWidget* bar = parent ? parent->findChild<QWidget*>(QStringLiteral("viewVisualBG"),
                                                        Qt::FindDirectChildrenOnly)
                          : nullptr;
    return bar && bar->y() > panel_->y() ? bar->y() - panel_->y() : std::numeric_limits<int>::max();
  }

  // The number while it is whole (not while it is being destroyed).
  QLabel* number() const { return panel_ ? qobject_cast<QLabel*>(number_.data()) : nullptr; }

  QSize numberSize(const QFont& font) const {
    const QLabel* label = number();
    const QMargins m = label->contentsMargins();
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(label->text()) + m.left() + m.right() + 2 * label->margin(),
            metrics.height() + m.top() + m.bottom() + 2 * label->margin()};
  }

  int neededHeight() const {
    QLayout* layout = panel_->layout();
    return layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width())
                                                 : panel_->height();
  }

  // The size is worked out whole before it is set, so that the label is set once, and the same
  // texts in the same room always give the same size.
  void fit() {
    if (!unit_ || full_ <= 0) return;
    fitting_ = true;
    const int available = room();
    // What the panel needs besides the number: the top row is as tall as its tallest item.
    int others = unit_->sizeHint().height();
    if (icon_ && !icon_->isHidden()) others = std::max(others, icon_->height());
    const int rest = neededHeight() - std::max(numberSize(number()->font()).height(), others);
    const int limit = tallest();
    QFont font = number()->font();
    double size = full_;
    for (int step = 0; step < 16 && size > kSmallest; ++step) {
      font.setPointSizeF(size);
      const QSize needed = numberSize(font);
      const bool wide = needed.width() > available;
      const bool tall = rest + std::max(needed.height(), others) > limit;
      if (!wide && !tall) break;
      // The width is near enough proportional to the size; further steps make up for hinting.
      const double scale = wide ? std::min(0.95, double(available) / needed.width()) : 0.9;
      size = std::max(kSmallest, std::floor(size * scale * 2) / 2);
    }
    font.setPointSizeF(size);
    if (number()->font().pointSizeF() != size) number()->setFont(font);
    const int w = width();
    const int tall = neededHeight();
    const int h = std::max(tall, formHeight_);
    if (panel_->size() != QSize(w, h)) panel_->resize(w, h);
    fitting_ = false;
  }

  static constexpr double kSmallest = 8.0;
  QPointer<QWidget> panel_;
  QPointer<QWidget> number_;
  QPointer<QWidget> unit_, icon_;
  QBoxLayout* row_;
  double full_ = 0;
  int formHeight_ = 0;
  bool fitting_ = false;
};

}  // namespace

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
  // Read before its value, as the eye reads them.
  caption->stackUnder(feels);

  // Long descriptions and place names wrap rather than widen the panel.
  for (QLabel* l : {desc, place}) {
    l->setWordWrap(true);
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
  auto* icon = panel->findChild<QWidget*>("viewBGIcon");
  if (icon) {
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
  new LabelPanelFit(panel, temp, unit, icon, top);
  return caption;
}

double pointSizeToFit(double full, int room, const std::function<int(double size)>& width) {
  constexpr double kSmallest = 8.0;
  double size = full;
  for (int step = 0; step < 16 && size > kSmallest; ++step) {
    const int wide = width(size);
    if (wide <= room) break;
    size = std::max(kSmallest, std::floor(size * std::min(0.95, double(room) / wide) * 2) / 2);
  }
  return size;
}

}  // namespace wk
