/*
 * Passes network states on to one replaceable callback and drops repeats; the desktop service is
 * started at most once.
 */
#include "platform/ui/reachability.h"

namespace wk {

ReachabilityMonitor& ReachabilityMonitor::shared() {
  static ReachabilityMonitor monitor;
  return monitor;
}

void ReachabilityMonitor::start(std::function<void(NetworkReachability)> onChange) {
  onChange_ = std::move(onChange);
  if (started_) return;
  started_ = true;
  if (backendEnabled_) reachability_backend::start();
}

void ReachabilityMonitor::report(NetworkReachability state) {
  if (state == current_) return;
  // Stored first, so onChange_ already reads the new state from current().
  current_ = state;
  if (started_ && onChange_) onChange_(state);
}

}  // namespace wk
