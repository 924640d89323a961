// Reach: network reachability as the application sees it. A change posts
// "ReachabilityStatusChangedNotification" with "Status" (the status's description) and
// "StatusVal" (1 unless the status is offline, else 0) in its user info.
#pragma once

#include <string>

#include "platform/ui/reachability.h"

namespace wk {

enum class ReachabilityType { wwan, wiFi };

struct ReachabilityStatus {
  enum class Kind { online, offline, noInternet, unknown } kind = Kind::unknown;
  ReachabilityType type = ReachabilityType::wiFi;  // meaningful only when online

  static ReachabilityStatus online(ReachabilityType t) { return {Kind::online, t}; }
  static ReachabilityStatus offline() { return {Kind::offline}; }
  static ReachabilityStatus noInternet() { return {Kind::noInternet}; }
  static ReachabilityStatus unknown() { return {Kind::unknown}; }

  // "Online (WiFi)", "Online (WWAN)", "Offline", "No Internet", "Unknown"
  std::string description() const;
  friend bool operator==(const ReachabilityStatus& a, const ReachabilityStatus& b) {
    return a.kind == b.kind && (a.kind != Kind::online || a.type == b.type);
  }
};

class Reach {
 public:
  static constexpr const char* kNotification = "ReachabilityStatusChangedNotification";

  static ReachabilityStatus currentReachabilityStatus();
  static void startReachabilityMonitoring();
  // The monitor's report of a change.
  static void reachabilityChanged(NetworkReachability state);
  static ReachabilityStatus statusFor(NetworkReachability state);
};

}  // namespace wk
