/*
 * Resizes images logically and saves them as bitmap files. Both operations start from the same
 * choice of pixels and give up quietly when there are none. Saving encodes the whole file in
 * memory, through Qt or the project's own encoders, before it touches the target path.
 */
#include "foundation/extensions/image_members.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

#include "foundation/extensions/image_encoders.h"
#include "platform/graphics/color_qt.h"

namespace wk {

namespace {

// The pixels the image is made of: its best bitmap for its own size, or the image drawn at
// one pixel per point when it has only a drawing handler; none without representations.
QImage bitmapOf(const Image& image) {
  const Size size = image.size();
  const ImageRep* rep = image.bestRepresentation(size.width, size.height);
  if (!rep) return QImage();
  // A representation without a bitmap has to be drawn to obtain pixels.
  if (!rep->bitmap.isNull()) return rep->bitmap;
  return image.rendered(1.0);
}

const char* formatName(BitmapImageFileType type) {
  switch (type) {
    case BitmapImageFileType::TIFF:
      return "tiff";
    case BitmapImageFileType::BMP:
      return "bmp";
    case BitmapImageFileType::JPEG:
      return "jpeg";
    case BitmapImageFileType::PNG:
      return "png";
    case BitmapImageFileType::GIF:
    case BitmapImageFileType::JPEG2000:
      break;  // encoded here, see image_encoders.h
  }
  return "";
}

}  // namespace

Image scaled(const Image& image, Size maxSize) {
  const float w = static_cast<float>(image.size().width);
  const float h = static_cast<float>(image.size().height);
  const float target = static_cast<float>(w > h ? maxSize.width : maxSize.height);
  const float ratio = target / std::max(w, h);
  const float newWidth = std::trunc(w * ratio);
  const float newHeight = std::trunc(h * ratio);
  // An image of zero width and height divides by zero above, and the result is not finite; it ends
  // here, before any drawing is done.
  if (!std::isfinite(newWidth) || !std::isfinite(newHeight)) return Image();
  QImage bitmap = bitmapOf(image);
  if (bitmap.isNull()) return Image();
  const Size size{newWidth, newHeight};
  Image out(size);
  out.addRepresentation({std::move(bitmap), {}, size});
  return out;
}

void write(const Image& image, const std::filesystem::path& url, BitmapImageFileType fileType,
           double compressionFactor) {
  QImage bitmap = bitmapOf(image);
  if (bitmap.isNull()) return;
  // An infinite factor or one that is not a number becomes 1, since clamping would let the latter
  // through to the rounding below.
  const double factor = std::isfinite(compressionFactor) ? compressionFactor : 1.0;
  QByteArray encoded;
  if (fileType == BitmapImageFileType::GIF || fileType == BitmapImageFileType::JPEG2000) {
    const auto bytes =
        fileType == BitmapImageFileType::GIF ? encodeGif(bitmap) : encodeJpeg2000(bitmap, factor);
    if (!bytes) return;
    encoded = QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
  } else {
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, formatName(fileType));
    // Maps the factor to Qt's scale of 0 to 100, so 0.8 becomes 80 and 1.7 becomes 100. The other
    // types written here ignore it.
    if (fileType == BitmapImageFileType::JPEG)
      writer.setQuality(static_cast<int>(std::lround(std::clamp(factor, 0.0, 1.0) * 100)));
    if (!writer.write(bitmap)) return;
  }
  // Opened only once the encoding has succeeded, because truncation destroys whatever the path
  // held before.
  QFile file(QString::fromStdString(url.string()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  file.write(encoded);
}

std::optional<Color> nsColor(const QColor& color) {
  if (!color.isValid()) return std::nullopt;
  return fromQColor(color);
}

}  // namespace wk
