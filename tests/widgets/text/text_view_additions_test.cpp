/*
 * Exercises the text view helpers that restyle part of a document, then the token field, where
 * tokens stand in the text as placeholder characters. The text view tests share a two-line
 * document and read formats back through a separate cursor. The token tests that depend on focus
 * first show their window and wait until it is active, because a widget gets focus only in an
 * active window.
 */
#include "widgets/text/text_view_additions.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>

namespace wk {
namespace {

QFont titleFont() {
  QFont f;
  f.setPixelSize(22);
  f.setBold(true);
  return f;
}

// Works on a cursor of its own, so the view's caret and selection stay as the test left them.
QTextCharFormat formatAt(QTextEdit& view, int position) {
  QTextCursor c(view.document());
  c.setPosition(position + 1);  // the format of the character before the cursor
  return c.charFormat();
}

// Two lines, the first red: "cloudy skies\nrain".
struct TextViewFixture : ::testing::Test {
  QTextEdit view;
  void SetUp() override {
    view.setPlainText("cloudy skies\nrain");
    // The first line is 12 characters long, so the red stops before the line break at 12 and
    // "rain" begins at 13.
    textStorageColor(&view, Color{1, 0, 0, 1}, 0, 12);
  }
  // The first call sets the anchor and the second moves only the caret. With length 0 both end at
  // the same place, which leaves a plain caret.
  void place(int location, int length = 0) {
    QTextCursor c(view.document());
    c.setPosition(location);
    c.setPosition(location + length, QTextCursor::KeepAnchor);
    view.setTextCursor(c);
  }
};

TEST_F(TextViewFixture, TitleFontOnTheCaretLineDropsOtherAttributesAndKeepsTheCaret) {
  EXPECT_EQ(formatAt(view, 3).foreground().color(), QColor(Qt::red));
  place(3);
  setTitleFontStyle(&view, titleFont());
  // First character, the space and the last character of the line: the whole line changes although
  // the caret sits at 3.
  for (int i : {0, 6, 11}) {
    EXPECT_EQ(formatAt(view, i).font().pixelSize(), 22) << i;
    EXPECT_FALSE(formatAt(view, i).hasProperty(QTextFormat::ForegroundBrush)) << i;
  }
  EXPECT_NE(formatAt(view, 14).font().pixelSize(), 22);  // the next line is untouched
  EXPECT_EQ(view.textCursor().position(), 3);
  EXPECT_FALSE(view.textCursor().hasSelection());
}

TEST_F(TextViewFixture, TitleFontOnASelectionOrAnEmptyLine) {
  place(7, 5);  // "skies"
  setTitleFontStyle(&view, titleFont());
  EXPECT_EQ(formatAt(view, 8).font().pixelSize(), 22);
  // Character 2 is on the same line but outside the selection, so it keeps its red.
  EXPECT_EQ(formatAt(view, 2).foreground().color(), QColor(Qt::red));
  EXPECT_EQ(view.textCursor().selectionStart(), 7);
  EXPECT_EQ(view.textCursor().selectionEnd(), 12);

  view.setPlainText("");
  setTitleFontStyle(&view, titleFont());
  EXPECT_TRUE(view.toPlainText().isEmpty());
  // An empty document has no character to carry the font, so it goes to the format that the next
  // typed text takes.
  EXPECT_EQ(view.currentCharFormat().font().pixelSize(), 22);
}

TEST_F(TextViewFixture, TypingAttributesPaddingAndRangesPastTheEnd) {
  setTypingAttributes(&view, titleFont(), Color{0, 0, 1, 1});
  EXPECT_EQ(view.currentCharFormat().foreground().color(), QColor(Qt::blue));
  // Leaving the colour out clears the blue set before instead of keeping it.
  setTypingAttributes(&view, titleFont());
  EXPECT_FALSE(view.currentCharFormat().hasProperty(QTextFormat::ForegroundBrush));

  setTextViewPadding(&view, {8, 4});
  EXPECT_EQ(textViewPadding(&view), QSizeF(8, 4));

  // The text has 17 characters, so 14 + 100 is cut to 17 and character 16 is the last one
  // coloured.
  textStorageColor(&view, Color{0, 1, 0, 1}, 14, 100);  // cut to the end
  EXPECT_EQ(formatAt(view, 16).foreground().color(), QColor(Qt::green));
  textStorageColor(&view, Color{0, 0, 1, 1}, 400, 2);  // past the end: nothing
  EXPECT_EQ(view.toPlainText(), "cloudy skies\nrain");
}

TEST(TokenField, TokensBeforeTheCaretAndTheSelection) {
  QWidget window;
  TokenField field(&window);
  TokenField other(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field.setText(QString(3, kTokenCharacter) + "x");
  other.setFocus();
  EXPECT_EQ(selectedTokenIndex(&field), std::nullopt);  // not being edited
  field.setFocus();
  ASSERT_TRUE(field.hasFocus());
  field.setCursorPosition(2);
  // Two token characters stand before the caret, hence 2.
  EXPECT_EQ(selectedTokenIndex(&field), 2);
  EXPECT_EQ(selectedToken(&field), (std::pair{0, false}));  // a caret is no selection
  field.setSelection(1, 2);
  // The selection covers 1 and 2 with the caret at its end, 3, so the index comes from the start
  // of the selection.
  EXPECT_EQ(selectedToken(&field), (std::pair{1, true}));
  other.setFocus();
  // An unfocused field gives the same pair as a bare caret, so the index means something only when
  // the flag is true.
  EXPECT_EQ(selectedToken(&field), (std::pair{0, false}));
}

TEST(TokenField, EveryClickReachesTheFieldAndFiresTheAction) {
  QWidget window;
  TokenField field(&window);
  field.setText("abc");
  field.resize(120, 24);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  int fired = 0;
  QObject::connect(&field, &TokenField::clicked, [&] { ++fired; });
  QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(2, 12));
  QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(2, 12));
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(field.hasFocus());         // the field handled the click as usual
  // setText left the caret at 3, so 0 shows that the click moved it.
  EXPECT_EQ(field.cursorPosition(), 0);  // and placed the caret
}

TEST(TokenField, TokensShowAsBubblesAndFollowTheEdits) {
  QWidget window;
  TokenField field(&window);
  field.resize(300, 26);
  // Comes after resize, as the tracking rectangle is expected to have the field's full size.
  field.awakeFromNib();
  ASSERT_TRUE(field.trackingRect().rect());
  EXPECT_EQ(*field.trackingRect().rect(), QRectF(0, 0, 300, 26));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field.setFocus();

  field.setTokens({"Paris", "Oslo", "Bergen"});
  // Each token takes one character, so with no other text a caret position is also the number of
  // tokens before it.
  EXPECT_EQ(field.text(), QString(3, kTokenCharacter));
  const auto extents = field.characterExtents();
  ASSERT_EQ(extents.size(), 3u);
  const QFontMetricsF metrics(field.font());
  EXPECT_NEAR(extents[0].second - extents[0].first, metrics.horizontalAdvance("Paris") + 12, 0.01);
  EXPECT_LT(extents[0].second, extents[1].first);  // bubbles do not overlap

  // Token characters all look alike; the caret tells which one an edit took.
  field.setCursorPosition(2);
  // With the caret at 2, Backspace takes character 1, "Oslo".
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.tokens(), (QStringList{"Paris", "Bergen"}));
  field.setCursorPosition(1);
  // The comma ends the word: the four typed letters become one token character, so the caret goes
  // from 1 to 2.
  QTest::keyClicks(&field, "Rome,");
  EXPECT_EQ(field.tokens(), (QStringList{"Paris", "Rome", "Bergen"}));
  EXPECT_EQ(field.cursorPosition(), 2);
  // Delete takes the character after the caret, "Bergen".
  QTest::keyClick(&field, Qt::Key_Delete);
  EXPECT_EQ(field.tokens(), (QStringList{"Paris", "Rome"}));
  // A click lands between bubbles as drawn.
  const auto shown = field.characterExtents();
  // Two pixels into the second bubble is nearest its left edge, which is position 1.
  QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(int(shown[1].first) + 2, 13));
  EXPECT_EQ(field.cursorPosition(), 1);
}

}  // namespace
}  // namespace wk
