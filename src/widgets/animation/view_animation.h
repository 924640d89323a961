// ViewAnimation: a view that animates itself when shown, configured by name from a form: fades,
// slides in from or out to an edge (its subviews one after another), blinks, shakes, pulses and
// repeats the run. Other code calls fadeIn() on a view it has just unhidden. Every timed step
// goes through viewDelay on the view tree's scheduler and holds the view weakly: a step whose view
// is gone does nothing. Frames are y-up within the superview.
#pragma once

#include <QWidget>

#include "platform/graphics/geometry.h"

namespace wk {

enum class AnimationEdge { none, top, bottom, left, right };

class ViewAnimation : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool isBlinking MEMBER isBlinking)
  Q_PROPERTY(double Duration MEMBER Duration)
  Q_PROPERTY(double Delay MEMBER Delay)
  Q_PROPERTY(double OutDelay MEMBER OutDelay)
  Q_PROPERTY(bool SlideSub MEMBER SlideSub)
  Q_PROPERTY(int Slide MEMBER Slide)
  Q_PROPERTY(int SlideOut MEMBER SlideOut)
  Q_PROPERTY(bool WillHide MEMBER WillHide)
  Q_PROPERTY(bool WillRemove MEMBER WillRemove)
  Q_PROPERTY(bool Fade MEMBER Fade)
  Q_PROPERTY(bool FadeOut MEMBER FadeOut)
  Q_PROPERTY(int DoLoopCount MEMBER DoLoopCount)
  Q_PROPERTY(double DoLoop READ doLoop WRITE setDoLoop)
  Q_PROPERTY(double Attraction MEMBER Attraction)
  Q_PROPERTY(double Glow MEMBER Glow)
  Q_PROPERTY(bool callAnimation READ callAnimation WRITE setCallAnimation)

 public:
  // Layer-backed, clipping to its bounds, as a form makes it.
  explicit ViewAnimation(QWidget* parent = nullptr);

  Rect MyFrame;
  bool isBlinking = false;
  double Duration = 1;
  double Delay = 0;
  double OutDelay = 0;
  bool SlideSub = false;
  int Slide = -1;
  int SlideOut = -1;
  bool WillHide = false;
  bool WillRemove = false;
  bool Fade = false;
  bool FadeOut = false;
  int DoLoopCount = 10000;
  double Attraction = -1;
  double Glow = -1;

  double doLoop() const { return doLoop_; }
  // Stores the period and starts one more repeat loop, its first step after that many seconds.
  void setDoLoop(double seconds);
  bool callAnimation() const { return callAnimation_; }
  // Either value starts a run: alpha 0 at once, the run 0.1 s later unless the view is hidden
  // (then it starts when the view is unhidden).
  void setCallAnimation(bool value);

  // The frame a rectangle takes when moved off by an edge code (2 above, 4 below, 3 to the
  // right, anything else to the left), size unchanged.
  static Rect movedByEdge(Rect frame, int edge);

  void startAnimation();
  void fadeIn();
  void slideIn();
  void slideOut();
  void blink();
  void shake(Rect rect);
  void glowGrow();
  void glowShrink();
  void repeatAnimation();

  // Called when the hidden flag of the view or of a view it lies in clears; a window closed and
  // reopened, or minimised and restored, does not call it.
  void viewDidUnhide();

 protected:
  bool event(QEvent* event) override;
  // A press on the view drags its window.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void slideSubviews();
  // The view or a view between it and its window is hidden by its own flag.
  bool hiddenInWindow() const;
  // Runs fn after seconds on the main queue while this view still exists.
  void later(double seconds, void (ViewAnimation::*fn)());

  double doLoop_ = -1;
  bool callAnimation_ = true;
  bool wasHidden_ = false;
};

}  // namespace wk
