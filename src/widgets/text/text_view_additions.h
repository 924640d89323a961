// Additions to the text view and the token field. For a text view: its padding (the inset of the
// text from its edges, for the forms), typing attributes, a title font for the selected line, and
// attributes added over ranges. For a token field, whose text holds one U+FFFC per token: which
// token the caret is after, and the selection. TokenField draws its tokens as bubbles and also
// fires its action on every click, after the field has handled the click as usual.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QTextEdit>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/ui/attributed_text.h"
#include "widgets/controls/control_support.h"

namespace wk {

QSizeF textViewPadding(const QTextEdit* view);
void setTextViewPadding(QTextEdit* view, QSizeF padding);

// The typing attributes become the font alone, or exactly the font and the colour.
void setTypingAttributes(QTextEdit* view, const QFont& font);
void setTypingAttributes(QTextEdit* view, const QFont& font, const Color& color);
// Gives the selection, or the caret's whole line, the font and nothing else; the caret stays
// where it was. On an empty line only the typing attributes change.
void setTitleFontStyle(QTextEdit* view, const QFont& font);
// Adds attributes over a character range (the font and foreground colour are the ones a text
// view shows); a range past the end is cut to it.
void textStorageAttributes(QTextEdit* view, const TextAttributes& attributes, int location,
                           int length);
void textStorageColor(QTextEdit* view, const Color& color, int location, int length);

// Tokens before the caret while the field is being edited (has the focus); none otherwise.
std::optional<int> selectedTokenIndex(const QLineEdit* field);
// The selection's start and true when the field is being edited with a selection; else 0, false.
std::pair<int, bool> selectedToken(const QLineEdit* field);

inline constexpr QChar kTokenCharacter{0xFFFC};

// The field's text holds one U+FFFC per token; tokens() are their texts, in the same order, and
// each is drawn as a rounded bubble with its text in place of its character. Typing a comma or
// Return turns the plain text before the caret into a token. Wake-up adds one tracking rectangle
// over the bounds, the pointer assumed inside; the field does nothing on entering or leaving it.
class TokenField : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QString action READ actionQ WRITE setActionQ)
  Q_PROPERTY(QStringList tokens READ tokens WRITE setTokens)

 public:
  explicit TokenField(QWidget* parent = nullptr);

  // Sends the action (by name, to the target or along the responder chain) and emits clicked.
  void performClick();
  void setTarget(QObject* target) { target_ = target; }

  Q_INVOKABLE void awakeFromNib();
  const TrackingRect& trackingRect() const { return tracking_; }

  const QStringList& tokens() const { return tokens_; }
  // The text becomes one token character per token.
  void setTokens(const QStringList& tokens);

  // Where each character of the text is drawn: its left and right edges, in the field's
  // coordinates (a token's are its bubble's).
  std::vector<std::pair<double, double>> characterExtents() const;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString actionQ() const { return QString::fromStdString(action_); }
  void setActionQ(const QString& a) { action_ = a.toStdString(); }
  // Keeps tokens_ in step with the token characters an edit removed or added.
  void followEdit(const QString& text);
  // The plain text just before the caret becomes a token.
  void tokenizeBeforeCaret();
  QRectF textArea() const;
  int positionAt(double x) const;

  std::string action_;
  QPointer<QObject> target_;
  TrackingRect tracking_;
  QStringList tokens_;
  QString shownText_;
};

}  // namespace wk
