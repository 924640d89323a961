// The screens are tested without drawing their scenes: every scene view of this binary makes no
// OpenGL surface, so no GL driver comes up (and the leak checker stays on).
#include "platform/render/scene_view_widget.h"

namespace {

const bool kNoSurfaces = [] {
  wk::render::SceneViewWidget::setSurfaces(wk::render::SceneSurfaces::None);
  return true;
}();

}  // namespace
