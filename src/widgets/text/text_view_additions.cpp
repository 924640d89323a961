/*
 * Edits character formats in a text view and keeps, lays out and draws the tokens of a token
 * field. The text view functions go through a QTextCursor or the view's current format, and ranges
 * are cut to the document first. In TokenField the plain text and tokens_ are two halves of one
 * state: each textChanged leads to followEdit, which compares the new text with shownText_ and
 * adjusts the list. Painting and caret placement both rest on characterExtents, so a click lands
 * where the bubbles are drawn.
 */
#include "widgets/text/text_view_additions.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "platform/graphics/color_qt.h"
#include "platform/ui/actions.h"

namespace wk {

namespace {

// A font or foreground attribute whose value has another type adds nothing. Other attributes are
// kept only when they hold a string, under a property number derived from the name's hash, so that
// the same name finds the same property.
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
  // The count includes the document's final paragraph separator, so the last caret position is one
  // less: "hello" counts 6 and end is 5. Location 3 with length 10 then covers 3 to 5, while
  // location 6 gives no cursor.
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

// The width goes to left and right, the height to top and bottom, which is why reading left and
// top back is enough. Fractions are dropped: 4.7 is stored and read back as 4.
void setTextViewPadding(QTextEdit* view, QSizeF padding) {
  const int w = int(padding.width()), h = int(padding.height());
  view->setContentsMargins(w, h, w, h);
}

// The new format replaces the current one instead of merging into it. With a selection, QTextEdit
// applies it to the selected text as well.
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
  // This copy keeps the caret as it was, because selecting the line below moves only the cursor c.
  const QTextCursor before = view->textCursor();
  QTextCursor c = before;
  const bool selectedLine = !c.hasSelection();
  if (selectedLine) c.select(QTextCursor::LineUnderCursor);
  // Still no selection means the caret's line is empty, so there is no text to format.
  if (!c.hasSelection()) {
    setTypingAttributes(view, font);
    return;
  }
  QTextCharFormat only;
  only.setFont(font);
  c.setCharFormat(only);  // replaces every other attribute of that text
  view->setTextCursor(selectedLine ? before : c);
}

// Merging leaves the attributes that are not named here as they were. A negative location or
// length, or a location past the end, changes nothing.
void textStorageAttributes(QTextEdit* view, const TextAttributes& attributes, int location,
                           int length) {
  if (auto c = rangeCursor(view, location, length)) c->mergeCharFormat(formatOf(attributes));
}

void textStorageColor(QTextEdit* view, const Color& color, int location, int length) {
  textStorageAttributes(view, {{kForegroundColorAttribute, color}}, location, length);
}

std::optional<int> selectedTokenIndex(const QLineEdit* field) {
  if (!field->hasFocus()) return std::nullopt;
  // A selection counts from its start, wherever its caret end is. With a token, "a" and a token as
  // text, a caret at 2 has one token before it.
  const int at = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
  return int(field->text().left(at).count(kTokenCharacter));
}

// The flag is needed because a selection may itself start at 0.
std::pair<int, bool> selectedToken(const QLineEdit* field) {
  if (field->hasFocus() && field->hasSelectedText()) return {field->selectionStart(), true};
  return {0, false};
}

namespace {

constexpr double kTokenPadding = 6;  // inside a bubble, left and right
constexpr double kTokenGap = 2;      // outside it, left and right

}  // namespace

TokenField::TokenField(QWidget* parent) : QLineEdit(parent), tracking_(this, [](bool) {}) {
  // textChanged also fires for setText, unlike textEdited, so changes made by code keep tokens_ in
  // step too.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { followEdit(text); });
}

void TokenField::awakeFromNib() {
  tracking_.install(boundsOf(this), true);
}

void TokenField::setTokens(const QStringList& tokens) {
  // Both members are set before setText, so that followEdit, called from inside it, finds no
  // difference and leaves the new tokens alone.
  shownText_ = QString(tokens.size(), kTokenCharacter);
  tokens_ = tokens;
  setText(shownText_);
  update();
}

void TokenField::followEdit(const QString& text) {
  const QString& before = shownText_;
  // The edit ends at the caret (typing) or starts there (deleting), which tells apart tokens that
  // look alike.
  qsizetype head = 0;
  while (head < before.size() && head < text.size() && before[head] == text[head]) ++head;
  // With two tokens and Backspace after the first, the common prefix is 1 but the caret is at 0.
  // The cap makes head 0 and tail 1, so the first token is removed; without it the second would
  // go.
  head = std::min(head, qsizetype(cursorPosition()));
  // The tail stops at head in both texts, so a character is not counted in the prefix and the
  // suffix at once.
  qsizetype tail = 0;
  while (tail < before.size() - head && tail < text.size() - head &&
         before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
    ++tail;
  const qsizetype first = before.left(head).count(kTokenCharacter);
  const qsizetype removed = before.mid(head, before.size() - head - tail).count(kTokenCharacter);
  const qsizetype added = text.mid(head, text.size() - head - tail).count(kTokenCharacter);
  // The list can be shorter than the text implies; then it is cut at the edit instead of removing
  // past its end.
  if (first + removed <= tokens_.size())
    tokens_.remove(first, removed);
  else
    tokens_.resize(std::min(first, tokens_.size()));
  for (qsizetype i = 0; i < added; ++i) tokens_.insert(std::min(first, tokens_.size()), QString());
  // Token characters set without their texts (setText) show as empty bubbles.
  while (tokens_.size() < text.count(kTokenCharacter)) tokens_.append(QString());
  // This must come last, since before refers to shownText_ and is read up to here.
  shownText_ = text;
}

// Takes the text back to the previous token or the start, trimmed; blank text makes no token. With
// one token followed by "ab" and the caret at 3, start is 1, the word is "ab" and it becomes token
// 1.
void TokenField::tokenizeBeforeCaret() {
  const QString t = text();
  const int end = cursorPosition();
  int start = end;
  while (start > 0 && t[start - 1] != kTokenCharacter) --start;
  const QString word = t.mid(start, end - start).trimmed();
  if (word.isEmpty()) return;
  const qsizetype index = t.left(start).count(kTokenCharacter);
  setText(t.left(start) + kTokenCharacter + t.mid(end));
  // The entry exists already: setText emitted textChanged and followEdit inserted an empty string
  // at index. Blocking the field's signals around setText would break this.
  tokens_[index] = word;
  // setText leaves the caret at the end of the text, so it is put back just after the new token.
  setCursorPosition(start + 1);
  update();
}

void TokenField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Comma || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    tokenizeBeforeCaret();
    // The comma is swallowed even when no token was made, while Return and Enter go on to
    // QLineEdit for its usual handling.
    if (event->key() == Qt::Key_Comma) return;
  }
  QLineEdit::keyPressEvent(event);
}

