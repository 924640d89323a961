// The Qt backend of the reachability monitor: QNetworkInformation (NetworkManager, else glib).
#include <QNetworkInformation>

#include "platform/core/log.h"
#include "platform/ui/reachability.h"

namespace wk::reachability_backend {

namespace {

NetworkReachability fromQt(QNetworkInformation::Reachability r) {
  switch (r) {
    case QNetworkInformation::Reachability::Online:
      return NetworkReachability::Reachable;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
      return NetworkReachability::NotReachable;
    case QNetworkInformation::Reachability::Unknown:
      break;
  }
  return NetworkReachability::Unknown;
}

}  // namespace

bool start(NetworkReachability& initial) {
  if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance()) {
    warnOnce(wkDesktopLog,
             QStringLiteral("No network information service: reachability is not watched."));
    return false;
  }
  QNetworkInformation* info = QNetworkInformation::instance();
  initial = fromQt(info->reachability());
  QObject::connect(
      info, &QNetworkInformation::reachabilityChanged, info,
      [](QNetworkInformation::Reachability r) { ReachabilityMonitor::shared().report(fromQt(r)); });
  return true;
}

}  // namespace wk::reachability_backend
