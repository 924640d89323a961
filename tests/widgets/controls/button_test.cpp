/*
 * Checks how buttons look at rest, under the pointer and disabled, and how accent colours,
 * template images, tracking rectangles and cell padding change that. A typical test sets public
 * fields or loads the form, calls awakeFromNib to save the resting look, then sends enter and
 * leave events and reads the layer, the palette or the alpha. Time passes only through the
 * fixture's virtual clock, so delayed work runs just when a test advances it. Tables of cases
 * cover the combinations, with the case printed in most failure messages.
 */
#include "widgets/controls/button.h"

#include <functional>

#include "control_fixture.h"
#include "widgets/controls/button_alpha.h"

namespace wk::testing {
namespace {

using ButtonTest = ControlTest;

TEST_F(ButtonTest, FormPropertiesGiveTheNormalAndHoverLooks) {
  loadForm();
  Button* b = form.hoverButton;
  // Awake: the normal look with the form's colours, the alpha saved.
  EXPECT_TRUE(sameColor(b->bgColorBack, rgb(230, 230, 230)));
  EXPECT_TRUE(sameColor(b->borderColorBack, rgb(0, 0, 255)));
  EXPECT_TRUE(sameColor(textColor(b), rgb(20, 20, 20)));
  EXPECT_TRUE(sameColor(layerBackground(b), rgb(230, 230, 230)));
  EXPECT_EQ(b->alphaBack, 1.0);

  enter(b);
  EXPECT_TRUE(sameColor(layerBackground(b), rgb(0, 128, 0)));
  EXPECT_TRUE(sameColor(layerBorder(b), rgb(255, 0, 0)));
  EXPECT_TRUE(sameColor(textColor(b), rgb(255, 255, 255)));
  EXPECT_DOUBLE_EQ(viewAlpha(b), 0.8);
  EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);

