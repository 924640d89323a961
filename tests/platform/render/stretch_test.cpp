// The CPU stretch of a picture drawn at a lower scale, without GL (its match with GL's own
// stretch is in the drawing tests).
#include "platform/render/stretch.h"

#include <gmock/gmock.h>

#include <QImage>
#include <vector>

namespace wk::render {
namespace {

QImage picture(int width, int height, const std::vector<QRgb>& pixels) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int i = 0; i < width * height; ++i) image.setPixel(i % width, i / width, pixels[i]);
  return image;
}

std::vector<QRgb> pixels(const QImage& image) {
  std::vector<QRgb> out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
  }
  return out;
}

TEST(StretchBilinear, SamplesAtPixelCentresClampedToTheEdge) {
  struct Case {
    const char* name;
    QImage source;
    QSize target;
    std::vector<QRgb> expected;
  };
  // Every channel its own value, so a channel mixed with another shows.
  const QRgb a = 0x80402010, b = 0xC0806040;
  const Case cases[] = {
      {"the same size is a copy", picture(2, 1, {a, b}), {2, 1}, {a, b}},
      {"one texel fills the target", picture(1, 1, {a}), {3, 2}, std::vector<QRgb>(6, a)},
      // Centres at -0.25, 0.25, 0.75, 1.25 texels: the edges clamp, the middle mixes 3:1.
      {"twice across", picture(2, 1, {a, b}), {4, 1}, {a, 0x9050301C, 0xB0705034, b}},
      {"twice down", picture(1, 2, {a, b}), {1, 4}, {a, 0x9050301C, 0xB0705034, b}},
      {"a third across", picture(3, 1, {a, b, a}), {1, 1}, {b}},
      // The middle centre lands halfway between the texels, the others clamp.
      {"one and a half across",
       picture(2, 1, {0x00000000, 0xFFFFFFFF}),
       {3, 1},
       {0x00000000, 0x80808080, 0xFFFFFFFF}},
  };
  for (const Case& c : cases) {
    QImage target(c.target, QImage::Format_ARGB32_Premultiplied);
    stretchBilinear(c.source, target);
    EXPECT_EQ(pixels(target), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace wk::render
