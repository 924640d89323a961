// RepeatingTimer: calls its handler every interval on the main queue of its scheduler (the
// caller's, else the process-wide one) until invalidated. Ticks keep to the first deadline's grid
// (start + k x interval), so a late tick does not push the later ones back; a tick that comes due
// while an earlier one is still queued is not doubled. Dropping the last owner invalidates it.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/scheduler.h"

namespace wk {

class RepeatingTimer : public std::enable_shared_from_this<RepeatingTimer> {
 public:
  // A timer whose first tick comes one interval from now. Intervals below one millisecond
  // count as one millisecond.
  static std::shared_ptr<RepeatingTimer> scheduled(double intervalSeconds,
                                                   std::function<void()> handler);
  static std::shared_ptr<RepeatingTimer> scheduled(double intervalSeconds,
                                                   std::function<void()> handler,
                                                   Scheduler& scheduler);
  ~RepeatingTimer();
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;

  double interval() const { return interval_.count() / 1e9; }
  bool isValid() const { return valid_; }
  void invalidate() { valid_ = false; }

 private:
  RepeatingTimer(Nanos interval, std::function<void()> handler, Scheduler& scheduler)
      : interval_(interval), handler_(std::move(handler)), scheduler_(scheduler) {}
  void arm();

  Nanos interval_;
  Nanos next_{0};
  std::function<void()> handler_;
  Scheduler& scheduler_;
  bool valid_ = true;
};

}  // namespace wk