  // Leaving must bring back each value that was saved on awakening, here the grey background, the
  // blue border and the alpha of 1.0, along with the title colour and the arrow cursor.
  leave(b);
  EXPECT_TRUE(sameColor(layerBackground(b), rgb(230, 230, 230)));
  EXPECT_TRUE(sameColor(layerBorder(b), rgb(0, 0, 255)));
  EXPECT_TRUE(sameColor(textColor(b), rgb(20, 20, 20)));
  EXPECT_DOUBLE_EQ(viewAlpha(b), 1.0);
  EXPECT_EQ(b->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ButtonTest, DisabledButtonOnlyDims) {
  loadForm();
  Button* b = form.hoverButton;
  b->setEnabled(false);
  // Both events must give the same result: a disabled button stays at alpha 0.5 and keeps its
  // resting colours and arrow cursor wherever the pointer is.
  for (bool inside : {true, false}) {
    if (inside)
      enter(b);
    else
      leave(b);
    EXPECT_DOUBLE_EQ(viewAlpha(b), 0.5);
    EXPECT_TRUE(sameColor(layerBackground(b), rgb(230, 230, 230)));
    EXPECT_TRUE(sameColor(textColor(b), rgb(20, 20, 20)));
    EXPECT_EQ(b->cursor().shape(), Qt::ArrowCursor);
  }
}

TEST_F(ButtonTest, OnButtonWakesHoveredAndWithoutMomentaryChangeIgnoresThePointer) {
  Button on(&root);
  on.setText("On");
  on.bgHover = rgb(0, 128, 0);
  on.setCheckable(true);
  on.setChecked(true);
  // The button is already checked when it wakes, so awakening alone paints the hover background;
  // no pointer event is sent.
  on.awakeFromNib();
  EXPECT_TRUE(sameColor(layerBackground(&on), rgb(0, 128, 0)));

  Button fixed(&root);
  fixed.setText("Fixed");
  fixed.bgHover = rgb(0, 128, 0);
  fixed.momentaryChange = false;
  fixed.awakeFromNib();
  // With momentaryChange off, awakening installs no tracking rectangle, and the enter event sent
  // next must leave the background clear.
  EXPECT_FALSE(fixed.trackingRect().rect());
  enter(&fixed);
  EXPECT_TRUE(sameColor(layerBackground(&fixed), Color{0, 0, 0, 0}));
}

TEST_F(ButtonTest, AccentColoursFollowTheInterfaceStyle) {
  setAccent(QColor::fromRgbF(0, 0.48f, 1));
  // The accent flag is set on root, the parent of the buttons below, and the fixture's destructor
  // clears it again.
  setColorAccent(&root, true);
  const Color accent = controlAccentColor();
  struct Case {
    bool dark;
    bool withBackground;
    Color borderHover, border, bgHover;
    bool fontHoverIsAccent;
  };
  const Color clear{0, 0, 0, 0};
  // A shift adds the same amount to red, green and blue. For an accent of (0, 0.48, 1), +0.4 gives
  // (0.4, 0.88, 1), with blue held at 1, and -0.1 gives (-0.1, 0.38, 0.9). Without a background
  // the hover title takes the accent and the hover background stays clear; with one, the shifted
  // accent goes to the hover background and the title is left alone.
  const std::vector<Case> cases = {
      {true, false, shiftedColor(accent, 0.4), accent, clear, true},
      {false, false, shiftedColor(accent, -0.1), accent, clear, true},
      {true, true, shiftedColor(accent, 0.4), shiftedColor(accent, 0.6), shiftedColor(accent, 0.1),
       false},
      {false, true, shiftedColor(accent, -0.3), shiftedColor(accent, -0.1),
       shiftedColor(accent, -0.1), false},
  };
  for (const Case& c : cases) {
    setDark(c.dark);
    Button b(&root);
    b.setText("Accent");
    if (c.withBackground) setBackground(&b, rgb(200, 200, 200));
    // The background has to be set before this call, because the choice between the two sets of
    // colours depends on it.
    b.applyInterfaceStyle();
    EXPECT_TRUE(sameColor(b.borderHover, c.borderHover)) << c.dark << c.withBackground;
    EXPECT_TRUE(sameColor(layerBorder(&b), c.border)) << c.dark << c.withBackground;
    EXPECT_TRUE(sameColor(b.borderColorBack, c.border));
    EXPECT_TRUE(sameColor(b.bgHover, c.bgHover)) << c.dark << c.withBackground;
    EXPECT_EQ(sameColor(b.fontHover, accent), c.fontHoverIsAccent);
  }
  // The shift has no lower bound and always gives an opaque colour.
  const Color light = shiftedColor(Color{0, 0.48, 1, 0.5}, -0.1);
  EXPECT_DOUBLE_EQ(light.red, -0.1);
  EXPECT_DOUBLE_EQ(light.green, 0.38);
  EXPECT_DOUBLE_EQ(light.blue, 0.9);
  EXPECT_EQ(light.alpha, 1.0);
  EXPECT_EQ(shiftedColor(Color{0, 0.48, 1, 1}, 0.4), (Color{0.4, 0.88, 1, 1}));
}

TEST_F(ButtonTest, AccentSetFontHoverKeepsTheHoverBackground) {
  setAccent(QColor::fromRgbF(0, 0.48f, 1));
  setColorAccent(&root, true);
  setDark(false);
  Button b(&root);
  b.setText("x");
  setBackground(&b, rgb(200, 200, 200));
  b.fontHover = rgb(255, 255, 255);
  b.bgHover = rgb(1, 2, 3);
  b.applyInterfaceStyle();
  // With fontHover already set, the hover background becomes the accent itself, not the accent
  // shifted by -0.1 that the table above expects for a light style with a background. The rgb(1,
  // 2, 3) set earlier is replaced.
  EXPECT_TRUE(sameColor(b.bgHover, controlAccentColor()));
}

TEST_F(ButtonTest, LiveResizesLeaveOneTrackingRectOverTheNewBounds) {
  root.show();  // hidden widgets get their resize events only when shown
  Button b(&root);
  b.resize(100, 30);
  b.show();
  b.trackingUpdate = true;
  b.awakeFromNib();
  // The number goes up by one with each installation, so differences from this value count how
  // often the rectangle was renewed. The second resize comes 0.1 seconds after the first and
  // restarts the wait, which is why two resizes give one new rectangle.
  const int first = b.trackingRect().number();
  b.resize(140, 30);
  clock.advanceSeconds(0.1);
  b.resize(180, 40);
  clock.advanceSeconds(kLiveResizeSettle);
  EXPECT_EQ(b.trackingRect().number(), first + 1);  // the first resize never settled
  EXPECT_EQ(*b.trackingRect().rect(), QRectF(0, 0, 180, 40));
  // Five seconds after waking the rectangle is installed once more.
  clock.advanceSeconds(5);
  EXPECT_EQ(b.trackingRect().number(), first + 2);
  // A pointer past the old width but inside the new one counts as inside.
  moveTo(&b, {170, 10});
  EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ButtonTest, TitleColourOfAnyButton) {
  QPushButton plain(&root);
  EXPECT_EQ(textColor(&plain), (Color{0, 0, 0, 1}));
  setTextColor(&plain, rgb(255, 0, 0));
  EXPECT_EQ(textColor(&plain), (Color{0, 0, 0, 1}));  // an empty title takes no colour
  plain.setText("Title");
  EXPECT_EQ(textColor(&plain), (Color{0, 0, 0, 1}));
  // The colour given while the title was empty was not kept for later, so it has to be set again
  // once there is text.
  setTextColor(&plain, rgb(255, 0, 0));
  EXPECT_TRUE(sameColor(textColor(&plain), rgb(255, 0, 0)));
  EXPECT_EQ(plain.palette().color(QPalette::ButtonText), QColor(255, 0, 0));
}

TEST_F(ButtonTest, HoverDropsTheTemplateFlagOnlyWhenImageAndAlternateAreOnePicture) {
  const Image dot = Image::fromBitmap([] {
    QImage bitmap(4, 4, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::black);
    return bitmap;
  }());
  // This picture has the same size as dot but is drawn by a handler, so the two differ as pictures
  // and not by their dimensions.
  const Image ring = Image::withHandler({4, 4}, [](QPainter&, const QRectF&) { return true; });
  struct Case {
    const char* name;
    std::function<void(Button&)> setImages;
    bool keptWhileHovered;
  };
  const std::vector<Case> cases = {
      {"same name", [](Button& b) { b.setImageName("tile"), b.setAlternateImageName("tile"); },
       false},
      {"same picture set in code", [&](Button& b) { b.setImage(dot), b.setAlternateImage(dot); },
       false},
      {"different pictures", [&](Button& b) { b.setImage(dot), b.setAlternateImage(ring); }, true},
      {"no alternate", [&](Button& b) { b.setImage(dot); }, true},
  };
  for (const Case& c : cases) {
    Button b(&root);
    c.setImages(b);
    // The images come first so that there is one to carry the flag; the next line reads it back
    // from the button's current image.
    b.setIconTemplate(true);
    EXPECT_TRUE(b.image()->isTemplate()) << c.name;
    b.awakeFromNib();
    enter(&b);
    EXPECT_EQ(b.image()->isTemplate(), c.keptWhileHovered) << c.name;
    leave(&b);
    EXPECT_TRUE(b.image()->isTemplate()) << c.name;
  }
}

TEST_F(ButtonTest, AwakenedButtonDrawsItsBevelOnlyWhileHovered) {
  root.resize(200, 100);
  root.show();
  Button b(&root);
  b.setText("Plain");
  b.setGeometry(10, 10, 120, 32);
  b.show();
  // Taken before awakening, while the bevel is still drawn, as the picture the resting button must
  // differ from. The later grabs are compared whole, so leaving has to restore the resting pixels
  // exactly.
  const QImage bordered = b.grab().toImage();
  b.awakeFromNib();
  ASSERT_TRUE(b.showsBorderOnlyWhileMouseInside());
  const QImage resting = b.grab().toImage();
  EXPECT_NE(resting, bordered);
  enter(&b);
  const QImage hovered = b.grab().toImage();
  EXPECT_NE(hovered, resting);
  leave(&b);
  EXPECT_EQ(b.grab().toImage(), resting);
}

using ButtonAlphaTest = ControlTest;

TEST_F(ButtonAlphaTest, RestsAtSevenTenthsAndTakesTheHoverAlpha) {
  struct Case {
    double alphaHover;
    bool enabled, momentaryChange;
    double resting, hovered;
  };
  // An alphaHover of -1 means no change under the pointer, so 0.7 stays. A disabled button shows
  // 0.5 in both states, but only while momentaryChange is on; with it off, even a disabled button
  // rests at 0.7.
  const std::vector<Case> cases = {
      {1.0, true, true, 0.7, 1.0},  {-1, true, true, 0.7, 0.7},    {1.0, false, true, 0.5, 0.5},
      {1.0, true, false, 0.7, 0.7}, {1.0, false, false, 0.7, 0.7},
  };
  for (const Case& c : cases) {
    ButtonAlpha b(&root);
    b.resize(80, 30);
    b.alphaHover = c.alphaHover;
    b.momentaryChange = c.momentaryChange;
    b.setEnabled(c.enabled);
    // None of the expected values is 0.3, so a match shows that awakening sets the alpha and does
    // not keep the earlier one.
    setViewAlpha(&b, 0.3);
    b.awakeFromNib();
    EXPECT_DOUBLE_EQ(viewAlpha(&b), c.resting);
    enter(&b);
    EXPECT_DOUBLE_EQ(viewAlpha(&b), c.hovered);
    leave(&b);
    EXPECT_DOUBLE_EQ(viewAlpha(&b), c.resting);
  }
}

TEST_F(ButtonAlphaTest, PaddedCellGrowsAndInsetsItsTitle) {
  loadForm();
  ButtonCell* cell = form.paddedButton;
  QPushButton plain("Padded");
  // The padding is 14 at the sides and 12 above and below. The size hint grows by 2 x 12 = 24 in
  // height but not in width, while the title is inset on all four sides: a 120 x 50 button leaves
  // 92 x 26.
  EXPECT_EQ(cell->sizeHint().height(), plain.sizeHint().height() + 24);
  EXPECT_EQ(cell->sizeHint().width(), plain.sizeHint().width());
  EXPECT_EQ(cell->titleRect(), QRectF(14, 12, 120 - 28, 50 - 24));
  cell->setPadding({0, 0});
  EXPECT_EQ(cell->sizeHint(), plain.sizeHint());
  EXPECT_EQ(cell->titleRect(), QRectF(0, 0, 120, 50));
}

}  // namespace
}  // namespace wk::testing
