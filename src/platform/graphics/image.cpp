/*
 * Builds images from bitmaps, drawing handlers or bundle files, and paints them. Image::draw
 * measures the target in device pixels, asks bestRepresentation for a match, then paints it
 * directly or, for a template with a colour, recolours it on a separate bitmap first.
 * Image::rendered runs the same drawing on a fresh bitmap, and ImageCanvas lets a caller paint a
 * bitmap that finish() wraps as an Image.
 */
#include "platform/graphics/image.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

#include "platform/core/bundle.h"

namespace wk {

bool ImageRep::draw(QPainter& painter, const QRectF& target) const {
  // A handler takes precedence over a bitmap in the same representation, and its own result is the
  // answer.
  if (handler) return handler(painter, target);
  if (bitmap.isNull()) return false;
  painter.drawImage(target, bitmap, QRectF(bitmap.rect()));
  return true;
}

Image Image::fromBitmap(QImage bitmap, double scale) {
  // Keeps the division below defined. At scale 2 a bitmap 200 pixels wide is 100 points wide.
  if (scale <= 0) scale = 1.0;
  Size s{bitmap.width() / scale, bitmap.height() / scale};
  Image image(s);
  image.addRepresentation({std::move(bitmap), {}, s});
  return image;
}

Image Image::withHandler(Size pointSize, ImageRep::DrawingHandler handler) {
  Image image(pointSize);
  image.addRepresentation({QImage(), std::move(handler), pointSize});
  return image;
}

std::optional<Image> Image::named(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::string relative = "Images/" + name;
  // Whatever follows the last dot counts as an extension, so "icon" becomes "Images/icon.png" but
  // "icon.small" gets nothing appended.
  if (QFileInfo(QString::fromStdString(name)).suffix().isEmpty()) relative += ".png";
  auto path = Bundle::main().pathForResource(relative);
  if (!path) return std::nullopt;
  QImage bitmap(QString::fromStdString(path->string()));
  if (bitmap.isNull()) return std::nullopt;
  return fromBitmap(std::move(bitmap));
}

const ImageRep* Image::bestRepresentation(double pixelWidth, double pixelHeight) const {
  const ImageRep* best = nullptr;
  const ImageRep* largest = nullptr;
  const ImageRep* handler = nullptr;
  for (const auto& rep : reps_) {
    if (rep.bitmap.isNull()) {
      if (!handler && rep.handler) handler = &rep;
      continue;
    }
    const auto area = [](const ImageRep* r) {
      return static_cast<double>(r->pixelsWide()) * r->pixelsHigh();
    };
    // With square bitmaps of 16, 32 and 64 pixels, a 20 x 20 destination gets the 32 and a 100 x
    // 100 one falls back to the 64. Strict comparisons let the first of equal areas win.
    if (!largest || area(&rep) > area(largest)) largest = &rep;
    if (rep.pixelsWide() >= pixelWidth && rep.pixelsHigh() >= pixelHeight &&
        (!best || area(&rep) < area(best)))
      best = &rep;
  }
  if (best) return best;
  if (largest) return largest;
  return handler;
}

bool Image::draw(QPainter& painter, const QRectF& target,
                 std::optional<QColor> templateColor) const {
  const QTransform& t = painter.deviceTransform();
  // The length of the transformed x axis, which rotation leaves unchanged; the lower bound keeps
  // it above zero.
  const double scale = std::max(std::hypot(t.m11(), t.m12()), 1e-9);
  const ImageRep* rep = bestRepresentation(target.width() * scale, target.height() * scale);
  if (!rep) return false;
  if (!(template_ && templateColor)) return rep->draw(painter, target);
  // A template paints its coverage in the given colour: draw it apart, then recolour it.
  const QSize px(std::max(1, static_cast<int>(std::ceil(target.width() * scale))),
                 std::max(1, static_cast<int>(std::ceil(target.height() * scale))));
  QImage mask(px, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter p(&mask);
    if (!rep->draw(p, QRectF(0, 0, px.width(), px.height()))) return false;
    // SourceIn keeps the alpha already drawn and replaces the colour, so a half-covered pixel gets
    // the template colour at half strength. The scope ends this painter before the mask is drawn.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(mask.rect(), *templateColor);
  }
  painter.drawImage(target, mask, QRectF(mask.rect()));
  return true;
}

QImage Image::rendered(double scale, std::optional<QColor> templateColor) const {
  // The small subtraction absorbs floating-point noise: 100 points at scale 1.1 multiply to just
  // over 110 and would otherwise round up to 111 pixels.
  const int w = std::max(0, static_cast<int>(std::ceil(size_.width * scale - 1e-9)));
  const int h = std::max(0, static_cast<int>(std::ceil(size_.height * scale - 1e-9)));
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  out.fill(Qt::transparent);
  QPainter p(&out);
  draw(p, QRectF(0, 0, size_.width * scale, size_.height * scale), templateColor);
  return out;
}

ImageCanvas::ImageCanvas(Size pointSize)
    : size_(pointSize),
      bitmap_(std::max(1, static_cast<int>(std::ceil(pointSize.width - 1e-9))),
              std::max(1, static_cast<int>(std::ceil(pointSize.height - 1e-9))),
              QImage::Format_ARGB32_Premultiplied) {
  // A new QImage has uninitialised pixels, so it must be cleared before painting starts.
  bitmap_.fill(Qt::transparent);
  painter_.begin(&bitmap_);
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

Image ImageCanvas::finish() {
  // A later call finds the painter already ended and wraps the same bitmap again. The image keeps
  // the exact point size, so 10.5 points wide goes with 11 pixels.
  if (painter_.isActive()) painter_.end();
  Image image(size_);
  image.addRepresentation({bitmap_, {}, size_});
  return image;
}

}  // namespace wk
