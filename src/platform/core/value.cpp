/*
 * Reads, converts and compares variant values, and turns numbers into text and back. The
 * conversions switch on the stored kind and return the caller's fallback where that kind has no
 * reading, with text going through parseNumber. Arrays and dictionaries sit behind shared
 * pointers: const access hands out the shared storage, while the mutable accessors first make it
 * this value's own.
 */
#include "platform/core/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wk {

namespace {
const Value kAbsent;
}

const Array* Value::asArray() const {
  auto p = std::get_if<ArrayPtr>(&v_);
  return p ? p->get() : nullptr;
}

const Dictionary* Value::asDictionary() const {
  auto p = std::get_if<DictPtr>(&v_);
  return p ? p->get() : nullptr;
}

// Copy on write: storage with another owner is cloned first, so the others don't see the change. A
// value of any other kind is replaced by an empty array, losing what it held.
Array& Value::mutableArray() {
  auto p = std::get_if<ArrayPtr>(&v_);
  if (!p) {
    v_ = std::make_shared<Array>();
    p = std::get_if<ArrayPtr>(&v_);
  } else if (p->use_count() > 1) {
    *p = std::make_shared<Array>(**p);
  }
  return **p;
}

Dictionary& Value::mutableDictionary() {
  auto p = std::get_if<DictPtr>(&v_);
  if (!p) {
    v_ = std::make_shared<Dictionary>();
    p = std::get_if<DictPtr>(&v_);
  } else if (p->use_count() > 1) {
    *p = std::make_shared<Dictionary>(**p);
  }
  return **p;
}

std::int64_t Value::toInteger(std::int64_t fallback) const {
  switch (kind()) {
    case Kind::Bool:
      return *asBool() ? 1 : 0;
    case Kind::Integer:
      return *asInteger();
    case Kind::Unsigned: {
      // Beyond the range the nearest end, never a wrapped negative.
      const std::uint64_t u = *asUnsigned();
      return u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
    }
    case Kind::Double: {
      double d = *asDouble();
      if (!std::isfinite(d)) return fallback;
      // 2^63 is one more than INT64_MAX, and casting it would be undefined. -2^63 is exactly
      // INT64_MIN, so the lower test excludes it.
      if (d >= 0x1p63) return INT64_MAX;
      if (d < -0x1p63) return INT64_MIN;
      return static_cast<std::int64_t>(d);
    }
    case Kind::String: {
      double d;
      // Text passes through double, so "12.9" gives 12, and whole numbers beyond 2^53 may be
      // rounded.
      if (parseNumber(*asString(), d)) return Value(d).toInteger(fallback);
      return fallback;
    }
    default:
      return fallback;
  }
}

double Value::toDouble(double fallback) const {
  switch (kind()) {
    case Kind::Bool:
      return *asBool() ? 1.0 : 0.0;
    case Kind::Integer:
      return static_cast<double>(*asInteger());
    case Kind::Unsigned:
      return static_cast<double>(*asUnsigned());
    case Kind::Double:
      return *asDouble();
    case Kind::String: {
      double d;
      return parseNumber(*asString(), d) ? d : fallback;
    }
    default:
      return fallback;
  }
}

bool Value::toBool(bool fallback) const {
  switch (kind()) {
    case Kind::Bool:
      return *asBool();
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Double:
      return toDouble() != 0;
    case Kind::String: {
      // Text settings read as bools the way the platform store does: "YES"/"true" or a
      // non-zero number.
      const std::string& s = *asString();
      if (s == "YES" || s == "yes" || s == "true" || s == "TRUE" || s == "Y" || s == "y")
        return true;
      double d;
      // Text that is no number reads as false, not as the fallback.
      return parseNumber(s, d) ? d != 0 : false;
    }
    default:
      return fallback;
  }
}

const Value& Value::operator[](std::string_view key) const {
  if (auto d = asDictionary()) {
    auto it = d->find(key);
    if (it != d->end()) return it->second;
  }
  // A lasting empty value, so lookups can be chained through missing keys or values that are not
  // dictionaries.
  return kAbsent;
}

bool operator==(const Value& a, const Value& b) {
  // Kinds must match first, so an Integer 1 differs from a Double 1.0.
  if (a.kind() != b.kind()) return false;
  // Compared by content; the variant's own equality would compare the shared pointers.
  if (auto x = a.asArray()) return *x == *b.asArray();
  if (auto x = a.asDictionary()) return *x == *b.asDictionary();
  return a.v_ == b.v_;
}

std::string numberText(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  // Whole values below 1e15 print as integers, so 3.0 gives "3". Others take the shortest text
  // that reads back to the same double, which fits easily in 64 characters.
  if (d == std::trunc(d) && std::fabs(d) < 1e15) {
    return numberText(static_cast<std::int64_t>(d));
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

std::string numberText(std::int64_t i) {
  return std::to_string(i);
}
std::string numberText(std::uint64_t u) {
  return std::to_string(u);
}

// On false, out may still have been overwritten, as "12px" stores 12 before the end check fails.
// Use it only on true.
bool parseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* b = text.data();
  const char* e = b + text.size();
  // from_chars accepts a leading minus but no plus.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

}  // namespace wk
