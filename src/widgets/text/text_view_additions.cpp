#include "widgets/text/text_view_additions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "platform/graphics/color_qt.h"
#include "platform/ui/actions.h"

namespace wk {

namespace {

QTextCharFormat formatOf(const TextAttributes& attributes) {
  QTextCharFormat format;
  for (const auto& [name, value] : attributes) {
    if (name == kFontAttribute) {
      if (const auto* f = std::get_if<QFont>(&value)) format.setFont(*f);
    } else if (name == kForegroundColorAttribute) {
      if (const auto* c = std::get_if<Color>(&value)) format.setForeground(toQColor(*c));
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      format.setProperty(QTextFormat::UserProperty + int(qHash(QString::fromStdString(name))),
                         QString::fromStdString(*s));
    }
  }
  return format;
}

// A cursor over the range, cut to the text.
std::optional<QTextCursor> rangeCursor(QTextEdit* view, int location, int length) {
  const int end = view->document()->characterCount() - 1;
  if (location < 0 || length < 0 || location > end) return std::nullopt;
  QTextCursor c(view->document());
  c.setPosition(location);
  c.setPosition(std::min(end, location + length), QTextCursor::KeepAnchor);
  return c;
}

}  // namespace

QSizeF textViewPadding(const QTextEdit* view) {
  const QMargins m = view->contentsMargins();
  return {double(m.left()), double(m.top())};
}

void setTextViewPadding(QTextEdit* view, QSizeF padding) {
  const int w = int(padding.width()), h = int(padding.height());
  view->setContentsMargins(w, h, w, h);
}

void setTypingAttributes(QTextEdit* view, const QFont& font) {
  QTextCharFormat format;
  format.setFont(font);
  view->setCurrentCharFormat(format);
}

void setTypingAttributes(QTextEdit* view, const QFont& font, const Color& color) {
  QTextCharFormat format;
  format.setFont(font);
  format.setForeground(toQColor(color));
  view->setCurrentCharFormat(format);
}

void setTitleFontStyle(QTextEdit* view, const QFont& font) {
  const QTextCursor before = view->textCursor();
  QTextCursor c = before;
  const bool selectedLine = !c.hasSelection();
  if (selectedLine) c.select(QTextCursor::LineUnderCursor);
  if (!c.hasSelection()) {
    setTypingAttributes(view, font);
    return;
  }
  QTextCharFormat only;
  only.setFont(font);
  c.setCharFormat(only);  // replaces every other attribute of that text
  view->setTextCursor(selectedLine ? before : c);
}

void textStorageAttributes(QTextEdit* view, const TextAttributes& attributes, int location,
                           int length) {
  if (auto c = rangeCursor(view, location, length)) c->mergeCharFormat(formatOf(attributes));
}

void textStorageColor(QTextEdit* view, const Color& color, int location, int length) {
  textStorageAttributes(view, {{kForegroundColorAttribute, color}}, location, length);
}

std::optional<int> selectedTokenIndex(const QLineEdit* field) {
  if (!field->hasFocus()) return std::nullopt;
  const int at = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
  return int(field->text().left(at).count(kTokenCharacter));
}

std::pair<int, bool> selectedToken(const QLineEdit* field) {
  if (field->hasFocus() && field->hasSelectedText()) return {field->selectionStart(), true};
  return {0, false};
}

TokenField::TokenField(QWidget* parent) : QLineEdit(parent) {}

void TokenField::performClick() {
  if (!action_.empty()) sendAction(target_, action_, this);
  emit clicked();
}

void TokenField::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  performClick();
}

}  // namespace wk
