/*
 * Supplies a widget with a gradient and shadow, and a box that also paints a rounded fill of one
 * colour or a tiled image. The image comes from a pattern string: alternatives separated by '|',
 * each a name with an optional size and angle after '*'. Box picks one at random, keeps the
 * rendered tile and draws it in paintEvent; setting a colour drops the tile.
 */
#include "widgets/views/gradient_view.h"

#include <QPainter>
#include <QPainterPath>
#include <charconv>
#include <cmath>
#include <random>
#include <vector>

#include "widgets/images/image_drawing.h"
#include "widgets/views/view_categories.h"

namespace wk {
namespace {

// There is at least one part, even for empty text, so callers may use parts[0] and size() - 1.
// Empty parts are kept: "a||b" gives three. The parts point into the text, which must outlive
// them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The whole text must be a number that fits an int: "-90" passes, while "32px", "+5" and an empty
// text give nothing.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

ViewGradient::ViewGradient(QWidget* parent) : QWidget(parent) {}

void ViewGradient::applyGradient() {
  style_.applyGradient(wk::cornerRadius(this));
}

void ViewGradient::applyShadow() {
  style_.applyShadow();
}

// For "star*32*45" the image named star is made 32 by 32, then turned by 45. Size 0 keeps the
// image's own size, so "star*0*90" only turns it. A size or angle that is not a whole number gives
// no image, and parts after the third are ignored.
std::optional<Image> patternAlternativeImage(std::string_view alternative) {
  const std::vector<std::string_view> parts = split(alternative, '*');
  std::optional<Image> image = Image::named(std::string(parts[0]));
  if (!image || parts.size() == 1) return image;
  const std::optional<int> size = wholeNumber(parts[1]);
  if (!size) return std::nullopt;
  if (*size != 0) {
    image = resizedImage(*image, *size, *size);
    if (!image) return std::nullopt;
  }
  if (parts.size() >= 3) {
    const std::optional<int> angle = wholeNumber(parts[2]);
    if (!angle) return std::nullopt;
    image = rotatedImage(*image, *angle);
  }
  return image;
}

Box::Box(QWidget* parent) : QFrame(parent) {}

void Box::setPatternImage(std::string pattern) {
  patternImage_ = std::move(pattern);
  applyPatternImage();
}

void Box::applyPatternImage() {
  const std::vector<std::string_view> alternatives = split(patternImage_, '|');
  colors::ColorRandom& generator = random_ ? *random_ : colors::systemColorRandom();
  // Both ends of this distribution are included, hence the - 1.
  std::uniform_int_distribution<std::size_t> pick(0, alternatives.size() - 1);
  std::optional<Image> image = patternAlternativeImage(alternatives[pick(generator)]);
  // On failure the earlier fill stays as it was.
  if (!image || !image->isValid()) return;
  fillTile_ = image->rendered();
  fillPattern_ = std::move(image);
  update();
}

void Box::gradients() {
  // Passes the box's own radius, the one paintEvent uses, where ViewGradient asks for the view's.
  style_.applyGradient(cornerRadius_);
}

void Box::shadows() {
  style_.applyShadow();
}

void Box::setCornerRadius(double r) {
  cornerRadius_ = r;
  // Only the painted fill follows here; the gradient layer keeps its radius until gradients() runs
  // again.
  update();
}

void Box::setFillColor(const Color& c) {
  fillColor_ = c;
  // The pattern must go, since paintEvent prefers it to the colour.
  fillPattern_.reset();
  fillTile_ = QImage();
  update();
}

void Box::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!fillPattern_ && fillColor_.alpha <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
  if (fillPattern_) {
    // Tiles start at the bottom-left corner, as a y-up pattern phase does.
    QBrush brush(fillTile_);
    // With height 100 and a tile 30 high the shift is 10, so rows begin at 10, 40 and 70 and the
    // last ends exactly at the bottom edge.
    brush.setTransform(QTransform::fromTranslate(0, std::fmod(height(), fillTile_.height())));
    painter.fillPath(shape, brush);
  } else {
    painter.fillPath(shape, toQColor(fillColor_));
  }
}

}  // namespace wk
