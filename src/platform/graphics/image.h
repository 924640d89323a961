// Image: a picture with a size in points and any number of representations (bitmaps of their
// own pixel size, or a drawing handler run each time the image is drawn). Drawing picks the
// best representation for the destination; a template image paints as a mask in the colour
// its drawer passes (the text colour). Named images come from the bundle's Images folder.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"

namespace wk {

// One representation. A bitmap's pixel size is its QImage's; a drawing handler has none (0 x 0)
// and draws into whatever rectangle it is given.
struct ImageRep {
  using DrawingHandler = std::function<bool(QPainter& painter, const QRectF& target)>;
  QImage bitmap;
  DrawingHandler handler;
  Size size;  // in points

  int pixelsWide() const { return bitmap.isNull() ? 0 : bitmap.width(); }
  int pixelsHigh() const { return bitmap.isNull() ? 0 : bitmap.height(); }
  // Draws the whole representation into target (painter coordinates); false when it drew
  // nothing.
  bool draw(QPainter& painter, const QRectF& target) const;
};

class Image {
 public:
  Image() = default;
  explicit Image(Size pointSize) : size_(pointSize) {}
  // A bitmap image whose point size is its pixel size divided by scale.
  static Image fromBitmap(QImage bitmap, double scale = 1.0);
  // An image drawn by handler each time it is drawn.
  static Image withHandler(Size pointSize, ImageRep::DrawingHandler handler);
  // "Images/<name>.png" (or the name as given when it has an extension) in the main bundle;
  // none when the file is missing or unreadable.
  static std::optional<Image> named(const std::string& name);

  Size size() const { return size_; }
  // Changes the point size only; the representations keep their pixels.
  void setSize(Size s) { size_ = s; }
  bool isValid() const { return size_.width > 0 && size_.height > 0; }

  const std::vector<ImageRep>& representations() const { return reps_; }
  void addRepresentation(ImageRep rep) { reps_.push_back(std::move(rep)); }
  void removeAllRepresentations() { reps_.clear(); }

  bool isTemplate() const { return template_; }
  void setTemplate(bool t) { template_ = t; }

  // The representation that suits a destination of pixelWidth x pixelHeight: the smallest
  // bitmap at least that large, else the largest bitmap; a drawing handler when there is no
  // bitmap. None for an image without representations.
  const ImageRep* bestRepresentation(double pixelWidth, double pixelHeight) const;

  // Draws the whole image into target (painter coordinates, y-down) with the painter's
  // composition mode and opacity; a template image paints templateColor where it has coverage
  // when a colour is given. False when nothing could be drawn.
  bool draw(QPainter& painter, const QRectF& target,
            std::optional<QColor> templateColor = std::nullopt) const;

  // A premultiplied ARGB bitmap of the image at the given scale (pixels per point), transparent
  // where the image draws nothing.
  QImage rendered(double scale = 1.0, std::optional<QColor> templateColor = std::nullopt) const;

 private:
  Size size_;
  std::vector<ImageRep> reps_;
  bool template_ = false;
};

// A painter on a fresh transparent bitmap of the given point size, one pixel per point (sizes
// rounded up), in Qt's y-down coordinates; finish() makes the bitmap an image's representation.
class ImageCanvas {
 public:
  explicit ImageCanvas(Size pointSize);
  QPainter& painter() { return painter_; }
  // Ends the painting; the bitmap, a representation of an image of the canvas's size.
  Image finish();

 private:
  Size size_;
  QImage bitmap_;
  QPainter painter_;
};

}  // namespace wk
