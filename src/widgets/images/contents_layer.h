// The image a view shows through its layer: a sublayer at the bottom of the view's layer that
// covers its bounds and draws one image placed by a gravity name ("resizeAspectFill",
// "resizeAspect", "resize", "center", "top", "bottom", "left", "right", "topLeft", "topRight",
// "bottomLeft", "bottomRight"; an unknown name stretches, as "resize" does). What overhangs the
// bounds is cut off.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "platform/graphics/image.h"
#include "platform/ui/layer.h"

namespace wk {

inline constexpr const char* kGravityResizeAspectFill = "resizeAspectFill";

class ContentsLayer : public Layer {
 public:
  const std::optional<Image>& contents() const { return contents_; }
  void setContents(std::optional<Image> image);
  const std::string& contentsGravity() const { return gravity_; }
  void setContentsGravity(std::string gravity);

  // Where the image lands in target (painter coordinates) for its gravity.
  QRectF placement(const QRectF& target) const;

 protected:
  void paintContent(QPainter& painter, const QRectF& target) const override;

 private:
  std::optional<Image> contents_;
  std::string gravity_ = "resize";
};

// The view's contents layer, made (and the view layer-backed) on first request.
ContentsLayer& contentsLayer(QWidget* view);
ContentsLayer* existingContentsLayer(const QWidget* view);

// Makes the view layer-backed, then sets the gravity and the image (none clears it).
void showImageContents(QWidget* view, std::optional<Image> image,
                       const std::string& gravity = kGravityResizeAspectFill);

}  // namespace wk
