#include "foundation/extensions/image_members.h"

#include <gtest/gtest.h>

#include <QImage>

#include "test_support.h"

namespace wk {
namespace {

namespace fs = std::filesystem;

Image bitmapImage(int width, int height) {
  QImage bitmap(width, height, QImage::Format_ARGB32);
  bitmap.fill(QColor(40, 120, 200));
  return Image::fromBitmap(bitmap);
}

TEST(ImageMembers, ScaledToMaxSizeKeepsTheBitmap) {
  struct Case {
    int w, h;
    Size max;
    Size expected;
  };
  const Case cases[] = {
      {400, 200, {100, 100}, {100, 50}}, {200, 400, {100, 100}, {50, 100}},
      {300, 300, {100, 50}, {50, 50}},  // a square follows the height
      {50, 25, {100, 100}, {100, 50}},  // enlarged as well
      {3, 7, {100, 100}, {42, 100}},    // truncated
  };
  for (const Case& c : cases) {
    Image image = scaled(bitmapImage(c.w, c.h), c.max);
    EXPECT_EQ(image.size(), c.expected) << c.w << " x " << c.h;
    ASSERT_EQ(image.representations().size(), 1u);
    EXPECT_EQ(image.representations()[0].pixelsWide(), c.w);  // not resampled
    EXPECT_EQ(image.representations()[0].pixelsHigh(), c.h);
  }
  EXPECT_FALSE(scaled(Image(), {100, 100}).isValid());
  EXPECT_FALSE(scaled(Image(Size{10, 10}), {100, 100}).isValid());  // nothing to draw
  // An image drawn by a handler is scaled from its drawing.
  Image drawn = Image::withHandler({20, 10}, [](QPainter& p, const QRectF& r) {
    p.fillRect(r, Qt::red);
    return true;
  });
  Image fromDrawing = scaled(drawn, {40, 40});
  EXPECT_EQ(fromDrawing.size(), (Size{40, 20}));
  EXPECT_EQ(fromDrawing.representations().at(0).bitmap.pixelColor(5, 5), QColor(Qt::red));
}

TEST(ImageMembers, WriteOnlyWhatCanBeEncodedToTheGivenPath) {
  testing::TempDir dir;
  Image image = bitmapImage(64, 48);
  write(image, dir.path() / "a.png", BitmapImageFileType::PNG, 1.0);
  QImage back(QString::fromStdString((dir.path() / "a.png").string()));
  EXPECT_EQ(back.size(), QSize(64, 48));
  EXPECT_EQ(back.pixelColor(10, 10), QColor(40, 120, 200));

  write(image, dir.path() / "low.jpg", BitmapImageFileType::JPEG, 0.05);
  write(image, dir.path() / "high.jpg", BitmapImageFileType::JPEG, 1.0);
  ASSERT_TRUE(fs::exists(dir.path() / "low.jpg"));
  EXPECT_LT(fs::file_size(dir.path() / "low.jpg"), fs::file_size(dir.path() / "high.jpg"));

  // A missing folder is not made; no encoder leaves no file; nothing is reported.
  write(image, dir.path() / "missing" / "a.png", BitmapImageFileType::PNG, 1.0);
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
  write(image, dir.path() / "a.gif", BitmapImageFileType::GIF, 1.0);
  EXPECT_FALSE(fs::exists(dir.path() / "a.gif"));
  write(Image(), dir.path() / "empty.png", BitmapImageFileType::PNG, 1.0);
  EXPECT_FALSE(fs::exists(dir.path() / "empty.png"));
}

TEST(ImageMembers, PaintingColourAsProjectColour) {
  EXPECT_EQ(nsColor(QColor(255, 0, 0)), (Color{1, 0, 0, 1}));
  EXPECT_EQ(nsColor(QColor()), std::nullopt);
}

}  // namespace
}  // namespace wk
