/*
 * Checks image scaling, writing bitmaps to files and colour conversion. Test pictures are made as
 * QImage, wrapped with Image::fromBitmap and passed to the helper. Written files are then decoded
 * without the project's own code: QImage reads the common formats, while readJp2 goes to OpenJPEG
 * directly for JPEG 2000.
 */
#include "foundation/extensions/image_members.h"

#include <gtest/gtest.h>

#include <openjpeg.h>

#include <QImage>
#include <tuple>
#include <vector>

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
  // One factor serves both axes. A 3 by 7 image in 100 by 100 grows by 100/7, which makes the
  // width 42.86, cut to 42.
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
    // Only the nominal size changes; the representation keeps its original pixel grid.
    EXPECT_EQ(image.representations()[0].pixelsWide(), c.w);  // not resampled
    EXPECT_EQ(image.representations()[0].pixelsHigh(), c.h);
  }
  EXPECT_FALSE(scaled(Image(), {100, 100}).isValid());
  EXPECT_FALSE(scaled(Image(Size{10, 10}), {100, 100}).isValid());  // nothing to draw
  // An image drawn by a handler is scaled from its drawing.
  Image drawn = Image::withHandler({20, 10}, [](QPainter& p, const QRectF& r) {
    // There is no bitmap to carry over here, so scaling has to run the handler to obtain pixels;
    // 20 by 10 doubles to 40 by 20.
    p.fillRect(r, Qt::red);
    return true;
  });
  Image fromDrawing = scaled(drawn, {40, 40});
  EXPECT_EQ(fromDrawing.size(), (Size{40, 20}));
  EXPECT_EQ(fromDrawing.representations().at(0).bitmap.pixelColor(5, 5), QColor(Qt::red));
}

// The pixels of a JPEG 2000 file as OpenJPEG decodes them: (components, width, height, the
// components of one pixel).
struct Jp2Pixels {
  int components = 0, width = 0, height = 0;
  // Stays empty when decoding fails, so a checked access such as at.at(3) throws instead of
  // reading past the end.
  std::vector<int> at;
};
Jp2Pixels readJp2(const fs::path& path, int x, int y) {
  Jp2Pixels out;
  opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_TRUE);
  opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  opj_image_t* image = nullptr;
  // OpenJPEG needs these calls in this order, and the chain stops at the first that fails, leaving
  // the zeroed result.
  if (stream && codec && opj_setup_decoder(codec, &parameters) &&
      opj_read_header(stream, codec, &image) && opj_decode(codec, stream, image) &&
      opj_end_decompress(codec, stream)) {
    out.components = int(image->numcomps);
    out.width = int(image->comps[0].w);
    out.height = int(image->comps[0].h);
    // OpenJPEG keeps a separate plane for each component, stored row by row: pixel (40, 20) of a
    // 64 wide image is at 20 * 64 + 40 = 1320.
    for (OPJ_UINT32 c = 0; c < image->numcomps; ++c)
      out.at.push_back(image->comps[c].data[y * out.width + x]);
  }
  // Released outside the chain, since a later step can fail after the header has already created
  // the image.
  if (image) opj_image_destroy(image);
  if (codec) opj_destroy_codec(codec);
  if (stream) opj_stream_destroy(stream);
  return out;
}

TEST(ImageMembers, WritesEveryBitmapTypeToTheGivenPath) {
  testing::TempDir dir;
  // A colour, with a transparent left quarter.
  QImage bitmap(64, 48, QImage::Format_ARGB32);
  bitmap.fill(QColor(40, 120, 200));
  // Columns 0 to 15 of 64 become transparent, so (4, 4) samples the clear part and (40, 20) the
  // coloured one.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 16; ++x) bitmap.setPixel(x, y, qRgba(0, 0, 0, 0));
  const Image image = Image::fromBitmap(bitmap);
  struct Case {
    BitmapImageFileType type;
    const char* name;
    int tolerance;  // per component, for the lossy JPEG
    bool keepsAlpha;
  };
  const Case cases[] = {{BitmapImageFileType::PNG, "a.png", 0, true},
                        {BitmapImageFileType::TIFF, "a.tiff", 0, true},
                        {BitmapImageFileType::GIF, "a.gif", 0, true},
                        {BitmapImageFileType::BMP, "a.bmp", 0, false},
                        {BitmapImageFileType::JPEG, "a.jpg", 8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(image, dir.path() / c.name, c.type, 1.0);
    const QImage back(QString::fromStdString((dir.path() / c.name).string()));
    ASSERT_EQ(back.size(), QSize(64, 48));
    // JPEG loses a little even at factor 1.0, hence its tolerance of 8; the other formats must
    // match exactly.
    const QColor colour = back.pixelColor(40, 20);
    EXPECT_NEAR(colour.red(), 40, c.tolerance);
    EXPECT_NEAR(colour.green(), 120, c.tolerance);
    EXPECT_NEAR(colour.blue(), 200, c.tolerance);
    if (c.keepsAlpha) {
      EXPECT_EQ(back.pixelColor(4, 4).alpha(), 0);
    }
  }

  write(image, dir.path() / "lossless.jp2", BitmapImageFileType::JPEG2000, 1.0);
  const Jp2Pixels lossless = readJp2(dir.path() / "lossless.jp2", 40, 20);
  // Three colours plus alpha. At factor 1.0 the values come back exact, with no tolerance.
  EXPECT_EQ(lossless.components, 4);
  EXPECT_EQ(lossless.width, 64);
  EXPECT_EQ(lossless.height, 48);
  EXPECT_EQ(lossless.at, (std::vector<int>{40, 120, 200, 255}));
  EXPECT_EQ(readJp2(dir.path() / "lossless.jp2", 4, 4).at.at(3), 0);

  // The compression factor sets the quality of JPEG and JPEG 2000.
  QImage detailed(64, 48, QImage::Format_RGB32);
  // A busy pattern is needed because a flat colour compresses to almost nothing at any quality,
  // which would blur the size comparison. The factors keep red and blue at 252 or less.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) detailed.setPixel(x, y, qRgb(x * 4, (x * y) % 256, (x ^ y) * 4));
  const Image photo = Image::fromBitmap(detailed);
  for (auto [type, low, high] :
       {std::tuple{BitmapImageFileType::JPEG, "low.jpg", "high.jpg"},
        std::tuple{BitmapImageFileType::JPEG2000, "low.jp2", "high.jp2"}}) {
    write(photo, dir.path() / low, type, 0.05);
    write(photo, dir.path() / high, type, 1.0);
    ASSERT_TRUE(fs::exists(dir.path() / low)) << low;
    EXPECT_LT(fs::file_size(dir.path() / low), fs::file_size(dir.path() / high)) << low;
  }
  EXPECT_EQ(readJp2(dir.path() / "low.jp2", 10, 10).components, 3);  // opaque: no alpha

  // A missing folder is not made; an image without pixels leaves no file; nothing is reported.
  write(image, dir.path() / "missing" / "a.png", BitmapImageFileType::PNG, 1.0);
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
  write(Image(), dir.path() / "empty.gif", BitmapImageFileType::GIF, 1.0);
  EXPECT_FALSE(fs::exists(dir.path() / "empty.gif"));
}

TEST(ImageMembers, PaintingColourAsProjectColour) {
  // Components go from 0 to 255 down to 0 to 1, so 255 becomes 1.
  EXPECT_EQ(nsColor(QColor(255, 0, 0)), (Color{1, 0, 0, 1}));
  // A default-constructed QColor is invalid, which gives no colour instead of black.
  EXPECT_EQ(nsColor(QColor()), std::nullopt);
}

}  // namespace
}  // namespace wk
