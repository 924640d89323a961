/*
 * Holds the process-wide scheduler pointer, the heap of pending steps and the virtual-clock
 * scheduler that drains it. A delay becomes an absolute deadline when a step is enqueued, and
 * advance() pops steps in deadline order, moving the clock to each before running it. The heap
 * locks inside each call and never runs a step itself, so steps can schedule or cancel others.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace wk {

Queue Queue::serial(std::string label) {
  // Ids 0 and 1 belong to the main and global queues. Equality compares ids alone, so two serial
  // queues with the same label stay distinct.
  static std::atomic<std::uint64_t> next{2};
  return Queue(Kind::Serial, next++, std::move(label));
}

Nanos secondsToNanos(double seconds) {
  if (std::isnan(seconds)) return Nanos(0);
  double ns = seconds * 1e9;
  // Infinity lands here too. Half the range, about 146 years, leaves room to add a clock reading
  // without overflow.
  if (ns >= 9.2e18) return Nanos(INT64_MAX / 2);
  if (ns <= -9.2e18) return Nanos(INT64_MIN / 2);
  return Nanos(static_cast<std::int64_t>(ns));  // truncates toward zero
}

namespace {
// The standard heap functions put the largest element in front, so the order is reversed to bring
// the earliest deadline there, and the lowest seq among equal ones.
bool later(const TimerHeap::Entry& a, const TimerHeap::Entry& b) {
  if (a.deadline != b.deadline) return a.deadline > b.deadline;
  return a.seq > b.seq;
}

std::atomic<Scheduler*> g_shared{nullptr};
std::atomic<GlobalReachObserver> g_reachObserver{nullptr};
}  // namespace

void setGlobalReachObserver(GlobalReachObserver observer) {
  g_reachObserver.store(observer);
}

void noteGlobalReach(const char* which) {
  if (GlobalReachObserver observer = g_reachObserver.load()) observer(which);
}

void TimerHeap::push(Nanos deadline, const Queue& q, std::function<void()> fn, const void* target,
                     std::string name) {
  std::lock_guard lock(mu_);
  heap_.push_back(Entry{deadline, seq_++, q, std::move(fn), target, std::move(name)});
  std::push_heap(heap_.begin(), heap_.end(), later);
}

bool TimerHeap::popDue(Nanos now, Entry& out) {
  std::lock_guard lock(mu_);
  if (heap_.empty() || heap_.front().deadline > now) return false;
  std::pop_heap(heap_.begin(), heap_.end(), later);
  out = std::move(heap_.back());
  heap_.pop_back();
  return true;
}

bool TimerHeap::nextDeadline(Nanos& out) const {
  std::lock_guard lock(mu_);
  if (heap_.empty()) return false;
  out = heap_.front().deadline;
  return true;
}

void TimerHeap::cancel(const void* target, std::string_view name) {
  std::lock_guard lock(mu_);
  auto end = std::remove_if(heap_.begin(), heap_.end(), [&](const Entry& e) {
    // A null target marks a step from schedule(), which no cancel can withdraw.
    return e.target == target && target != nullptr && (name.empty() || e.name == name);
  });
  if (end == heap_.end()) return;
  heap_.erase(end, heap_.end());
  // Removing entries from the middle breaks the heap order, so it is rebuilt before the next push
  // or pop.
  std::make_heap(heap_.begin(), heap_.end(), later);
}

bool TimerHeap::empty() const {
  std::lock_guard lock(mu_);
  return heap_.empty();
}

Scheduler& Scheduler::shared() {
  noteGlobalReach("scheduler");
  if (Scheduler* s = g_shared.load()) return *s;
  // Created at the first call that finds none installed and kept from then on, so its clock and
  // pending steps outlast a scheduler installed for a while.
  static ManualScheduler fallback;
  return fallback;
}

void Scheduler::setShared(Scheduler* s) {
  g_shared.store(s);
}

void ManualScheduler::enqueue(const Queue& q, Nanos after, std::function<void()> fn,
                              const void* target, std::string name) {
  heap_.push(now_.load() + std::max(after, Nanos(0)), q, std::move(fn), target, std::move(name));
}

void ManualScheduler::cancelPerforms(const void* target, std::string_view name) {
  heap_.cancel(target, name);
}

void ManualScheduler::advance(Nanos d) {
  const Nanos end = now_.load() + std::max(d, Nanos(0));
  TimerHeap::Entry e;
  while (true) {
    Nanos next;
    if (!heap_.nextDeadline(next) || next > end) break;
    if (!heap_.popDue(end, e)) break;
    // From 0, advance(10 ns) with a step at 4 that schedules another 5 later sets the clock to 4,
    // runs both (the second at 9) and ends at 10.
    now_ = std::max(now_.load(), e.deadline);
    e.fn();
  }
  now_ = end;
}

// Reads the pointer directly, as shared() would report a reach and turn null into the fallback.
// Nested guards must end in reverse order to restore correctly.
ScopedScheduler::ScopedScheduler(Scheduler& s) : previous_(g_shared.load()) {
  Scheduler::setShared(&s);
}

ScopedScheduler::~ScopedScheduler() {
  Scheduler::setShared(previous_);
}

}  // namespace wk
