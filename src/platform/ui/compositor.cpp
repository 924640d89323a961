/*
 * Creates the shared watch on first use, starts its listening once, and announces a new
 * compositing state only when it differs from the last.
 */
#include "platform/ui/compositor.h"

namespace wk {

CompositorWatch& CompositorWatch::shared() {
  static CompositorWatch* watch = [] {
    auto* made = new CompositorWatch;  // lives as long as the process
    made->listen();
    return made;
  }();
  return *watch;
}

void CompositorWatch::setCompositing(bool compositing) {
  if (compositing == compositing_) return;
  compositing_ = compositing;
  emit compositingChanged(compositing);
}

}  // namespace wk
