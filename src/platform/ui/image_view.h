// BaseImageView: a view that shows one image scaled into its bounds, keeping the image's aspect
// ratio, and that can be turned about its centre (frameCenterRotation, degrees, positive
// counter-clockwise). A template image paints in the view's text colour. Without an image it
// draws nothing.
#pragma once

#include <QWidget>
#include <optional>

#include "platform/graphics/image.h"

namespace wk {

class BaseImageView : public QWidget {
  Q_OBJECT

 public:
  explicit BaseImageView(QWidget* parent = nullptr);

  const std::optional<Image>& image() const { return image_; }
  void setImage(std::optional<Image> image);
  double frameCenterRotation() const { return rotation_; }
  void setFrameCenterRotation(double degrees);

 protected:
  void paintEvent(QPaintEvent* event) override;
  std::optional<Image>& mutableImage() { return image_; }

 private:
  std::optional<Image> image_;
  double rotation_ = 0;
};

}  // namespace wk