QRectF TokenField::textArea() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  return QRectF(style()->subElementRect(QStyle::SE_LineEditContents, &option, this))
      .adjusted(2, 0, -2, 0);
}

// Gives one entry per UTF-16 unit, so a caret position indexes it directly. A token whose word is
// 30 wide, met at x = 4, gets 6 to 48 (30 plus 6 on each side), and the next character starts at
// 50.
std::vector<std::pair<double, double>> TokenField::characterExtents() const {
  std::vector<std::pair<double, double>> out;
  const QFontMetricsF metrics(font());
  const QString t = text();
  double x = textArea().left();
  qsizetype token = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    double width;
    if (t[i] == kTokenCharacter) {
      const QString word = token < tokens_.size() ? tokens_[token] : QString();
      ++token;
      x += kTokenGap;
      width = metrics.horizontalAdvance(word) + 2 * kTokenPadding;
      out.emplace_back(x, x + width);
      x += width + kTokenGap;
      continue;
    }
    // A surrogate pair is measured whole and its second half takes no room.
    const bool pair = t[i].isHighSurrogate() && i + 1 < t.size();
    width = metrics.horizontalAdvance(t.mid(i, pair ? 2 : 1));
    out.emplace_back(x, x + width);
    if (pair) out.emplace_back(x + width, x + width), ++i;
    x += width;
  }
  return out;
}

