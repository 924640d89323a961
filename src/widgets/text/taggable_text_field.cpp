/*
 * A line edit that paints tagged runs of an attributed string as rounded pills. The plain text
 * goes to QLineEdit, which draws it as usual; each paint then measures the tagged runs afresh and
 * draws the pills over that text. The geometry comes from the stored attributed value and the
 * widget's current font and frame setting, so nothing is cached that could go stale.
 */
#include "widgets/text/taggable_text_field.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "platform/graphics/color_qt.h"

namespace wk {

namespace {

// An attribute holding some other type counts as missing and gives the fallback.
QFont fontOf(const TextAttributes& attrs, const QFont& fallback) {
  auto it = attrs.find(kFontAttribute);
  if (it != attrs.end())
    if (const auto* f = std::get_if<QFont>(&it->second)) return *f;
  return fallback;
}

Color colorOf(const TextAttributes& attrs, const char* name, const Color& fallback) {
  auto it = attrs.find(name);
  if (it != attrs.end())
    if (const auto* c = std::get_if<Color>(&it->second)) return *c;
  return fallback;
}

// Positions count UTF-16 units, as QString does. There is no bounds check, so the range must lie
// within the text.
QString slice(const std::u16string& text, std::size_t location, std::size_t length) {
  return QString::fromUtf16(text.data() + location, qsizetype(length));
}

}  // namespace

Color selectedKnobColor() {
  return Color{1, 1, 1, 1};
}

TaggableTextField::TaggableTextField(QWidget* parent) : QLineEdit(parent) {}

void TaggableTextField::setAttributedValue(AttributedText value) {
  // Stored before setText(), whose textChanged signal may lead a slot to ask for the bubbles.
  value_ = std::move(value);
  setText(QString::fromStdString(value_.string()));
  // Needed when only attributes changed, as setting an equal text need not repaint.
  update();
}

std::vector<TagBubble> TaggableTextField::tagBubbles() const {
  std::vector<TagBubble> out;
  const std::u16string& text = value_.utf16();
  constexpr double lineFragmentPadding = 2.0;
  // Runs come last first, and the pills are painted in that order, so where neighbours overlap the
  // earlier one lies on top.
  value_.enumerateRuns(
      [&](const AttributedText::Run& run) {
        if (!run.attributes.count(kTagAttribute) || run.length == 0) return;
        // Lays the text out afresh for every run: the advance of everything before it, each
        // run in its own font, then the run itself.
        double x = lineFragmentPadding;
        for (const auto& before : value_.runs()) {
          // Stopping here relies on runs() being in ascending order of location.
          if (before.location >= run.location) break;
          const std::size_t len = std::min(before.length, run.location - before.location);
          x += QFontMetricsF(fontOf(before.attributes, font()))
                   .horizontalAdvance(slice(text, before.location, len));
        }
        const TextAttributes attrs = value_.attributesAt(run.location);
        const QFont tagFont = fontOf(attrs, font());
        const QFontMetricsF metrics(tagFont);
        const QString string = slice(text, run.location, run.length);
        const QRectF r(x, 0, metrics.horizontalAdvance(string), metrics.height());
        QRectF t(r.x(), r.y() + 2, r.width(), r.height());
        if (hasFrame()) t.adjust(2, 3, 2, 4);  // x +2, y +3, height +1
        const double a = metrics.horizontalAdvance(QStringLiteral("A"));
        TagBubble b;
        b.location = run.location;
        b.length = run.length;
        b.textRect = t;
        // The pill reaches a quarter of an "A" past the text on the left and three quarters on the
        // right. With a frame, x 2, text 40 x 16 and an "A" 8 wide, the text rectangle is (4, 5,
        // 40, 17) and the pill (2, 5, 48, 27).
        b.bubbleRect = QRectF(t.x() - a / 4, t.y(), r.width() + a, t.height() + 10);
        b.fill = colorOf(attrs, kTaggedBackgroundAttribute, selectedKnobColor());
        b.border = colorOf(attrs, kTaggedBorderColorAttribute, Color{0, 0, 0, 0});
        b.text = colorOf(attrs, kTaggedForegroundColorAttribute, selectedKnobColor());
        b.font = tagFont;
        b.string = string;
        out.push_back(std::move(b));
      },
      /*reverse=*/true);
  return out;
}

void TaggableTextField::paintEvent(QPaintEvent* event) {
  // The base class must finish first: the pills have to cover its plain text, and a widget takes
  // only one active painter at a time.
  QLineEdit::paintEvent(event);
  const auto bubbles = tagBubbles();
  if (bubbles.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const TagBubble& b : bubbles) drawTagBubbles(painter, b);
}

void TaggableTextField::drawTagBubbles(QPainter& painter, const TagBubble& b) const {
  const double radius = b.bubbleRect.height() / 2;
  QPainterPath pill;
  pill.addRoundedRect(b.bubbleRect, radius, radius);
  // Without the save and restore, this pill's clip would carry over to the next.
  painter.save();
  painter.setClipPath(pill);
  painter.fillRect(b.bubbleRect, toQColor(b.fill));
  // Two strokes half a point either way; the clip keeps their inner halves.
  painter.setPen(QPen(toQColor(b.border), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(pill.translated(0.5, 0.5));
  painter.drawPath(pill.translated(-0.5, -0.5));
  painter.setFont(b.font);
  painter.setPen(toQColor(b.text));
  // The pill is 10 taller than the text rectangle, so moving the text down by 5 leaves 5 above and
  // below.
  painter.drawText(
      QRectF(b.textRect.x(), b.textRect.y() + 5, b.textRect.width(), b.textRect.height()),
      Qt::AlignLeft | Qt::AlignTop, b.string);
  painter.restore();
}

}  // namespace wk
