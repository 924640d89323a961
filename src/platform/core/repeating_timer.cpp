/*
 * Builds a repeating tick from one-shot scheduler steps, each of which moves the deadline,
 * schedules its successor and then calls the handler.
 */
#include "platform/core/repeating_timer.h"

#include <algorithm>

namespace wk {

std::shared_ptr<RepeatingTimer> RepeatingTimer::scheduled(double intervalSeconds,
                                                          std::function<void()> handler) {
  return scheduled(intervalSeconds, std::move(handler), Scheduler::shared());
}

std::shared_ptr<RepeatingTimer> RepeatingTimer::scheduled(double intervalSeconds,
                                                          std::function<void()> handler,
                                                          Scheduler& scheduler) {
  const Nanos interval = std::max(secondsToNanos(intervalSeconds), Nanos(1'000'000));
  std::shared_ptr<RepeatingTimer> timer(
      new RepeatingTimer(interval, std::move(handler), scheduler));
  // Set up after construction because arm() needs weak_from_this(), which is empty until a
  // shared_ptr owns the timer.
  timer->next_ = scheduler.now() + interval;
  timer->arm();
  return timer;
}

RepeatingTimer::~RepeatingTimer() = default;

void RepeatingTimer::arm() {
  std::weak_ptr<RepeatingTimer> weak = weak_from_this();
  scheduler_.schedule(Queue::main(), next_ - scheduler_.now(), [weak] {
    auto self = weak.lock();
    if (!self || !self->valid_) return;
    const Nanos now = self->scheduler_.now();
    // Skip the grid points that passed while this tick waited.
    do {
      // With a 1 s interval, a tick due at 3 s that runs at 5.2 s moves next_ to 4, 5 and then 6
      // s, and the handler runs once.
      self->next_ += self->interval_;
    } while (self->next_ <= now);
    // Armed before the handler runs; if the handler invalidates the timer, the step already queued
    // sees valid_ false and ends the chain.
    self->arm();
    self->handler_();
  });
}

}  // namespace wk
