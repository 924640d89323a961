/*
 * Turns Qt's positioning signals into the onFix and onError callbacks of a PositionSource, which
 * makePositionSource takes from a replacement factory when one is set and otherwise builds around
 * the platform's default source.
 */
#include "screens/position_source.h"

#include <QGeoPositionInfoSource>

namespace wk {

namespace {

class QtPositionSource : public PositionSource {
 public:
  explicit QtPositionSource(QGeoPositionInfoSource* source) : source_(source) {
    source_->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    // The lambda holds a bare this: the connection ends with the emitting source, which source_
    // owns and destroys along with this object.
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

PositionSourceFactory& factory() {
  static PositionSourceFactory f;
  return f;
}

}  // namespace

std::unique_ptr<PositionSource> makePositionSource() {
  if (factory()) return factory()();
  QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(nullptr);
  // Qt gives null where the platform has no position source, so callers must test the result.
  if (!source) return nullptr;
  return std::make_unique<QtPositionSource>(source);
}

// An empty f brings the Qt source back, since factory() then tests false.
void setPositionSourceFactory(PositionSourceFactory f) {
  factory() = std::move(f);
}

}  // namespace wk
