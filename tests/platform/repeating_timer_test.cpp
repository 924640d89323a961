/*
 * Checks when a repeating timer ticks and what stops it, on clocks moved by hand. A timer runs on
 * the shared scheduler unless handed another. It ticks only while it is owned and not invalidated.
 */
#include "platform/core/repeating_timer.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

class RepeatingTimerTest : public ::testing::Test {
 protected:
  ManualScheduler clock;
  // Makes the clock the shared scheduler; declared after it, so released first.
  ScopedScheduler guard{clock};
};

TEST_F(RepeatingTimerTest, TicksEveryIntervalUntilInvalidatedOrDropped) {
  int ticks = 0;
  auto timer = RepeatingTimer::scheduled(1.0, [&] { ++ticks; });
  clock.advanceSeconds(0.999);
  EXPECT_EQ(ticks, 0);
  clock.advanceSeconds(0.001);
  EXPECT_EQ(ticks, 1);
  clock.advanceSeconds(3);
  EXPECT_EQ(ticks, 4);
  timer->invalidate();
  clock.advanceSeconds(3);
  EXPECT_EQ(ticks, 4);

  auto dropped = RepeatingTimer::scheduled(1.0, [&] { ++ticks; });
  dropped.reset();
  clock.advanceSeconds(3);
  EXPECT_EQ(ticks, 4);
}

TEST_F(RepeatingTimerTest, ATimerHandedASchedulerTicksOnItsClockAlone) {
  ManualScheduler own;
  own.advanceSeconds(10);  // a clock of its own, ahead of the shared one
  int ticks = 0;
  // Created at 10, it is due at 11 and 12; 12.5 gives two ticks.
  auto timer = RepeatingTimer::scheduled(
      1.0, [&] { ++ticks; }, own);
  clock.advanceSeconds(5);
  EXPECT_EQ(ticks, 0);
  own.advanceSeconds(2.5);
  EXPECT_EQ(ticks, 2);
}

TEST_F(RepeatingTimerTest, AHandlerThatDropsItsTimerStopsIt) {
  int ticks = 0;
  // Declared first so that the handler can capture it by reference and drop it mid-tick.
  std::shared_ptr<RepeatingTimer> timer;
  timer = RepeatingTimer::scheduled(1.0, [&] {
    ++ticks;
    timer.reset();
  });
  clock.advanceSeconds(5);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace wk
