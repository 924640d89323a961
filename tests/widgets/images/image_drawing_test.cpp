/*
 * Checks the functions that derive one image from another: rotating, resizing, tinting, redrawing
 * and filling a path, along with pixel sizes and template painting. Sources are small bitmaps in
 * plain colours, many of them split into a red and a blue half so that direction and stretching
 * show in single pixels. Most tests render the result and sample it, and some also check that the
 * source or its size rules hold.
 */
#include "widgets/images/image_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wk {
namespace {

// A w x h bitmap image, red on its left half and blue on its right, opaque.
Image twoColourImage(int w, int h) {
  QImage bitmap(w, h, QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(Qt::red);
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x) bitmap.setPixelColor(x, y, Qt::blue);
  return Image::fromBitmap(bitmap);
}

// Reads a pixel with y counted from the bottom, while QImage counts rows from the top: in an image
// 40 high, yUp 5 is row 34. Fractions are dropped, so 19.2 reads column 19.
QColor pixel(const Image& image, double x, double yUp) {
  const QImage r = image.rendered();
  return r.pixelColor(static_cast<int>(x), r.height() - 1 - static_cast<int>(yUp));
}

TEST(ImageDrawing, RotatedImageSizesToTheTurnedBounds) {
  struct Case {
    int w, h;
    // The new width is w * |cos| + h * |sin|, and the height the same with w and h exchanged. At
    // 90 degrees 40 x 100 becomes 100 x 40; at 45 degrees a square of 100 gives 100 * 1.4142 =
    // 141.42.
    double degrees, outW, outH;
  } cases[] = {{40, 100, 0, 40, 100}, {40, 100, 90, 100, 40}, {100, 100, 45, 141.42, 141.42}};
  for (const auto& c : cases) {
    const Size s = rotatedImage(twoColourImage(c.w, c.h), c.degrees).size();
    EXPECT_NEAR(s.width, c.outW, 0.01) << c.degrees;
    EXPECT_NEAR(s.height, c.outH, 0.01) << c.degrees;
  }
}

TEST(ImageDrawing, RotationTurnsCounterClockwiseAndLeavesCornersClear) {
  // A quarter turn counter-clockwise brings the left (red) half to the bottom.
  const Image turned = rotatedImage(twoColourImage(40, 100), 90);
  EXPECT_EQ(pixel(turned, 50, 5), QColor(Qt::red));
  EXPECT_EQ(pixel(turned, 50, 35), QColor(Qt::blue));
  const Image diamond = rotatedImage(twoColourImage(100, 100), 45);
  // The turned square touches the middle of each side of its bounds, so a point near a corner is
  // clear while (70, 70), close to the centre, is opaque.
  EXPECT_EQ(pixel(diamond, 2, 2).alpha(), 0);
  EXPECT_EQ(pixel(diamond, 70, 70).alpha(), 255);
}

TEST(ImageDrawing, ImageFromPathIsWhiteCutToTheImageAndWidensThePath) {
  Path square;  // 20..60 on each side, reaching past the 50 x 50 image on the right and top
  square.moveTo({20, 20});
  square.lineTo({60, 20});
  square.lineTo({60, 60});
  square.lineTo({20, 60});
  square.closePath();
  const Image image = imageFromPath(square, {50, 50});
  // The call changes the caller's own path: its line width is 2 afterwards.
  EXPECT_EQ(square.lineWidth(), 2.0);
  EXPECT_EQ(image.size(), (Size{50, 50}));
  EXPECT_EQ(pixel(image, 30, 30), QColor(Qt::white));
  EXPECT_EQ(pixel(image, 49, 49), QColor(Qt::white));
  EXPECT_EQ(pixel(image, 10, 10).alpha(), 0);
  // The stroke reaches one point outside the outline.
  EXPECT_GT(pixel(image, 19.2, 30).alpha(), 0);
  EXPECT_EQ(pixel(image, 17, 30).alpha(), 0);
}

TEST(ImageDrawing, ResizedImageStretchesIntoItsOwnBitmap) {
  const auto squeezed = resizedImage(twoColourImage(200, 100), 50, 50);
  ASSERT_TRUE(squeezed);
  EXPECT_EQ(squeezed->size(), (Size{50, 50}));
  ASSERT_EQ(squeezed->representations().size(), 1u);
  EXPECT_EQ(squeezed->representations()[0].bitmap.size(), QSize(50, 50));
  // Squeezed, not letterboxed: both halves fill the full height.
  EXPECT_EQ(pixel(*squeezed, 10, 1), QColor(Qt::red));
  EXPECT_EQ(pixel(*squeezed, 40, 48), QColor(Qt::blue));
  EXPECT_EQ(resizedImage(twoColourImage(100, 100), 36, 36)->size(), (Size{36, 36}));
  // A zero or negative side gives no image at all.
  EXPECT_FALSE(resizedImage(twoColourImage(10, 10), 0, 10));
  EXPECT_FALSE(resizedImage(twoColourImage(10, 10), 10, -3));
}

TEST(ImageDrawing, TintKeepsShapeAndAlphaAndLeavesTheSource) {
  QImage dot(10, 10, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  // One opaque pixel, one half-transparent and the rest clear, so that the tint can be checked at
  // each kind of alpha.
  dot.setPixelColor(2, 2, QColor(255, 0, 0, 255));
  dot.setPixelColor(5, 5, QColor(255, 0, 0, 128));
  const Image source = Image::fromBitmap(dot);
  const Image tinted = tintedImage(source, Color{0, 1, 0, 1});
  const QImage r = tinted.rendered();
  EXPECT_EQ(r.pixelColor(2, 2), QColor(0, 255, 0, 255));
  EXPECT_EQ(r.pixelColor(5, 5).alpha(), 128);
  // pixelColor undoes the premultiplication, so the green reads 255 again although the pixel is
  // stored scaled by its alpha of 128.
  EXPECT_EQ(r.pixelColor(5, 5).green(), 255);
  EXPECT_EQ(r.pixelColor(7, 7).alpha(), 0);
  EXPECT_EQ(source.rendered().pixelColor(2, 2), QColor(255, 0, 0));

  // A half-transparent tint blends over the image's own colour.
  const QColor blended = tintedImage(source, Color{0, 0, 1, 0.5}).rendered().pixelColor(2, 2);
  // Half of red 255 and half of blue 255 give about 128 each; the tolerance of 2 allows for
  // rounding.
  EXPECT_NEAR(blended.red(), 128, 2);
  EXPECT_NEAR(blended.blue(), 128, 2);
  EXPECT_EQ(blended.alpha(), 255);
}

TEST(ImageDrawing, PixelSizeTakesTheLargestRepresentation) {
  Image retina({100, 100});
  retina.addRepresentation({QImage(200, 200, QImage::Format_ARGB32), {}, {100, 100}});
  EXPECT_EQ(pixelSize(retina), (Size{200, 200}));
  Image small({10.7, 10.2});
  small.addRepresentation({QImage(5, 5, QImage::Format_ARGB32), {}, {10.7, 10.2}});
  // The 5 x 5 bitmap is smaller than the image's own size, so that size wins, cut to whole
  // numbers: 10.7 x 10.2 gives 10 x 10. An image without representations, as on the next line,
  // keeps its fractions.
  EXPECT_EQ(pixelSize(small), (Size{10, 10}));
  EXPECT_EQ(pixelSize(Image({3.5, 4.5})), (Size{3.5, 4.5}));
}

TEST(ImageDrawing, RedrawnImageDrawsTheBestRepresentationEachTime) {
  Image source({10, 10});
  // With no representation there is nothing to draw, so the result is empty.
  EXPECT_FALSE(redrawnImage(source, 20, 20));
  QImage small(10, 10, QImage::Format_ARGB32_Premultiplied);
  small.fill(Qt::red);
  QImage large(40, 40, QImage::Format_ARGB32_Premultiplied);
  large.fill(Qt::blue);
  source.addRepresentation({small, {}, {10, 10}});
  source.addRepresentation({large, {}, {10, 10}});
  const auto redrawn = redrawnImage(source, 20, 20);
  ASSERT_TRUE(redrawn);
  EXPECT_EQ(redrawn->size(), (Size{20, 20}));
  // 20 x 20 needs more pixels than the small bitmap has.
  const QImage r = redrawn->rendered();
  EXPECT_EQ(r.size(), QSize(20, 20));
  EXPECT_EQ(r.pixelColor(19, 19), QColor(Qt::blue));
}

TEST(Image, TemplatePaintsInTheGivenColour) {
  Image image = twoColourImage(4, 4);
  image.setTemplate(true);
  // A template gives only its shape when a colour is passed; rendered without one, it keeps its
  // own red.
  EXPECT_EQ(image.rendered(1.0, QColor(Qt::green)).pixelColor(0, 0), QColor(Qt::green));
  EXPECT_EQ(image.rendered().pixelColor(0, 0), QColor(Qt::red));
  EXPECT_FALSE(Image::named("no such image"));
}

}  // namespace
}  // namespace wk
