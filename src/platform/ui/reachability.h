// ReachabilityMonitor: whether the internet can be reached, as the desktop's network service
// reports it. Only changes are delivered, on the main thread; without a network service, or with
// one that does not answer, the monitor logs once and stays Unknown. Watching starts without
// waiting: the first state comes a moment after start(), and is not delivered as a change.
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
  // The backend's first state: where watching starts, not a change.
  void begin(NetworkReachability state) { current_ = state; }
  // When false, start() uses no desktop service (tests drive report()).
  void setBackendEnabled(bool enabled) { backendEnabled_ = enabled; }

 private:
  NetworkReachability current_ = NetworkReachability::Unknown;
  std::function<void(NetworkReachability)> onChange_;
  bool started_ = false, backendEnabled_ = true;
};

namespace reachability_backend {
// Starts watching the desktop's network service without waiting for it; once it runs, its first
// state goes to the monitor's begin(), later ones to report(). Without a service (or with one
// that does not answer) one log line, and nothing else.
void start();

enum class SystemBus { Answers, Absent, Silent };
// Whether the system bus ($DBUS_SYSTEM_BUS_ADDRESS, else the standard socket) answers the start
// of its handshake, told to then() on a later turn: Absent at once when nothing listens, Silent
// when no answer came within a second of this thread being free to hear it. Never waits.
void askSystemBus(std::function<void(SystemBus)> then);
}  // namespace reachability_backend

}  // namespace wk
