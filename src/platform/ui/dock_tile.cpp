/*
 * Records the tile's content, counts each display request and passes the model to the backend only
 * while that is enabled.
 */
#include "platform/ui/dock_tile.h"

namespace wk {

DockTile& DockTile::shared() {
  static DockTile tile;
  return tile;
}

void DockTile::setContentView(std::optional<Image> image, Size viewSize) {
  image_ = std::move(image);
  viewSize_ = viewSize;
}

void DockTile::display() {
  ++displays_;
  if (backendEnabled_) dock_backend::show(*this);
}

}  // namespace wk
