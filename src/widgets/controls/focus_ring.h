// FocusRing: a ring drawn around whichever control of a window has the keyboard focus, plain
// enough to see on any sky: a dark line inside a light one, a little outside the control. The
// platform style's own focus mark is a faint tint that vanishes on coloured pages.
//
// The rings show once the keyboard is used (a key pressed anywhere in the program) and hide at a
// pointer press, until the next key: a window that just opened, or that the pointer works in,
// shows none; one opened by a key shows its ring at once.
//
// Unusual paths: the ring follows the focus from control to control (and into other pages shown
// in the same window); it hides while the focus is on a control of the window that is not a
// button. It lives beside the control it rings, so it goes when that control's parent goes
// before the focus has moved on; install again then.
#pragma once

#include <QFocusFrame>
#include <QPixmap>
#include <QPointer>

namespace wk {

class FocusRing : public QFocusFrame {
  Q_OBJECT

 public:
  // Rings the buttons of `window` (a top-level widget) as the focus reaches them.
  static FocusRing* install(QWidget* window);
  // The ring of `window`, nullptr before install.
  static FocusRing* of(const QWidget* window);
  // Rings `control` when it is a button of the window (also while the window is not active,
  // when the application hears of no focus change); hides otherwise.
  void follow(QWidget* control);
  // Whether the keyboard is in use; setting it shows or hides every window's ring.
  static bool keyboardInUse();
  static void setKeyboardInUse(bool inUse);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit FocusRing(QWidget* window);

  QPointer<QWidget> window_;
  // The ring as last drawn, for its size: it stands over a playing scene and is painted again at
  // every frame, where stroking its curves anew wakes the painter's worker threads.
  QPixmap picture_;
};

}  // namespace wk
