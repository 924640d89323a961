// ViewGradient and Box: backgrounds and panels the forms create by class name, with the gradient
// and shadow properties. A Box also paints its fill with a bundle image tiled, chosen by a
// pattern text: alternatives separated by "|", one picked at random; each is "name",
// "name*size" (size 0 keeps the image's own) or "name*size*angle" (resized, then rotated).
// A pattern that names no bundle image, or whose size or angle is not a whole number, leaves the
// fill as it was.
#pragma once

#include <QFrame>
#include <QImage>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/image.h"
#include "widgets/colors/random_colors.h"
#include "widgets/views/gradient_properties.h"

namespace wk {

class ViewGradient : public QWidget {
  Q_OBJECT
  WK_GRADIENT_SHADOW_PROPERTIES

 public:
  explicit ViewGradient(QWidget* parent = nullptr);

  WK_GRADIENT_SHADOW_ACCESSORS(applyGradient, applyShadow)
  virtual void applyGradient();
  virtual void applyShadow();

 private:
  GradientShadowStyle style_{this, {1, 1}};
};

// The image a pattern alternative describes; none when it names no bundle image or a size or
// angle part is not a whole number.
std::optional<Image> patternAlternativeImage(std::string_view alternative);

class Box : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString patternImage READ patternImageQ WRITE setPatternImageQ)
  WK_GRADIENT_SHADOW_PROPERTIES
  Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)
  Q_PROPERTY(QColor fillColor READ fillColorQ WRITE setFillColorQ)

 public:
  explicit Box(QWidget* parent = nullptr);

  const std::string& patternImage() const { return patternImage_; }
  // Stores the text and applies it at once.
  void setPatternImage(std::string pattern);
  void applyPatternImage();
  // The generator the pattern's choice draws from (the thread's own by default).
  void setRandomSource(colors::ColorRandom* generator) { random_ = generator; }

  WK_GRADIENT_SHADOW_ACCESSORS(gradients, shadows)
  virtual void gradients();
  virtual void shadows();

  // The box's own corner radius, which its fill and gradient follow.
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r);
  // A plain fill colour, or a tiled image once a pattern applied.
  const Color& fillColor() const { return fillColor_; }
  void setFillColor(const Color& c);
  const std::optional<Image>& fillPattern() const { return fillPattern_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString patternImageQ() const { return QString::fromStdString(patternImage_); }
  void setPatternImageQ(const QString& p) { setPatternImage(p.toStdString()); }
  QColor fillColorQ() const { return toQColor(fillColor_); }
  void setFillColorQ(const QColor& c) { setFillColor(fromQColor(c)); }

  std::string patternImage_;
  GradientShadowStyle style_{this, {3, -3}};
  double cornerRadius_ = 0;
  Color fillColor_{0, 0, 0, 0};
  std::optional<Image> fillPattern_;
  QImage fillTile_;  // the pattern's bitmap, drawn on every paint
  colors::ColorRandom* random_ = nullptr;
};

}  // namespace wk
