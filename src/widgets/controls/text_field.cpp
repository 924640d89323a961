/*
 * Line edits for forms: one that reacts to hover, focus and overflow, one with inner padding and
 * one closed to the mouse. In TextField the tracking rectangle and the editing events steer the
 * same layer border, and isFocused decides whether a leaving pointer may restore it. No hover is
 * reported before awakeFromNib, which records the resting border and installs the rectangle.
 */
#include "widgets/controls/text_field.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "platform/ui/layer.h"
#include "platform/ui/view.h"

namespace wk {
namespace {

constexpr double kFitStepDelay = 0.02;

QFont systemFont(double pointSize) {
  QFont font = QApplication::font();
  font.setPointSizeF(pointSize);
  return font;
}

}  // namespace

TextField::TextField(QWidget* parent)
    : QLineEdit(parent),
      placeholderColor_(Color::white(2.0 / 3.0)),
      tracking_(this, [this](bool inside) {
        if (inside)
          mouseEntered();
        else
          mouseExited();
      }) {
  connect(this, &QLineEdit::editingFinished, this, &TextField::textDidEndEditing);
}

void TextField::awakeFromNib() {
  Layer& layer = viewLayer(this);
  borderColorBack = layer.borderColor().value_or(Color{0, 0, 0, 0});
  tracking_.install(boundsOf(this), true);
  // Forms set their texts after the other properties, so a placeholder colour the form gave
  // is applied again once its placeholder is there.
  if (placeholderColorSet_) setPlaceholderColor(placeholderColor_);
  updateInsertionPointColor();
}

void TextField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The base handler runs first and may lead to the focus moving on, so the flag is set only if
  // the field still has it.
  if (hasFocus()) isFocused = true;
}

void TextField::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  showHoverBorder();
}

void TextField::selectText() {
  selectAll();
  isFocused = true;
}

void TextField::textDidEndEditing() {
  isFocused = false;
  // A field without a layer has no border to restore, so none is made for it here.
  if (Layer* layer = existingViewLayer(this)) layer->setBorderColor(borderColorBack);
}

void TextField::showHoverBorder() {
  if (!isClear(borderHover)) viewLayer(this).setBorderColor(borderHover);
  updateInsertionPointColor();
}

void TextField::mouseExited() {
  if (isFocused) return;
  if (Layer* layer = existingViewLayer(this)) layer->setBorderColor(borderColorBack);
}

void TextField::updateInsertionPointColor() {
  // The caret is drawn in the palette's text colour, so keeping it in the text colour needs no
  // separate editor colour here; subclasses may still recolour it.
}

void TextField::setPlaceholderColor(const Color& color) {
  placeholderColor_ = color;
  placeholderColorSet_ = true;
  if (placeholderText().isEmpty()) return;
  QPalette p = palette();
  p.setColor(QPalette::PlaceholderText, toQColor(color));
  setPalette(p);
  updateInsertionPointColor();
}

void TextField::setFontAutoSize(bool on) {
  fontAutoSize_ = on;
  fitFontToWidth();
}

void TextField::setStringValue(const QString& value) {
  setText(value);
  // Undoes the shrinking done for the previous text, which would otherwise leave a short new text
  // small. Zero means that no size is remembered yet; the fit below then records the current one.
  if (fontDefaultSize != 0) setFont(systemFont(fontDefaultSize));
  setFontAutoSize(true);
}

bool TextField::textOverflows() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  const double available = area.width() - margins.left() - margins.right() - 4;
  const double needed =
      width_ ? width_(text(), font()) : QFontMetricsF(font()).horizontalAdvance(text());
  return needed > available;
}

void TextField::fitFontToWidth() {
  // Recorded once, ahead of the first shrink, so later texts start from the unshrunk size.
  if (fontDefaultSize == 0) fontDefaultSize = font().pointSizeF();
  if (!textOverflows()) return;
  const double size = font().pointSizeF();
  // With fontMinSize 10, a 14-point font can go to 12, 10 and then 8, where this test stops it.
  if (size < fontMinSize) return;
  setFont(systemFont(size - 2));
  // The next step measures again, so a text changed in the meantime is fitted as it then stands.
  viewDelay(this, kFitStepDelay, [this] { setFontAutoSize(true); });
}

TextFieldCell::TextFieldCell(QWidget* parent) : QLineEdit(parent) {
  setPadding({14, 12});
}

void TextFieldCell::setPadding(QSizeF p) {
  cell_.padding = {p.width(), p.height()};
  const int w = int(std::lround(p.width())), h = int(std::lround(p.height()));
  // Qt's text margins are whole pixels, while cell_ keeps the unrounded padding that titleRect()
  // uses.
  setTextMargins(w, h, w, h);
  updateGeometry();
}

QSize TextFieldCell::sizeHint() const {
  // The base hint counts the margins on all four sides; a padded cell grows only in height.
  const QSize base = QLineEdit::sizeHint();
  // With a horizontal padding of 14, a base hint 128 wide becomes 100.
  return {base.width() - 2 * int(std::lround(cell_.padding.width)), base.height()};
}

TextFieldDisabled::TextFieldDisabled(QWidget* parent) : QLineEdit(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Mouse transparency does not stop the Tab key; this keeps keyboard focus out as well.
  setFocusPolicy(Qt::NoFocus);
}

}  // namespace wk
