/*
 * Checks a scheduler whose time moves only when the test advances it, and one that runs in real
 * time on Qt. Work is handed over with a queue, a delay and a closure, and must not run inside
 * that call. Work handed over through perform also carries a target and a name, by which it can be
 * cancelled while it waits.
 */
#include "platform/core/scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/core/scheduler_qt.h"
#include "test_support.h"

namespace wk {
namespace {

using std::chrono::milliseconds;

TEST(ManualScheduler, RunsByDeadlineThenSchedulingOrder) {
  ManualScheduler s;
  std::string order;
  s.schedule(Queue::main(), milliseconds(20), [&] { order += "c"; });
  s.schedule(Queue::main(), milliseconds(10), [&] { order += "a"; });
  s.schedule(Queue::main(), milliseconds(10), [&] { order += "b"; });
  s.schedule(Queue::main(), milliseconds(0), [&] { order += "0"; });
  EXPECT_EQ(order, "");  // nothing inside the call
  s.advance(milliseconds(9));
  EXPECT_EQ(order, "0");
  // This reaches 10 ms exactly; a deadline equal to the present time counts as due. The two
  // closures that share it run in the order they were scheduled.
  s.advance(milliseconds(1));
  EXPECT_EQ(order, "0ab");
  s.advance(milliseconds(100));
  EXPECT_EQ(order, "0abc");
  // The clock ends at the sum of the steps, 9 + 1 + 100, and not at the last deadline.
  EXPECT_EQ(s.now(), milliseconds(110));
}

TEST(ManualScheduler, StepsScheduledWhileRunningKeepTheirDeadline) {
  ManualScheduler s;
  std::vector<Nanos> seen;
  s.schedule(Queue::main(), milliseconds(5), [&] {
    seen.push_back(s.now());
    // The delay counts from 5 ms, the time at which the outer closure runs, so this one is due at
    // 10 ms. The advance to 20 ms has to stop at each deadline and pick up work added on the way.
    s.schedule(Queue::main(), milliseconds(5), [&] { seen.push_back(s.now()); });
  });
  s.advance(milliseconds(20));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], milliseconds(5));
  EXPECT_EQ(seen[1], milliseconds(10));
}

TEST(ManualScheduler, CancelPerformsByTargetAndName) {
  ManualScheduler s;
  // Only the addresses of these two serve, as the targets to cancel by.
  int a = 0, b = 0;
  std::string ran;
  s.perform(&a, "x", milliseconds(1), [&] { ran += "ax"; });
  s.perform(&a, "y", milliseconds(1), [&] { ran += "ay"; });
  s.perform(&b, "x", milliseconds(1), [&] { ran += "bx"; });
  // Target and name must both match, so a's "y" and b's "x" still run.
  s.cancelPerforms(&a, "x");
  s.advance(milliseconds(1));
  EXPECT_EQ(ran, "aybx");
  s.perform(&a, "x", milliseconds(1), [&] { ran += "!"; });
  s.perform(&a, "y", milliseconds(1), [&] { ran += "!"; });
  // Without a name, everything still waiting for the target is dropped.
  s.cancelPerforms(&a);
  s.advance(milliseconds(5));
  EXPECT_EQ(ran, "aybx");
}

TEST(SecondsToNanos, TruncatesTowardZero) {
  EXPECT_EQ(secondsToNanos(0.0000000004), Nanos(0));
  EXPECT_EQ(secondsToNanos(1.5), Nanos(1500000000));
  // This is -1.9 ns: truncation gives -1, where rounding down would give -2.
  EXPECT_EQ(secondsToNanos(-0.0000000019), Nanos(-1));
  EXPECT_EQ(secondsToNanos(std::nan("")), Nanos(0));
  // Far beyond what 64 bits of nanoseconds can hold; the result must stay positive and not wrap
  // round.
  EXPECT_GT(secondsToNanos(1e300), Nanos(0));
}

TEST(QtScheduler, MainQueueRunsLaterInOrderAndOtherQueuesOffTheMainThread) {
  QtScheduler s;
  std::string order;
  s.schedule(Queue::main(), milliseconds(0), [&] { order += "a"; });
  s.schedule(Queue::main(), milliseconds(0), [&] { order += "b"; });
  EXPECT_EQ(order, "");
  std::atomic<bool> offMain{false};
  std::atomic<int> serialDone{0};
  Queue serial = Queue::serial("test");
  for (int i = 0; i < 3; ++i)
    s.schedule(serial, milliseconds(0), [&, i] {
      offMain = !s.isMainThread();
      // Tasks of a serial queue run one after another, so each sees the count left by those before
      // it: 0, 1, 2.
      EXPECT_EQ(serialDone.load(), i);
      serialDone++;
    });
  // Main-queue work needs a running event loop. The closure due at 20 ms ends it normally, and the
  // timer ends it if that closure does not run.
  QEventLoop loop;
  s.schedule(Queue::main(), milliseconds(20), [&] { loop.quit(); });
  QTimer::singleShot(testing::kWaitLimit, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(order, "ab");
  // The loop does not wait for the serial queue, so its progress is polled up to a limit. The
  // closures refer to locals of this test, which must still exist when they run.
  const auto end = std::chrono::steady_clock::now() + testing::kWaitLimit;
  while (serialDone < 3 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(milliseconds(10));
  EXPECT_EQ(serialDone.load(), 3);
  EXPECT_TRUE(offMain.load());
}

}  // namespace
}  // namespace wk
