// CompositorWatch: whether a compositing manager draws the desktop (a translucent window shows
// what lies beneath it), followed while the program runs, since the user may turn the desktop's
// compositor off and on at any time. Wayland always composites; on X11 a manager owns the
// selection _NET_WM_CM_S<screen> while it runs, and the watch hears each change of that owner
// from the server (XFixes; nothing is polled). Where the server lacks XFixes the state read at
// start stays; other platforms (offscreen) have none. Main thread only.
#pragma once

#include <QObject>

namespace wk {

class CompositorWatch : public QObject {
  Q_OBJECT

 public:
  // The program's one watch, listening from its first use (after the application object).
  static CompositorWatch& shared();

  bool isCompositing() const { return compositing_; }
  // What the desktop reports (the backend calls it); a change is announced.
  void setCompositing(bool compositing);

 signals:
  void compositingChanged(bool compositing);

 private:
  CompositorWatch() = default;
  // The backend: the state now, and a listener for its changes.
  void listen();

  bool compositing_ = false;
};

// Asks the display now: always true on Wayland; on X11 whether someone owns the selection
// _NET_WM_CM_S<screen>.
bool compositingAvailable();

}  // namespace wk