// Picks the first character whose middle lies right of x. For a bubble from 6 to 48 the middle is
// 27, so x = 20 gives the position before it and x = 30 the one after. Past the last middle it
// gives the end of the text.
int TokenField::positionAt(double x) const {
  const auto extents = characterExtents();
  const QString t = text();
  for (std::size_t i = 0; i < extents.size(); ++i) {
    if (t[qsizetype(i)].isLowSurrogate()) continue;  // never between the halves of a pair
    if (x < (extents[i].first + extents[i].second) / 2) return int(i);
  }
  return int(extents.size());
}

void TokenField::mousePressEvent(QMouseEvent* event) {
  // The base class goes first, since it sets a caret from its own layout of the text, which the
  // line below then overrides.
  QLineEdit::mousePressEvent(event);
  // The caret goes where the drawn text puts the click, bubbles included.
  if (text().contains(kTokenCharacter) && event->button() == Qt::LeftButton)
    setCursorPosition(positionAt(event->position().x()));
  performClick();
}

// Without tokens QLineEdit paints itself. With them everything is drawn here, the frame, selection
// and caret included, because the base class would lay out the raw token characters.
void TokenField::paintEvent(QPaintEvent* event) {
  const QString t = text();
  if (!t.contains(kTokenCharacter)) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  const QRectF area = textArea();
  painter.setClipRect(area);
  const auto extents = characterExtents();
  const QPalette& colours = palette();
  // Without a selection both ends are -1, so the test in the loop holds for no character.
  const int selStart = hasSelectedText() ? selectionStart() : -1;
  const int selEnd = selStart + int(selectedText().size());
  const QFontMetricsF metrics(font());
  // Centres the ascent and descent on the area: centre 12, ascent 10 and descent 4 give baseline
  // 15, with glyphs from 5 to 19.
  const double baseline = area.center().y() + (metrics.ascent() - metrics.descent()) / 2;
  qsizetype token = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const auto [left, right] = extents[std::size_t(i)];
    const bool selected = i >= selStart && i < selEnd;
    if (t[i] == kTokenCharacter) {
      const QString word = token < tokens_.size() ? tokens_[token] : QString();
      ++token;
      const QRectF bubble(left, area.center().y() - metrics.height() / 2 - 1, right - left,
                          metrics.height() + 2);
      QColor fill = colours.color(QPalette::Highlight);
      if (!selected) fill.setAlphaF(0.25);
      painter.setPen(QPen(colours.color(QPalette::Highlight), 1));
      painter.setBrush(fill);
      painter.drawRoundedRect(bubble, bubble.height() / 2, bubble.height() / 2);
      painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
      painter.drawText(QPointF(left + kTokenPadding, baseline), word);
      continue;
    }
    const qsizetype length = t[i].isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
    if (selected)
      painter.fillRect(QRectF(left, area.top(), right - left, area.height()),
                       colours.color(QPalette::Highlight));
    painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(QPointF(left, baseline), t.mid(i, length));
    // Skips the second half of a surrogate pair, already drawn with the first.
    i += length - 1;
  }
  if (hasFocus() && !hasSelectedText()) {
    const int at = cursorPosition();
    // The caret stands at the left edge of the character after it, or at the right edge of the
    // last one when it is at the end.
    const double x = at < int(extents.size()) ? extents[std::size_t(at)].first
                     : extents.empty()        ? area.left()
                                              : extents.back().second;
    painter.setPen(colours.color(QPalette::Text));
    painter.drawLine(QPointF(x, area.center().y() - metrics.height() / 2),
                     QPointF(x, area.center().y() + metrics.height() / 2));
  }
}

// The signal is emitted even when no action is set.
void TokenField::performClick() {
  if (!action_.empty()) sendAction(target_, action_, this);
  emit clicked();
}

}  // namespace wk
