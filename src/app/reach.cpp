/*
 * Translates the monitor's states into the application's statuses and broadcasts changes.
 * Monitoring hands the shared monitor a static callback, so no Reach object has to stay alive. The
 * callback and the direct query both go through statusFor, so they agree on what a state means.
 */
#include "app/reach.h"

#include "platform/core/notification_center.h"

namespace wk {

std::string ReachabilityStatus::description() const {
  switch (kind) {
    case Kind::online:
      return type == ReachabilityType::wwan ? "Online (WWAN)" : "Online (WiFi)";
    case Kind::offline:
      return "Offline";
    case Kind::noInternet:
      return "No Internet";
    case Kind::unknown:
      return "Unknown";
  }
  return "Unknown";
}

ReachabilityStatus Reach::statusFor(NetworkReachability state) {
  switch (state) {
    // The monitor's state carries no connection type, so reachable is reported as WiFi, never
    // WWAN.
    case NetworkReachability::Reachable:
      return ReachabilityStatus::online(ReachabilityType::wiFi);
    case NetworkReachability::NotReachable:
      return ReachabilityStatus::offline();
    case NetworkReachability::Unknown:
      break;
  }
  return ReachabilityStatus::unknown();
}

ReachabilityStatus Reach::currentReachabilityStatus() {
  return statusFor(ReachabilityMonitor::shared().current());
}

void Reach::startReachabilityMonitoring() {
  ReachabilityMonitor::shared().start(&Reach::reachabilityChanged);
}

void Reach::reachabilityChanged(NetworkReachability state) {
  const ReachabilityStatus status = statusFor(state);
  // Unknown counts as not offline: NotReachable posts "Offline" with 0, Unknown posts "Unknown"
  // with 1.
  const bool offline = status.kind == ReachabilityStatus::Kind::offline;
  NotificationCenter::defaultCenter().post(
      kNotification, nullptr,
      Value(Dictionary{{"Status", Value(status.description())},
                       {"StatusVal", Value(offline ? 0 : 1)}}));
}

}  // namespace wk
