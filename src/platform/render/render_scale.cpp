#include "platform/render/render_scale.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wk::render {

bool RenderScale::addFrame(double milliseconds) {
  if (!(milliseconds >= 0)) return false;  // a broken reading decides nothing
  times_[count_++ % kWindow] = milliseconds;
  if (count_ < kWindow) return false;
  const double average = std::accumulate(times_.begin(), times_.end(), 0.0) / double(kWindow);
  std::size_t next = step_;
  if (average > budgetMs_) {
    if (step_ + 1 < kScales.size()) next = step_ + 1;
  } else if (step_ > 0) {
    // The drawing cost follows the pixel count.
    const double ratio = double(kScales[step_ - 1]) / double(kScales[step_]);
    if (average * ratio * ratio <= budgetMs_ * kClimbShare) next = step_ - 1;
  }
  if (next == step_) return false;
  step_ = next;
  count_ = 0;  // the frames at the old scale say little about the new one
  return true;
}

void RenderScale::reset() {
  step_ = 0;
  count_ = 0;
}

bool AmbientPace::addInterval(double cpuMs) {
  if (!(cpuMs >= 0)) return false;
  // A frame that built programs costs hundreds of milliseconds once: counted as no more than
  // twice the average (a fifth of a second's share at first), it cannot hold the pace down for
  // long, and frames that do cost that much still reach the average in a few intervals.
  const double sample =
      std::min(cpuMs, std::max(kLongestMs * 2 * kMostShare, seeded_ ? 2 * averageMs_ : 0));
  averageMs_ = seeded_ ? averageMs_ + (sample - averageMs_) * kWeight : sample;
  seeded_ = true;
  const int paced = std::clamp(int(std::ceil(averageMs_ / kCoreShare)), shortestMs_, kLongestMs);
  const int next = std::clamp(int(std::ceil(averageMs_ / kMostShare)), paced, kSlowestMs);
  // Changes under a few milliseconds are noise; the timer keeps its phase.
  if (std::abs(next - intervalMs_) < 4 && next != shortestMs_ && next != kSlowestMs) return false;
  if (next == intervalMs_) return false;
  intervalMs_ = next;
  return true;
}

int AmbientPace::changeIntervalMs() const {
  if (!seeded_) return kChangeShortestMs;
  return std::clamp(int(std::ceil(averageMs_ / kMostShare)), kChangeShortestMs, intervalMs_);
}

void AmbientPace::setShortestMs(int ms) {
  shortestMs_ = std::clamp(ms, 1, kLongestMs);
  intervalMs_ = std::max(intervalMs_, shortestMs_);
  if (!seeded_) intervalMs_ = shortestMs_;
}

void AmbientPace::reset() {
  seeded_ = false;
  averageMs_ = 0;
}

float PixelBudget::scaleFor(int width, int height) {
  const double pixels = double(std::max(width, 1)) * double(std::max(height, 1));
  return std::clamp(float(std::sqrt(kPixels / pixels)), kSmallestScale, 1.0f);
}

}  // namespace wk::render
