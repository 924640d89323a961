// Typed JSON coding: a value of a codable type becomes JSON data and back. A type is codable
// when Coding<T> has `encode` (nullopt when the value cannot be written, such as a NaN) and
// `decode` (nullopt when the JSON has another shape). Numbers, bools, texts, vectors, maps with
// text keys and optionals are codable here; other types specialise Coding themselves.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"
#include "platform/json/json.h"

namespace wk::json {

template <class T>
struct Coding;

template <>
struct Coding<bool> {
  static std::optional<Value> encode(bool b) { return Value(b); }
  static std::optional<bool> decode(const Value& v) {
    if (auto b = v.asBool()) return *b;
    return std::nullopt;
  }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct Coding<T> {
  static std::optional<Value> encode(T x) {
    if constexpr (std::is_signed_v<T>)
      return Value(static_cast<long long>(x));
    else
      return Value(static_cast<unsigned long long>(x));
  }
  // Only whole numbers that fit: 1.5 or 300 for an 8-bit type is another shape.
  static std::optional<T> decode(const Value& v) {
    if (auto i = v.asInteger()) {
      if (std::in_range<T>(*i)) return static_cast<T>(*i);
    } else if (auto u = v.asUnsigned()) {
      if (std::in_range<T>(*u)) return static_cast<T>(*u);
    }
    return std::nullopt;
  }
};

template <std::floating_point T>
struct Coding<T> {
  // JSON has no NaN or infinity, so those values cannot be written.
  static std::optional<Value> encode(T x) {
    if (!std::isfinite(x)) return std::nullopt;
    return Value(static_cast<double>(x));
  }
  static std::optional<T> decode(const Value& v) {
    if (auto d = v.asDouble()) return static_cast<T>(*d);
    if (auto i = v.asInteger()) return static_cast<T>(*i);
    if (auto u = v.asUnsigned()) return static_cast<T>(*u);
    return std::nullopt;
  }
};

template <>
struct Coding<std::string> {
  static std::optional<Value> encode(const std::string& s) { return Value(s); }
  static std::optional<std::string> decode(const Value& v) {
    if (auto s = v.asString()) return *s;
    return std::nullopt;
  }
};

template <class T>
struct Coding<std::optional<T>> {
  static std::optional<Value> encode(const std::optional<T>& x) {
    if (!x) return Value(Null{});
    return Coding<T>::encode(*x);
  }
  static std::optional<std::optional<T>> decode(const Value& v) {
    if (v.kind() == Value::Kind::Null) return std::optional<T>();
    auto x = Coding<T>::decode(v);
    if (!x) return std::nullopt;
    return std::optional<T>(std::move(*x));
  }
};

template <class T>
struct Coding<std::vector<T>> {
  static std::optional<Value> encode(const std::vector<T>& xs) {
    Array out;
    out.reserve(xs.size());
    for (const auto& x : xs) {
      auto v = Coding<T>::encode(x);
      if (!v) return std::nullopt;
      out.push_back(std::move(*v));
    }
    return Value(std::move(out));
  }
  static std::optional<std::vector<T>> decode(const Value& v) {
    const Array* a = v.asArray();
    if (!a) return std::nullopt;
    std::vector<T> out;
    out.reserve(a->size());
    for (const auto& e : *a) {
      auto x = Coding<T>::decode(e);
      if (!x) return std::nullopt;
      out.push_back(std::move(*x));
    }
    return out;
  }
};

template <class T>
struct Coding<std::map<std::string, T>> {
  static std::optional<Value> encode(const std::map<std::string, T>& xs) {
    Dictionary out;
    for (const auto& [k, x] : xs) {
      auto v = Coding<T>::encode(x);
      if (!v) return std::nullopt;
      out.emplace(k, std::move(*v));
    }
    return Value(std::move(out));
  }
  static std::optional<std::map<std::string, T>> decode(const Value& v) {
    const Dictionary* d = v.asDictionary();
    if (!d) return std::nullopt;
    std::map<std::string, T> out;
    for (const auto& [k, e] : *d) {
      auto x = Coding<T>::decode(e);
      if (!x) return std::nullopt;
      out.emplace(k, std::move(*x));
    }
    return out;
  }
};

// Writes compact JSON; a bare number or text is written as a fragment.
struct JSONEncoder {
  WriteOptions options;

  template <class T>
  std::optional<Bytes> encode(const T& value) const {
    auto v = Coding<T>::encode(value);
    if (!v) return std::nullopt;
    std::string text = write(*v, options);
    return Bytes{{text.begin(), text.end()}};
  }
};

struct JSONDecoder {
  template <class T>
  std::optional<T> decode(const Bytes& data) const {
    ReadOptions options;
    options.allowFragments = true;
    auto r =
        read(std::string_view(reinterpret_cast<const char*>(data.data.data()), data.data.size()),
             options);
    if (!r.ok()) return std::nullopt;
    return Coding<T>::decode(r.value);
  }
};

}  // namespace wk::json
