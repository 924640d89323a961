/*
 * Applies the properties set in the window's form when the window has loaded. The base class loads
 * first; without a window nothing more happens. The views then get their scheduler, the frame,
 * title bar, buttons and appearance follow, and the header strip comes last.
 */
#include "app/window_controller.h"

#include <QPointer>

#include "app/app_delegate.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace wk {

void WindowController::windowDidLoad() {
  BaseWindowController::windowDidLoad();
  Window* w = window();
  if (!w) return;
  // The window's views run on the delegate's scheduler while the delegate lives.
  if (AppDelegate* delegate = appDelegate()) {
    // The lambda looks at the QPointer on each call, so views that outlive the delegate move over
    // to the shared scheduler.
    setViewScheduler(w->widget(), [d = QPointer<AppDelegate>(delegate)]() -> Scheduler& {
      return d ? d->scheduler() : Scheduler::shared();
    });
  }
  if (frameAutosaveName && frameSettings) w->setFrameAutosaveName("position", *frameSettings);
  if (toolbarTransparent) w->setTitlebarAppearsTransparent(true);
  // Adds one bit and keeps the rest of the mask.
  if (fullSizeContent) w->setStyleMask(w->styleMask() | style_mask::FullSizeContentView);
  if (movableByBG) w->setMovableByWindowBackground(true);
  if (transparentBG) {
    w->setBackgroundColor(Color{double(0.3133952f), double(0.3946222f), double(0.6543297f), 0});
  }
  if (opaque) w->setOpaque(true);
  w->setBottomBorderThickness(footerThickness);
  const bool hideClose = toolbarButtons == 0;
  // The count keeps buttons from the left: 1 leaves Close, 2 leaves Close and Miniaturize, and 3
  // or any other value hides none.
  const bool hideMiniaturize = toolbarButtons == 0 || toolbarButtons == 1;
  const bool hideZoom = toolbarButtons == 0 || toolbarButtons == 1 || toolbarButtons == 2;
  if (hideClose) w->setStandardButtonHidden(StandardButton::Close, true);
  if (hideMiniaturize) w->setStandardButtonHidden(StandardButton::Miniaturize, true);
  if (hideZoom) w->setStandardButtonHidden(StandardButton::Zoom, true);
  switch (appearanceMode) {
    // The default, -1, leaves the appearance untouched, unlike unlisted values such as 0 or 5,
    // which set "Standard".
    case -1:
      break;
    case 2:
    case 4:
    case 6:
    case 8:
      w->setAppearanceName("VibrantDark");
      break;
    case 3:
    case 7:
      w->setAppearanceName("VibrantLight");
      break;
    default:
      w->setAppearanceName("Standard");
      break;
  }
  if (headerThickness != -1.0) installHeaderAccessory(headerThickness);
}

void WindowController::installHeaderAccessory(double thickness) {
  Window* w = window();
  // Written as a negation so that NaN is turned away too.
  if (!w || !(thickness > 20.0)) return;
  w->setTitlebarAccessoryHeight(thickness);
  const double half = thickness * 0.5;
  const Point close = w->standardButtonOrigin(StandardButton::Close);
  // A thickness of 40 puts all three buttons at y = 20 + 7 = 27. Close also moves 4 points right
  // of its current place, so a repeated call moves it further.
  w->setStandardButtonOrigin(StandardButton::Close, {close.x + 4.0, half + 7.0});
  for (StandardButton b : {StandardButton::Miniaturize, StandardButton::Zoom}) {
    w->setStandardButtonOrigin(b, {w->standardButtonOrigin(b).x, half + 7.0});
  }
}

}  // namespace wk
