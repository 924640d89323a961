/*
 * Keeps the installed factory in a function-local static, created on first use, and falls back to
 * the desktop one.
 */
#include "platform/position/position_source.h"

namespace wk {

namespace {

PositionSourceFactory& factory() {
  static PositionSourceFactory f;
  return f;
}

}  // namespace

std::unique_ptr<PositionSource> makePositionSource() {
  if (factory()) return factory()();
  return makeDesktopPositionSource();
}

void setPositionSourceFactory(PositionSourceFactory f) {
  factory() = std::move(f);
}

}  // namespace wk
