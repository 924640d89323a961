// Per-thread caches of the ICU objects that are costly to build (zones, calendars, formatters,
// pattern generators). Every input is part of the key, so a changed time context (another
// locale, zone or calendar kind) finds other entries rather than stale ones. Callers reset an
// object's state before each use; the objects never leave their thread.
#pragma once

#include <unicode/timezone.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wk::icu_objects {

// A cache key from its parts; the separator occurs in no locale, zone or pattern we build.
inline std::string key(std::initializer_list<std::string_view> parts) {
  std::string k;
  for (std::string_view p : parts) {
    k.append(p);
    k.push_back('\x1f');
  }
  return k;
}

// A bounded map: past the limit it starts afresh, so texts built from outside input (patterns,
// zone names) cannot grow it without end.
template <class V>
class Cache {
 public:
  template <class Make>
  V& get(const std::string& k, Make&& make) {
    if (auto it = entries_.find(k); it != entries_.end()) return it->second;
    if (entries_.size() >= kLimit) entries_.clear();
    return entries_.emplace(k, make()).first->second;
  }

 private:
  static constexpr std::size_t kLimit = 64;
  std::unordered_map<std::string, V> entries_;
};

// The zone of an identifier as ICU reads it (ICU's unknown zone for one it does not know).
// Clone it to hand it to an object that adopts its zone.
const icu::TimeZone& zone(const std::string& identifier);

}  // namespace wk::icu_objects
