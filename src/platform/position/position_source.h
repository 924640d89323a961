// The device's position for the location screen: a source that reports fixes (latitude,
// longitude in degrees) and errors, made by a replaceable factory. The desktop factory asks Qt
// Positioning for its default source at best accuracy; when the system has none, the factory
// gives nullptr (also when the desktop location service does not run), which the screen reads
// as location services being off. Tests install a
// factory whose source they drive by hand.
#pragma once

#include <functional>
#include <memory>

namespace wk {

struct PositionFix {
  double latitude = 0;
  double longitude = 0;
};

class PositionSource {
 public:
  virtual ~PositionSource() = default;
  std::function<void(const PositionFix&)> onFix;
  std::function<void()> onError;
  virtual void startUpdates() = 0;
  virtual void stopUpdates() = 0;
};

using PositionSourceFactory = std::function<std::unique_ptr<PositionSource>()>;

// A new source, or nullptr when the device has no position source.
std::unique_ptr<PositionSource> makePositionSource();
// Replaces the factory; an empty one restores the desktop factory.
void setPositionSourceFactory(PositionSourceFactory factory);
// The desktop factory (position_source_qt.cpp): Qt Positioning's default source, or nullptr.
std::unique_ptr<PositionSource> makeDesktopPositionSource();

// A source driven by hand (tests, and a desktop without location services).
class ScriptedPositionSource : public PositionSource {
 public:
  void startUpdates() override { updating = true; }
  void stopUpdates() override { updating = false; }
  void deliver(const PositionFix& fix) {
    if (updating && onFix) onFix(fix);
  }
  void fail() {
    if (updating && onError) onError();
  }
  bool updating = false;
};

}  // namespace wk
