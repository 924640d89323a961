/*
 * Checks reading by position, finding positions by predicate, cutting into chunks, averaging and
 * visiting elements in parallel. Bad indexes and chunk sizes must give an absent result, not a
 * failure. The parallel checks share one routine, run once with a scheduler backed by a thread
 * pool and once with one that runs queued work only when told to. So the visit has to finish
 * correctly with or without help from other threads.
 */
#include "foundation/collections/collection_positions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <list>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/scheduler.h"
#include "platform/core/scheduler_qt.h"

namespace wk {
namespace {

using Ints = std::vector<int>;
using Chunks = std::vector<Ints>;

TEST(CollectionPositions, SafeReadTestsTheIndex) {
  const Ints v{10, 20};
  EXPECT_EQ(safe(v, 0), 10);
  EXPECT_EQ(safe(v, 1), 20);
  EXPECT_EQ(safe(v, -1), std::nullopt);
  EXPECT_EQ(safe(v, 2), std::nullopt);
  EXPECT_EQ(safe(Ints{}, 0), std::nullopt);
}

TEST(CollectionPositions, IndicesWhereIsAbsentRatherThanEmpty) {
  auto even = [](int x) { return x % 2 == 0; };
  EXPECT_EQ(indices(Ints{1, 2, 3, 4}, even), (std::vector<std::ptrdiff_t>{1, 3}));
  // No match gives an absent list, so a list that is present holds at least one position.
  EXPECT_EQ(indices(Ints{1, 3}, even), std::nullopt);
  // A linked list has no random access, so its positions have to be counted along the way.
  EXPECT_EQ(indices(std::list<int>{2}, even), (std::vector<std::ptrdiff_t>{0}));
}

TEST(CollectionPositions, ChunksOfAFixedSize) {
  const Ints v{1, 2, 3, 4, 5};
  // Sizes of zero or less give no chunks at all, and a size above the count gives one chunk with
  // everything. The largest possible size guards the arithmetic: adding the count to it, as
  // rounding up would, overflows.
  const struct {
    std::ptrdiff_t size;
    std::optional<Chunks> expected;
  } cases[] = {{2, Chunks{{1, 2}, {3, 4}, {5}}},
               {1, Chunks{{1}, {2}, {3}, {4}, {5}}},
               {5, Chunks{{1, 2, 3, 4, 5}}},
               {9, Chunks{{1, 2, 3, 4, 5}}},
               {0, std::nullopt},
               {-1, std::nullopt},
               {std::numeric_limits<std::ptrdiff_t>::max(), Chunks{{1, 2, 3, 4, 5}}}};
  for (const auto& c : cases) {
    EXPECT_EQ(group(v, c.size), c.expected) << c.size;
    Chunks handed;
    forEach(v, c.size, [&](const Ints& chunk) { handed.push_back(chunk); });
    // Where group returns an absent value, forEach makes no call, so `handed` is compared with an
    // empty list.
    EXPECT_EQ(handed, c.expected.value_or(Chunks{})) << c.size;
  }
  EXPECT_EQ(group(Ints{}, 2), std::nullopt);

  Chunks before;
  // Three elements in twos make {1, 2} and {3}. The first chunk is recorded, then the short one
  // throws, so the error surfaces after the earlier chunk was handed over.
  EXPECT_THROW(forEach(Ints{1, 2, 3}, 2,
                       [&](const Ints& chunk) {
                         if (chunk.size() == 1) throw std::runtime_error("stop");
                         before.push_back(chunk);
                       }),
               std::runtime_error);
  EXPECT_EQ(before, (Chunks{{1, 2}}));
}

TEST(CollectionPositions, Averages) {
  EXPECT_DOUBLE_EQ(average(Ints{1, 2}), 1.5);
  EXPECT_DOUBLE_EQ(average(Ints{}), 0);
  EXPECT_DOUBLE_EQ(average(std::vector<double>{1.0, 2.0, 4.0}), 7.0 / 3.0);
  EXPECT_EQ(average(std::vector<float>{}), 0.0f);
  static_assert(std::is_same_v<decltype(average(std::vector<float>{})), float>);
  // A sum past the 64-bit range does not wrap to a negative average.
  const std::int64_t big = std::numeric_limits<std::int64_t>::max();
  // Two maximum values added in 64 bits would wrap to -2 and average to -1; the true average is
  // the maximum itself.
  EXPECT_DOUBLE_EQ(average(std::vector<std::int64_t>{big, big}), static_cast<double>(big));
}

// Visits every element once, from several threads when a pool is there, and returns only after
// the last call; a throwing callback surfaces in the caller.
void checkParallelVisit() {
  std::vector<int> elements(1000);
  for (int i = 0; i < 1000; ++i) elements[i] = i;
  // Atomic counters, because callbacks may run on several threads at once. The total alone would
  // miss one element visited twice and another skipped, so each element has its own count.
  std::vector<std::atomic<int>> hits(1000);
  std::atomic<int> calls{0};
  forEachInParallel(elements, [&](int x) {
    hits[x]++;
    calls++;
  });
  EXPECT_EQ(calls.load(), 1000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(hits[i].load(), 1) << i;

  std::atomic<int> started{0};
  EXPECT_THROW(forEachInParallel(elements,
                                 [&](int x) {
                                   started++;
                                   if (x == 10) throw std::invalid_argument("ten");
                                 }),
               std::invalid_argument);
  // How many callbacks start before the error stops the visit depends on timing, so only the lower
  // bound is checked.
  EXPECT_GE(started.load(), 1);
  forEachInParallel(Ints{}, [](int) { FAIL() << "called on an empty collection"; });
}

TEST(CollectionPositions, ForEachInParallelOnTheThreadPool) {
  QtScheduler scheduler;
  // Declared after the scheduler and so destroyed before it: the scheduler outlives its
  // installation.
  ScopedScheduler installed(scheduler);
  checkParallelVisit();

  std::mutex mu;
  std::set<std::thread::id> threads;
  forEachInParallel(Ints(200, 0), [&](int) {
    // The sleep gives pool threads time to join in: 200 calls of 200 microseconds are at least 40
    // ms of work for one thread. It comes before the lock, so the calls can overlap.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::lock_guard lock(mu);
    threads.insert(std::this_thread::get_id());
  });
  // With one core, or 0 when the count is unknown, a second thread is not demanded.
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(threads.size(), 1u);
  }
}

TEST(CollectionPositions, ForEachInParallelWithAManualSchedulerDoesNotWaitForIt) {
  ManualScheduler scheduler;
  ScopedScheduler installed(scheduler);
  // Nothing runs the queued helpers during this call, so the calling thread has to visit all the
  // elements itself; waiting for a helper would hang here.
  checkParallelVisit();
  scheduler.runPending();  // queued helpers find nothing left to do
}

}  // namespace
}  // namespace wk
