// ReachabilityMonitor: whether the internet can be reached, as the desktop's network service
// reports it. Only changes are delivered, on the main thread; without a network service the
// monitor logs once and stays Unknown.
#pragma once

#include <functional>

namespace wk {

enum class NetworkReachability { Unknown, Reachable, NotReachable };

class ReachabilityMonitor {
 public:
  static ReachabilityMonitor& shared();

  NetworkReachability current() const { return current_; }
  // Watches from now on; every later change calls onChange. A second start replaces it.
  void start(std::function<void(NetworkReachability)> onChange);
  bool isStarted() const { return started_; }
  // A change seen by the backend (or a test): delivered when it differs from the last state.
  void report(NetworkReachability state);
  // When false, start() uses no desktop service (tests drive report()).
  void setBackendEnabled(bool enabled) { backendEnabled_ = enabled; }

 private:
  NetworkReachability current_ = NetworkReachability::Unknown;
  std::function<void(NetworkReachability)> onChange_;
  bool started_ = false, backendEnabled_ = true;
};

namespace reachability_backend {
// Starts the desktop's network service; false (after one log line) when there is none. The
// initial state goes to `initial`, later ones to the monitor's report().
bool start(NetworkReachability& initial);
}  // namespace reachability_backend

}  // namespace wk
