/*
 * Reads typed values and images from a settings store, writes images and keeps the launch
 * counters. The getters fetch a generic value and return nothing when it holds an unsuitable type.
 * setImage and the erasing function synchronise before they return, while setAppLaunch leaves that
 * to its caller and writes to two stores, the one passed in and the shared one.
 */
#include "foundation/defaults/defaults_members.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <limits>

#include "foundation/text/string_members.h"
#include "platform/core/bundle.h"
#include "shared/globals.h"

namespace wk {

std::optional<float> float_(const DefaultsStore& store, std::string_view key) {
  Value v = store.objectForKey(key);
  double d;
  if (auto b = v.asBool()) {
    d = *b ? 1 : 0;
  } else if (auto i = v.asInteger()) {
    d = static_cast<double>(*i);
  } else if (auto u = v.asUnsigned()) {
    d = static_cast<double>(*u);
  } else if (auto x = v.asDouble()) {
    d = *x;
  } else {
    return std::nullopt;
  }
  // A finite number past the float range, such as 1e39, is refused because the cast would be
  // undefined; infinities and NaN pass through.
  if (std::isfinite(d) && std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<DateValue> date(const DefaultsStore& store, std::string_view key) {
  Value v = store.objectForKey(key);
  if (auto d = v.asDate()) return *d;
  return std::nullopt;
}

std::optional<QImage> imageForKey(const DefaultsStore& store, std::string_view key) {
  Value v = store.objectForKey(key);
  // The pointer refers to data held by v, so v must stay alive until the image is loaded.
  const Bytes* data = v.asBytes();
  if (!data) return std::nullopt;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(data->data.data()),
                          static_cast<int>(data->data.size()), "PNG"))
    return std::nullopt;
  return image;
}

void setImage(DefaultsStore& store, const std::optional<QImage>& image, std::string_view key) {
  if (!image || image->isNull()) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The image is encoded in memory first, so a failed save leaves the stored one untouched.
  if (!image->save(&buffer, "PNG")) return;
  store.setObject(key, Value(Bytes{{png.begin(), png.end()}}));
  store.synchronize();
}

void setAppLaunch(DefaultsStore& store) {
  store.setInteger("UD_AppCloses", 0);
  store.setInteger("UD_AppCrashed", 0);
  store.setInteger("UD_AppCrashedPast", 0);
  DefaultsStore& shared = userDefaults();
  // Opens are counted in the shared store whichever store is passed, and the count stays at the
  // largest integer, where adding one would overflow.
  std::int64_t opens = shared.integerForKey("UD_AppOpens");
  shared.setInteger("UD_AppOpens",
                    opens < std::numeric_limits<std::int64_t>::max() ? opens + 1 : opens);
  store.setBool("UD_Relaunch", true);
  auto version = appVersion();
  store.setObject("UD_AppVersion", version ? Value(*version) : Value());
}

void cleanAllUD_ReleaseMode(DefaultsStore& store) {
  store.removePersistentDomainForName(Bundle::main().identifier());
  store.synchronize();
}

}  // namespace wk
