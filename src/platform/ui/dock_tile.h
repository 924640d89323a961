// DockTile: the application's tile as a model (a content image shown at a view size, a badge
// text, how often it was redrawn). Its backend shows the tile as the application's and every
// window's icon, the badge drawn into a corner. The activation policy's desktop form lives here
// too: an accessory has no taskbar entry, a prohibited application takes no focus either.
#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/image.h"
#include "platform/ui/application.h"

namespace wk {

class DockTile {
 public:
  static DockTile& shared();

  // The content view: an image view of that size showing the image (none: an empty view).
  void setContentView(std::optional<Image> image, Size viewSize);
  const std::optional<Image>& contentImage() const { return image_; }
  Size contentViewSize() const { return viewSize_; }
  const std::string& badgeLabel() const { return badge_; }
  void setBadgeLabel(std::string badge) { badge_ = std::move(badge); }
  // Shows the model as it stands now.
  void display();
  int displayCount() const { return displays_; }

  // When false the model is only recorded (tests).
  void setBackendEnabled(bool enabled) { backendEnabled_ = enabled; }

 private:
  std::optional<Image> image_;
  Size viewSize_{0, 0};
  std::string badge_;
  int displays_ = 0;
  bool backendEnabled_ = true;
};

namespace dock_backend {
// The tile as a square picture of that many pixels: the content on the tile, the badge on top.
QImage tilePicture(const DockTile& tile, int pixels);
// Sets the picture as the application's and the windows' icon.
void show(const DockTile& tile);
// The window hints of a policy on the given windows.
void applyActivationPolicy(ActivationPolicy policy, const std::vector<Window*>& windows);
}  // namespace dock_backend

}  // namespace wk
