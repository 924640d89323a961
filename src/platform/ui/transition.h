// View-controller transitions: a parent swaps the view of one child for another's in the same
// superview, sliding, cross-fading or switching at once, as animation groups on the scheduler.
// Also the autoresizing masks that make a view follow its superview's size.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui/view_controller.h"

namespace wk {

// The options' raw values; forward and backward are left and right in left-to-right layouts.
enum TransitionOption : int {
  TransitionNone = 0,
  TransitionCrossfade = 1,
  TransitionSlideUp = 16,
  TransitionSlideDown = 32,
  TransitionSlideLeft = 64,
  TransitionSlideRight = 128,
  TransitionSlideForward = 320,
  TransitionSlideBackward = 384,
  TransitionAllowUserInteraction = 4096,
};

inline constexpr double kTransitionDuration = 0.25;

// Puts to's view where from's view is (same superview, same frame) and takes from's view out of
// its superview, animated as the options say; completion runs when it is done (on the next turn
// without animation). Nothing happens unless both are children of parent and differ.
void transitionFromViewController(ViewController* parent, ViewController* from, ViewController* to,
                                  int options, std::function<void()> completion = {});

// 2: the width follows the superview's width; 16: the height follows its height. The margins
// that may change: 1 left, 4 right, 8 bottom, 32 top (y-up). A change of the superview's size is
// shared equally among the flexible parts of each axis; with none flexible the y-up origin stays
// (the view keeps its place from the bottom left).
inline constexpr int kViewMinXMargin = 1, kViewWidthSizable = 2, kViewMaxXMargin = 4;
inline constexpr int kViewMinYMargin = 8, kViewHeightSizable = 16, kViewMaxYMargin = 32;
void setAutoresizingMask(QWidget* view, int mask);
int autoresizingMask(const QWidget* view);

}  // namespace wk
