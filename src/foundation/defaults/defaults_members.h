// Members on any settings store: a subscript, typed getters that give nothing rather than a
// coerced 0, JSON-coded values, images, the launch counters and the erasing of the
// application's settings. Values that cannot be read, decoded or encoded become absent
// results or removed keys; nothing here reports an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QImage>

#include "platform/core/defaults.h"
#include "platform/json/coding.h"

namespace wk {

// `subscript(store, key)` reads like the store's object and writes through it: assigning an
// absent Value removes the key, and modify() reads, changes and writes back by the same rules.
class DefaultsSubscript {
 public:
  DefaultsSubscript(DefaultsStore& store, std::string_view key) : store_(store), key_(key) {}
  operator Value() const { return store_.objectForKey(key_); }
  Value get() const { return store_.objectForKey(key_); }
  DefaultsSubscript& operator=(Value value) {
    store_.setObject(key_, std::move(value));
    return *this;
  }
  // One key assigned from another copies the value, not the subscript.
  DefaultsSubscript& operator=(const DefaultsSubscript& other) { return *this = other.get(); }
  template <class F>
  void modify(F&& change) {
    Value v = get();
    std::forward<F>(change)(v);
    store_.setObject(key_, std::move(v));
  }

 private:
  DefaultsStore& store_;
  std::string key_;
};

inline DefaultsSubscript subscript(DefaultsStore& store, std::string_view key) {
  return DefaultsSubscript(store, key);
}

// A stored number (a bool counts as 0 or 1) as a 32-bit float; nothing for a missing key, a
// text, or a number beyond the float range.
std::optional<float> float_(const DefaultsStore& store, std::string_view key);
// The stored value when it is a date.
std::optional<DateValue> date(const DefaultsStore& store, std::string_view key);

// A value stored by set() as JSON data; nothing when the key holds no data or the data does
// not decode as T.
template <class T>
std::optional<T> object(const DefaultsStore& store, std::string_view key,
                        const json::JSONDecoder& decoder = {}) {
  Value v = store.objectForKey(key);
  const Bytes* data = v.asBytes();
  if (!data) return std::nullopt;
  return decoder.decode<T>(*data);
}

// Stores the value as JSON data without synchronising; a value that cannot be encoded
// removes what the key held before.
template <class T>
void set(DefaultsStore& store, const T& object, std::string_view key,
         const json::JSONEncoder& encoder = {}) {
  auto data = encoder.encode(object);
  store.setObject(key, data ? Value(std::move(*data)) : Value());
}

// Images are stored as PNG data. Reading gives nothing when the data is no image.
std::optional<QImage> imageForKey(const DefaultsStore& store, std::string_view key);
// Stores the image and synchronises; an absent (or null) image leaves the key as it was.
void setImage(DefaultsStore& store, const std::optional<QImage>& image, std::string_view key);

// The launch counters: "UD_AppCloses", "UD_AppCrashed" and "UD_AppCrashedPast" = 0,
// "UD_AppOpens" + 1 in the shared store userDefaults(), "UD_Relaunch" = true and
// "UD_AppVersion" = the version text (removed when there is none). Not synchronised.
void setAppLaunch(DefaultsStore& store);

// Erases every setting of the domain named by the main bundle's identifier, then synchronises.
void cleanAllUD_ReleaseMode(DefaultsStore& store);

// Kept for callers that still name them; they do nothing.
inline void layoutVisualize(DefaultsStore&) {}
inline void layoutVisualizeOff(DefaultsStore&) {}
inline void cleanAllUD(DefaultsStore&) {}
inline void cleanAppSupport(DefaultsStore&) {}

}  // namespace wk
