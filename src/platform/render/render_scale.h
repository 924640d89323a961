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

}  // namespace wk::render
