// Timing curves shared by every animation: scene animations and view animation groups.
#pragma once

namespace wk {

enum class TimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut };

// Maps linear progress 0..1 to eased progress along the curve's cubic Bezier
// (ease-in 0.42,0 1,1; ease-out 0,0 0.58,1; ease-in-ease-out 0.42,0 0.58,1).
double applyTiming(TimingFunction f, double progress);

}  // namespace wk
