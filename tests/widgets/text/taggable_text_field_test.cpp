/*
 * Checks how tagged runs of an attributed value become bubbles in the field, first as the
 * rectangles and colours that tagBubbles() reports and then as the pixels that grab() renders.
 * Expected widths and positions are computed from QFontMetricsF with the same font as the field,
 * so they hold whichever font is installed. Switching the frame on afterwards shows which parts of
 * the geometry depend on it.
 */
#include "widgets/text/taggable_text_field.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

namespace wk {
namespace {

QFont testFont() {
  QFont f;
  // A pixel size keeps the metrics independent of the screen's DPI.
  f.setPixelSize(12);
  return f;
}

TEST(TaggableTextField, PlainValuesHaveNoBubblesAndDrawLikeAField) {
  TaggableTextField tagged;
  QLineEdit plain;
  // The cast gives both list elements one type, which the loop needs. Font and size must match for
  // the images to be equal.
  for (QLineEdit* f : {static_cast<QLineEdit*>(&tagged), &plain}) {
    f->setFont(testFont());
    f->resize(160, 40);
  }
  tagged.setAttributedValue(AttributedText("rain today", {{kFontAttribute, testFont()}}));
  plain.setText("rain today");
  EXPECT_TRUE(tagged.tagBubbles().empty());
  EXPECT_EQ(tagged.grab().toImage(), plain.grab().toImage());
}

TEST(TaggableTextField, BubbleGeometryColoursAndOrder) {
  TaggableTextField field;
  field.setFont(testFont());
  field.setFrame(false);
  QFont big = testFont();
  big.setPixelSize(16);
  AttributedText value("hot cold wind", {{kFontAttribute, testFont()}});
  // The last two arguments are start and length, so 4, 4 covers characters 4 to 7.
  value.addAttribute(kTagAttribute, true, 0, 3);              // "hot": default colours
  // A string marks a run just as true does.
  value.addAttribute(kTagAttribute, std::string("x"), 4, 4);  // "cold"
  value.addAttribute(kTaggedBackgroundAttribute, Color{0, 0, 1, 1}, 4, 4);
  value.addAttribute(kTaggedBorderColorAttribute, std::string("red"), 4, 4);  // not a colour
  value.addAttribute(kTaggedForegroundColorAttribute, Color{1, 1, 0, 1}, 4, 4);
  value.addAttribute(kTagAttribute, true, 9, 4);
  value.addAttribute(kFontAttribute, big, 9, 4);  // "wind" in its own font
  field.setAttributedValue(value);

  const auto bubbles = field.tagBubbles();
  ASSERT_EQ(bubbles.size(), 3u);
  // Last run first, so the earliest bubble is painted last, on top.
  EXPECT_EQ(bubbles[0].string, "wind");
  EXPECT_EQ(bubbles[2].string, "hot");

  const QFontMetricsF m(testFont());
  const double a = m.horizontalAdvance("A");
  const TagBubble& hot = bubbles[2];
  EXPECT_DOUBLE_EQ(hot.textRect.x(), 2);
  EXPECT_DOUBLE_EQ(hot.textRect.y(), 2);
  // The bubble starts a quarter of an "A" before the text but is a whole "A" wider. With an "A" of
  // 8 that leaves 2 on the left and 6 on the right.
  EXPECT_DOUBLE_EQ(hot.bubbleRect.x(), 2 - a / 4);
  EXPECT_DOUBLE_EQ(hot.bubbleRect.width(), m.horizontalAdvance("hot") + a);
  EXPECT_DOUBLE_EQ(hot.bubbleRect.height(), hot.textRect.height() + 10);
  EXPECT_EQ(hot.fill, selectedKnobColor());
  EXPECT_EQ(hot.text, selectedKnobColor());
  EXPECT_EQ(hot.border.alpha, 0);

  const TagBubble& cold = bubbles[1];
  EXPECT_DOUBLE_EQ(cold.textRect.x(), 2 + m.horizontalAdvance("hot "));
  EXPECT_EQ(cold.fill, (Color{0, 0, 1, 1}));
  EXPECT_EQ(cold.border.alpha, 0);  // the text "red" is no colour
  EXPECT_EQ(cold.text, (Color{1, 1, 0, 1}));

  const TagBubble& wind = bubbles[0];
  const QFontMetricsF mb(big);
  EXPECT_DOUBLE_EQ(wind.textRect.height(), mb.height());
  EXPECT_DOUBLE_EQ(wind.bubbleRect.width(),
                   mb.horizontalAdvance("wind") + mb.horizontalAdvance("A"));

  // A bezeled field moves everything 2 right and 3 down and makes it 1 higher.
  field.setFrame(true);
  // The earlier list is a copy, so hot still holds the frameless geometry to compare with.
  const TagBubble bezeled = field.tagBubbles()[2];
  EXPECT_DOUBLE_EQ(bezeled.textRect.x(), hot.textRect.x() + 2);
  EXPECT_DOUBLE_EQ(bezeled.bubbleRect.y(), hot.bubbleRect.y() + 3);
  EXPECT_DOUBLE_EQ(bezeled.bubbleRect.height(), hot.bubbleRect.height() + 1);
}

TEST(TaggableTextField, BubblesArePaintedOverTheText) {
  TaggableTextField field;
  field.setFont(testFont());
  field.setFrame(false);
  field.resize(160, 40);
  AttributedText value("sun", {{kFontAttribute, testFont()}});
  value.addAttribute(kTagAttribute, true, 0, 3);
  // Fill and text share one red, so the centre pixel is red whether or not it falls on a letter.
  value.addAttribute(kTaggedBackgroundAttribute, Color{1, 0, 0, 1}, 0, 3);
  value.addAttribute(kTaggedForegroundColorAttribute, Color{1, 0, 0, 1}, 0, 3);
  field.setAttributedValue(value);
  const QImage image = field.grab().toImage();
  const QRectF pill = field.tagBubbles()[0].bubbleRect;
  EXPECT_EQ(image.pixelColor(pill.center().toPoint()), QColor(Qt::red));
}

}  // namespace
}  // namespace wk
