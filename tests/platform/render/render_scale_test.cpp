// The internal-resolution controller's decisions, fed frame times (no GL, no clock).
#include "platform/render/render_scale.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

namespace wk::render {
namespace {

struct Case {
  const char* name;
  std::vector<double> frames;  // milliseconds, one a frame, in order
  float expected;              // the scale after the last frame
};

// Eight frames make one window of the moving average.
std::vector<double> repeat(std::vector<double> frames, double ms, int count) {
  frames.insert(frames.end(), std::size_t(count), ms);
  return frames;
}

TEST(RenderScaleTest, DropsAndClimbsByTheMovingAverageWithHysteresis) {
  const std::vector<Case> runs = {
      {"a GPU that keeps up never drops", repeat({}, 4, 200), 1.0f},
      {"frames at the budget stay at full size", repeat({}, 16, 40), 1.0f},
      {"fewer frames than a window decide nothing", repeat({}, 60, 7), 1.0f},
      {"one slow window drops one step", repeat({}, 30, 8), 0.75f},
      {"slow still after the drop: half size", repeat(repeat({}, 30, 8), 30, 8), 0.5f},
      {"never below half size", repeat({}, 200, 80), 0.5f},
      {"a single spike in a window is averaged away", repeat(repeat({}, 8, 7), 60, 1), 1.0f},
      {"within budget at 0.75 but too slow for full size: stays", repeat(repeat({}, 30, 8), 10, 80),
       0.75f},
      {"plenty of room at 0.75: climbs back", repeat(repeat({}, 30, 8), 5, 8), 1.0f},
      {"from half size one step at a time", repeat(repeat(repeat({}, 40, 16), 4, 8), 12, 8), 0.75f},
      {"unreadable times decide nothing", repeat({}, -1, 40), 1.0f},
  };
  for (const auto& run : runs) {
    RenderScale scale;
    for (double ms : run.frames) scale.addFrame(ms);
    EXPECT_EQ(scale.scale(), run.expected) << run.name;
  }
}

TEST(RenderScaleTest, ReportsChangesAndStartsOverAfterReset) {
  RenderScale scale;
  int changes = 0;
  for (int i = 0; i < 8; ++i) changes += scale.addFrame(25) ? 1 : 0;
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(scale.scale(), 0.75f);
  // The frames drawn before the change do not count towards the next decision.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(scale.addFrame(25));
  scale.reset();
  EXPECT_EQ(scale.scale(), 1.0f);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(scale.addFrame(25)) << "a new window starts";
}

// The ambient pace, fed the process's CPU time per interval (milliseconds).
struct PaceRun {
  const char* name;
  std::vector<double> intervals;
  int expectedMs;
};

TEST(AmbientPaceTest, KeepsAmbientFramesUnderTheirShareOfACore) {
  const PaceRun runs[] = {
      {"cheap frames (a GPU) draw at 20 fps", repeat({}, 3, 40), 50},
      {"exactly the share at 20 fps stays there", repeat({}, 5, 40), 50},
      {"8 ms frames slow to a tenth of the core", repeat({}, 8, 40), 80},
      {"costly frames: 10 fps while a frame costs at most 14 % of it", repeat({}, 14, 40), 100},
      {"costlier ones: the interval grows to keep 14 %", repeat({}, 21, 40), 150},
      {"very costly frames still keep about 14 %", repeat({}, 80, 40), 570},
      {"past 140 ms a frame, one a second", repeat({}, 300, 40), 1000},
      {"one busy interval (a program build) slows a few frames, no more",
       repeat(repeat(repeat({}, 3, 20), 600, 1), 3, 8), 50},
      {"back to 20 fps once frames are cheap again", repeat(repeat({}, 16, 40), 4, 40), 50},
      {"unreadable times decide nothing", repeat({}, -1, 40), 50},
  };
  for (const auto& run : runs) {
    AmbientPace pace;
    for (double ms : run.intervals) pace.addInterval(ms);
    EXPECT_EQ(pace.intervalMs(), run.expectedMs) << run.name;
  }
}

// Motion the user started: as often as 14 % of a core allows, from 60 fps down to the ambient pace.
TEST(AmbientPaceTest, DrawsChangesTheUserStartedAsOftenAsTheCeilingAllows) {
  const PaceRun runs[] = {
      {"before any frame, 60 fps", {}, 16},
      {"cheap frames (a GPU), 60 fps", repeat({}, 2, 40), 16},
      {"8 ms frames, about 17 fps", repeat({}, 8, 40), 58},
      {"11 ms frames (a small view on a software rasteriser), about 13 fps", repeat({}, 11, 40),
       79},
      {"never slower than ambient motion", repeat({}, 300, 40), 1000},
  };
  for (const auto& run : runs) {
    AmbientPace pace;
    for (double ms : run.intervals) pace.addInterval(ms);
    EXPECT_EQ(pace.changeIntervalMs(), run.expectedMs) << run.name;
    EXPECT_LE(pace.changeIntervalMs(), pace.intervalMs()) << run.name;
  }
}

TEST(AmbientPaceTest, ReportsChangesAndReseedsAfterReset) {
  AmbientPace pace;
  EXPECT_TRUE(pace.addInterval(8));
  EXPECT_EQ(pace.intervalMs(), 80);
  EXPECT_FALSE(pace.addInterval(8)) << "the same cost changes nothing";
  EXPECT_FALSE(pace.addInterval(8.2)) << "a few milliseconds of noise keep the timer's phase";
  pace.reset();
  EXPECT_TRUE(pace.addInterval(2)) << "after a reset the first interval decides alone";
  EXPECT_EQ(pace.intervalMs(), 50);
}

TEST(AmbientPaceTest, FramesThatCostARoundTripAreDrawnAtMostSixteenTimesASecond) {
  AmbientPace pace;
  pace.setShortestMs(AmbientPace::kShortestWithRoundTripMs);
  EXPECT_EQ(pace.intervalMs(), 62) << "before any frame";
  pace.addInterval(3);
  EXPECT_EQ(pace.intervalMs(), 62) << "however cheap the frames";
  for (int i = 0; i < 40; ++i) pace.addInterval(8);
  EXPECT_NEAR(pace.intervalMs(), 80, 3) << "costly frames slow it further";
  pace.setShortestMs(AmbientPace::kShortestMs);
  for (int i = 0; i < 40; ++i) pace.addInterval(3);
  EXPECT_EQ(pace.intervalMs(), 50);
}

// The pixels a view on a software rasteriser draws: the scale follows the view's area, and a
// view larger than the main window's default one never draws fewer pixels than that one does
// (there is nothing a loaded machine could lower: the pace draws fewer frames instead).
TEST(PixelBudgetTest, TheScaleFollowsTheViewsAreaAndNeverDrawsFewerPixelsThanTheDefaultView) {
  const struct {
    int width, height;
    float low, high;
  } sizes[] = {
      {200, 150, 1.0f, 1.0f},     // a small view draws at full size
      {360, 440, 0.7f, 0.72f},    // the main window: its RenderScale still decides under this
      {1920, 1080, 0.19f, 0.2f},  // maximised
      {2560, 1440, 0.14f, 0.15f}, {3840, 2160, 0.09f, 0.1f},
      {7680, 4320, 0.1f, 0.1f},  // no lower than the smallest scale
      {0, 0, 1.0f, 1.0f},        // not laid out yet
  };
  const double defaultView = 360.0 * 440.0 * std::pow(PixelBudget::scaleFor(360, 440), 2.0);
  for (const auto& size : sizes) {
    const float scale = PixelBudget::scaleFor(size.width, size.height);
    EXPECT_GE(scale, size.low) << size.width << " x " << size.height;
    EXPECT_LE(scale, size.high) << size.width << " x " << size.height;
    const double drawn = std::lround(size.width * scale) * std::lround(size.height * scale);
    if (size.width * size.height > 360 * 440) {
      EXPECT_GE(drawn, defaultView * 0.99) << size.width << " x " << size.height;
    }
  }
}

}  // namespace
}  // namespace wk::render
