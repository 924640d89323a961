/*
 * Checks text fields: shrinking the font until the text fits, the border under hover and focus,
 * the placeholder colour, the padded cell and clicks that pass through a disabled field. The
 * fitting tests replace text measurement with a simple product and step the virtual clock, so each
 * font size can be worked out by hand. The others load the controls form and read colours,
 * geometry or grabbed pixels.
 */
#include "widgets/controls/text_field.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "control_fixture.h"

namespace wk::testing {
namespace {

using TextFieldTest = ControlTest;

// A width that grows with the font: each character takes its point size.
double charsTimesPoints(const QString& text, const QFont& font) {
  // Using this product in place of real font metrics makes the results independent of the fonts
  // installed on the machine.
  return text.size() * font.pointSizeF();
}

// Holds a field 180 wide that starts at 14 points. The width function is set before any text, so
// that the first fitting step already measures with it.
class FittingTest : public ControlTest {
 protected:
  FittingTest() {
    field.resize(180, 28);
    QFont font = field.font();
    font.setPointSizeF(14);
    field.setFont(font);
    field.setWidthFunction(&charsTimesPoints);
  }
  double points() const { return field.font().pointSizeF(); }
  TextField field{&root};
};

TEST_F(FittingTest, ShrinksInTwoPointStepsUntilTheTextFits) {
  // 16 characters fit at 10 points (160) but not at 12 (192) in a field 180 points wide.
  field.setStringValue("ABCDEFGHIJKLMNOP");
  EXPECT_EQ(points(), 12);
  // The first step is taken at once: 16 characters at 14 points need 224, so the size is 12
  // straight away. The next step waits 0.02 seconds, so 0.019 changes nothing and the last 0.001
  // brings 10.
  clock.advanceSeconds(0.019);
  EXPECT_EQ(points(), 12);
  clock.advanceSeconds(0.001);
  EXPECT_EQ(points(), 10);
  clock.advanceSeconds(1);
  EXPECT_EQ(points(), 10);
  EXPECT_EQ(field.fontDefaultSize, 14);
  EXPECT_TRUE(field.fontAutoSize());
}

TEST_F(FittingTest, TextThatNeverFitsEndsOneStepBelowTheMinimum) {
  field.setStringValue(QString(100, 'x'));
  clock.advanceSeconds(1);
  // Even at 8 points the 100 characters need 800 of the 180 available, so the steps 12, 10 and 8
  // end at the lower limit and not at a fit.
  EXPECT_EQ(points(), 8);
  // A new short text starts again from the remembered size.
  field.setStringValue("short");
  EXPECT_EQ(points(), 14);
  clock.advanceSeconds(1);
  EXPECT_EQ(points(), 14);
}

TEST_F(FittingTest, WritingTheSwitchOffStillFitsAndAGoneFieldEndsTheChain) {
  field.setText(QString(100, 'x'));
  // Writing the switch takes one fitting step even when the value is false, so the size goes from
  // 14 to 12 while the switch then reads as off.
  field.setFontAutoSize(false);
  EXPECT_EQ(points(), 12);
  EXPECT_FALSE(field.fontAutoSize());
  auto* doomed = new TextField(&root);
  doomed->setWidthFunction(&charsTimesPoints);
  doomed->setStringValue(QString(100, 'x'));
  delete doomed;
  clock.advanceSeconds(1);  // the pending step holds the field weakly
}

TEST_F(TextFieldTest, HoverBorderAndFocus) {
  loadForm();
  TextField* f = form.fitField;
  const Color back = rgb(128, 128, 128), hover = rgb(255, 0, 0);
  EXPECT_TRUE(sameColor(f->borderColorBack, back));
  // Woken assuming the pointer is inside: the first report is the exit.
  leave(f);
  EXPECT_TRUE(sameColor(layerBorder(f), back));
  enter(f);
  EXPECT_TRUE(sameColor(layerBorder(f), hover));
  leave(f);
  EXPECT_TRUE(sameColor(layerBorder(f), back));

  enter(f);
  f->selectText();
  leave(f);
  EXPECT_TRUE(sameColor(layerBorder(f), hover));  // editing keeps the hover border
  // The pointer has already left, so no further event will reset the border; the end of editing
  // has to do it.
  f->textDidEndEditing();
  EXPECT_FALSE(f->isFocused);
  EXPECT_TRUE(sameColor(layerBorder(f), back));

  // A fully transparent hover colour counts as no hover colour, so the resting border stays when
  // the pointer enters.
  f->borderHover = Color{0, 0, 0, 0};
  enter(f);
  EXPECT_TRUE(sameColor(layerBorder(f), back));
}

TEST_F(TextFieldTest, PlaceholderColourNeedsAPlaceholder) {
  loadForm();
  EXPECT_EQ(form.fitField->palette().color(QPalette::PlaceholderText), QColor(0, 0, 200));
  TextField bare(&root);
  const QColor before = bare.palette().color(QPalette::PlaceholderText);
  bare.setPlaceholderColor(rgb(255, 0, 0));
  EXPECT_EQ(bare.palette().color(QPalette::PlaceholderText), before);
}

TEST_F(TextFieldTest, PaddedCellKeepsTextInsideItsPadding) {
  loadForm();
  TextFieldCell* cell = form.paddedField;
  QLineEdit plain;
  EXPECT_EQ(cell->sizeHint().height(), plain.sizeHint().height() + 24);
  EXPECT_EQ(cell->sizeHint().width(), plain.sizeHint().width());
  EXPECT_EQ(cell->titleRect(), QRectF(14, 12, 160 - 28, 50 - 24));
  // The drawn text stays inside the padded rectangle.
  cell->setFrame(false);
  // Far wider than the 132 points between the side paddings, so the text must be clipped to stay
  // inside.
  cell->setText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  cell->setCursorPosition(0);
  const QImage shot = cell->grab().toImage();
  QRect ink;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y).lightness() < 128) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(cell->titleRect().contains(QRectF(ink)))
      << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

TEST_F(TextFieldTest, ClicksGoThroughTheDisabledField) {
  loadForm();
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  QSignalSpy clicked(form.underneath, &QPushButton::clicked);
  const QPoint inside = form.clickThrough->geometry().center();
  EXPECT_EQ(root.childAt(inside), form.underneath);
  // The click goes to the window and not to a widget, so Qt has to find the target under the point
  // itself, as with a real click.
  QTest::mouseClick(root.windowHandle(), Qt::LeftButton, {}, inside);
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
}  // namespace wk::testing
