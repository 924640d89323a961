// RenderScale: the internal resolution a view draws its scene at. Frames are drawn at full size
// while they fit the budget; when the moving average of the last frames runs over it the view
// drops to 0.75, then 0.5 of its size (upscaled bilinearly), and climbs back only when the
// average predicts the larger picture fits with room to spare, so it does not flip back and
// forth. Pure logic, fed the drawing time of each frame.
#pragma once

#include <array>
#include <cstddef>

namespace wk::render {

class RenderScale {
 public:
  static constexpr std::array<float, 3> kScales{1.0f, 0.75f, 0.5f};
  static constexpr double kBudgetMs = 16;
  static constexpr std::size_t kWindow = 8;  // frames averaged before any decision
  // A step up is taken when the larger picture is predicted to need at most this share of the
  // budget: the gap to the drop threshold is the hysteresis.
  static constexpr double kClimbShare = 0.7;

  explicit RenderScale(double budgetMs = kBudgetMs) : budgetMs_(budgetMs) {}

  float scale() const { return kScales[step_]; }

  // Notes the drawing time of one frame drawn at scale(); true when the scale changes.
  bool addFrame(double milliseconds);

  // Starts over at full size (a new scene, a view shown again).
  void reset();

 private:
  double budgetMs_;
  std::size_t step_ = 0;
  std::array<double, kWindow> times_{};
  std::size_t count_ = 0;
};

// AmbientPace: how often ambient motion (drifting clouds, falling rain, a character's idle loop,
// the weather's slow changes) is drawn. It is decoration, so it may take about a tenth of one
// core: 20 frames a second while a frame costs the process at most kCoreShare of the interval,
// fewer as frames cost more (a software rasteriser, a large window), down to 10; under 10 only
// where a frame costs more than kMostShare of a tenth of a second (a very large window, a slow
// machine), so that it never takes more than 15 % while a frame costs up to kMostShare of
// kSlowestMs (140 ms); past that one frame a second. Motion the user started (a theme step's
// fades, a reveal) is drawn more often, up to 60 frames a second (changeIntervalMs), within the
// same ceiling. Pure logic, fed the process's CPU time over each interval of a run of frames
// (everything every thread did then: the frame, painting the widgets over it, other views'
// frames); one busy interval is averaged away.
class AmbientPace {
 public:
  static constexpr int kShortestMs = 50;
  static constexpr int kLongestMs = 100;  // while a frame costs at most kMostShare of it
  static constexpr int kSlowestMs = 1000;
  static constexpr int kChangeShortestMs = 16;
  static constexpr double kCoreShare = 0.10;
  // A point under 15 %: the average lags a change, and the timer keeps its phase through small
  // ones.
  static constexpr double kMostShare = 0.14;
  // The weight of the newest interval in the running average.
  static constexpr double kWeight = 0.25;

  // A frame that costs the program three wake-ups (the timer's and an X11 round trip's two, where
  // pictures reach the server through shared memory) is drawn at most 16 times a second: 48
  // wake-ups.
  static constexpr int kShortestWithRoundTripMs = 62;

  int intervalMs() const { return intervalMs_; }
  // The interval for motion the user started: the shortest at which a frame costs at most
  // kMostShare, never longer than the ambient one.
  int changeIntervalMs() const;

  // The shortest interval allowed (kShortestMs unless frames cost a round trip).
  void setShortestMs(int ms);

  // Notes the process's CPU time over one ambient interval; true when the interval
  // changes.
  bool addInterval(double cpuMs);

  // Forgets the average (the view stopped drawing ambient motion).
  void reset();

 private:
  double averageMs_ = 0;
  bool seeded_ = false;
  int shortestMs_ = kShortestMs;
  int intervalMs_ = kShortestMs;
};

// PixelBudget: the pixels a view on a software rasteriser draws its scene at. There a frame's
// cost follows the pixels drawn, so the internal scale follows the view's area: about kPixels,
// what the main window's view draws at its default size (0.71 of 360 x 440), so a maximised view
// draws at about 0.2 and stretched. The budget stays where it is when frames cost more (a loaded
// machine, a heavier scene, a larger screen): the ambient pace draws fewer of them instead, so a
// large view's picture is never coarser than the default view's. Pure logic.
struct PixelBudget {
  static constexpr double kPixels = 80000;
  static constexpr float kSmallestScale = 0.1f;

  // The internal scale for a view of this size in pixels (at most 1).
  static float scaleFor(int width, int height);
};

}  // namespace wk::render
