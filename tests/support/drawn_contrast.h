// Contrast measured on drawn pixels: a text of one colour (white or black) in a picture of what
// the screen shows, against whatever stands behind its glyphs there.
#pragma once

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace wk::testing {

// WCAG relative luminance of an sRGB pixel.
inline double relativeLuminance(QRgb c) {
  auto lin = [](int v) {
    const double u = v / 255.0;
    return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

// WCAG contrast of two luminances.
inline double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The luminance the text's glyphs reach and its contrast with the worst pixel behind them. Glyph
// pixels are those nearer the text's colour than the middle between it and the picture's median;
// they and their anti-aliased rim (2 px) are left out of what stands behind.
struct TextContrast {
  double text = 0;
  double ratio = 0;
};
inline TextContrast textContrast(const QImage& picture, bool whiteText) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  std::vector<double> lum(std::size_t(w * h));
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x) lum[std::size_t(y * w + x)] = relativeLuminance(line[x]);
  }
  if (lum.empty()) return {};
  std::vector<double> sorted = lum;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double text = whiteText ? *std::max_element(lum.begin(), lum.end())
                                : *std::min_element(lum.begin(), lum.end());
  const double middle = std::sqrt(contrast(text, median));
  std::vector<bool> near(lum.size(), false);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (contrast(lum[std::size_t(y * w + x)], text) >= middle) continue;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (y + dy >= 0 && y + dy < h && x + dx >= 0 && x + dx < w)
            near[std::size_t((y + dy) * w + x + dx)] = true;
    }
  }
  double worst = whiteText ? 0.0 : 1.0;
  for (std::size_t i = 0; i < lum.size(); ++i) {
    if (near[i]) continue;
    worst = whiteText ? std::max(worst, lum[i]) : std::min(worst, lum[i]);
  }
  return {text, contrast(text, worst)};
}

// Every pixel's relative luminance.
inline std::vector<double> luminances(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  std::vector<double> lum;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) lum.push_back(relativeLuminance(line[x]));
  }
  return lum;
}

// The luminance of the ground: what most of the picture has (its median).
inline double groundLuminance(const QImage& picture) {
  std::vector<double> lum = luminances(picture);
  if (lum.empty()) return 0;
  std::nth_element(lum.begin(), lum.begin() + lum.size() / 2, lum.end());
  return lum[lum.size() / 2];
}

// A text on a flat ground (a field's hint): the contrast of the text's own colour, the extreme
// its glyphs reach, with the ground, the colour most of the picture has.
inline double inkContrast(const QImage& picture, bool whiteText) {
  std::vector<double> lum = luminances(picture);
  if (lum.empty()) return 0;
  const double text = whiteText ? *std::max_element(lum.begin(), lum.end())
                                : *std::min_element(lum.begin(), lum.end());
  std::nth_element(lum.begin(), lum.begin() + lum.size() / 2, lum.end());
  return contrast(text, lum[lum.size() / 2]);
}

}  // namespace wk::testing
