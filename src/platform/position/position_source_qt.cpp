#include "platform/position/position_source.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QGeoPositionInfoSource>
#include <QVariantMap>

#include "project_info.h"

namespace wk {

namespace {

class QtPositionSource : public PositionSource {
 public:
  explicit QtPositionSource(QGeoPositionInfoSource* source) : source_(source) {
    source_->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    QObject::connect(source_.get(), &QGeoPositionInfoSource::positionUpdated,
                     [this](const QGeoPositionInfo& info) {
                       if (!info.isValid() || !onFix) return;
                       onFix({info.coordinate().latitude(), info.coordinate().longitude()});
                     });
    QObject::connect(source_.get(), &QGeoPositionInfoSource::errorOccurred,
                     [this](QGeoPositionInfoSource::Error) {
                       if (onError) onError();
                     });
  }
  void startUpdates() override { source_->startUpdates(); }
  void stopUpdates() override { source_->stopUpdates(); }

 private:
  std::unique_ptr<QGeoPositionInfoSource> source_;
};

// The desktop's location service answers on the system bus; without it the geoclue source
// would wait for ever instead of failing.
bool locationServiceRuns() {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QString name = QStringLiteral("org.freedesktop.GeoClue2");
  if (bus.interface()->isServiceRegistered(name)) return true;
  const QDBusReply<QStringList> names = bus.interface()->activatableServiceNames();
  return names.isValid() && names.value().contains(name);
}

QVariantMap desktopPositionParameters() {
  // The location service authorises programs by their desktop entry; unless told, Qt's geoclue
  // source names the program by its application name, which no entry carries.
  return {{QStringLiteral("desktopId"), QStringLiteral(WK_APP_ID)}};
}

}  // namespace

std::unique_ptr<PositionSource> makeDesktopPositionSource() {
  QGeoPositionInfoSource* source =
      QGeoPositionInfoSource::createDefaultSource(desktopPositionParameters(), nullptr);
  if (!source) return nullptr;
  if (source->sourceName() == QStringLiteral("geoclue2") && !locationServiceRuns()) {
    delete source;
    return nullptr;
  }
  return std::make_unique<QtPositionSource>(source);
}

}  // namespace wk
