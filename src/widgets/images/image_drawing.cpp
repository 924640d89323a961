/*
 * Makes new images and measures existing ones. Rotating, outlining, resizing and tinting draw at
 * once onto an ImageCanvas and take the result from finish(). redrawnImage instead stores a
 * drawing handler that runs whenever the new image is drawn.
 */
#include "widgets/images/image_drawing.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/graphics/color_qt.h"
#include "platform/graphics/path_qt.h"

namespace wk {

namespace {

QRectF wholeRect(Size s) {
  return QRectF(0, 0, s.width, s.height);
}

}  // namespace

Image rotatedImage(const Image& image, double degrees) {
  const Size s = image.size();
  // Qt turns clockwise on its y-down canvas; the angle is counter-clockwise, y-up.
  QTransform turn;
  turn.rotate(-degrees);
  // Only the size of these bounds is used, so turning about the corner here does no harm. At 45
  // degrees a 40 x 100 image needs about 99 x 99.
  const QRectF bounds = turn.map(QPolygonF(wholeRect(s))).boundingRect();
  const Size out{bounds.width(), bounds.height()};
  ImageCanvas canvas(out);
  QPainter& p = canvas.painter();
  // Moves the origin to the canvas centre, turns, and moves it back, so that the image, itself
  // centred on the canvas, turns about its own centre.
  p.translate(out.width / 2, out.height / 2);
  p.rotate(-degrees);
  p.translate(-out.width / 2, -out.height / 2);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  image.draw(p,
             QRectF(out.width / 2 - s.width / 2, out.height / 2 - s.height / 2, s.width, s.height));
  return canvas.finish();
}

Image imageFromPath(Path& path, Size size) {
  path.setLineWidth(2.0);
  ImageCanvas canvas(size);
  QPainter& p = canvas.painter();
  const QPainterPath outline = toQPainterPath(path, size.height);
  // The pen straddles the outline: half its width, 1 point, lies outside the path and is cut off
  // where the path touches the image's edge.
  p.setPen(QPen(Qt::white, path.lineWidth()));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
  p.fillPath(outline, Qt::white);
  return canvas.finish();
}

std::optional<Image> resizedImage(const Image& image, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const Size target{static_cast<double>(width), static_cast<double>(height)};
  ImageCanvas canvas(target);
  image.draw(canvas.painter(), wholeRect(target));
  Image drawn = canvas.finish();
  // The result owns plain pixels, detached from the canvas and from the source's handlers.
  QImage pixels = drawn.representations().front().bitmap.copy();
  if (pixels.isNull()) return std::nullopt;
  Image result = Image::fromBitmap(std::move(pixels));
  // Sets the size in points explicitly, so it does not depend on how many pixels the canvas used.
  result.setSize(target);
  return result;
}

Image tintedImage(const Image& image, const Color& color) {
  const Size s = image.size();
  ImageCanvas canvas(s);
  QPainter& p = canvas.painter();
  image.draw(p, wholeRect(s));
  // SourceAtop keeps the alpha already there: a pixel with alpha 0.5 stays at 0.5 and transparent
  // ones stay empty. A translucent colour lets the original show through.
  p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  p.fillRect(wholeRect(s), toQColor(color));
  Image copy = canvas.finish();
  // The canvas yields a new image, so the template flag has to be carried over by hand.
  copy.setTemplate(image.isTemplate());
  return copy;
}

Size pixelSize(const Image& image) {
  Size s = image.size();
  if (image.representations().empty()) return s;
  double w = std::trunc(s.width);
  double h = std::trunc(s.height);
  for (const auto& rep : image.representations()) {
    // Each side takes its own maximum, possibly from different representations. A size of 16.5 x
    // 16.5 points gives 16 x 16 with an 8 x 8 representation and 32 x 32 with a 32 x 32 one.
    w = std::max(w, static_cast<double>(rep.pixelsWide()));
    h = std::max(h, static_cast<double>(rep.pixelsHigh()));
  }
  return {w, h};
}

std::optional<Image> redrawnImage(const Image& image, double width, double height) {
  const ImageRep* best = image.bestRepresentation(width, height);
  if (!best) return std::nullopt;
  // The new image holds its own copy of the representation, so it outlives the source.
  // It draws into its own rectangle whatever rectangle the drawer asks for.
  ImageRep rep = *best;
  const QRectF target(0, 0, width, height);
  return Image::withHandler({width, height}, [rep, target](QPainter& painter, const QRectF&) {
    return rep.draw(painter, target);
  });
}

}  // namespace wk
