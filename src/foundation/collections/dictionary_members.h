// Dictionary members: key tests and removals, removal of a random entry, JSON text, re-keying,
// reverse lookup, lower-casing of string keys, access through a path of keys, and merge and
// subtraction operators. The generic members take any standard map (the project's
// `Dictionary` among them); JSON text and path access work on `Dictionary`, whose `Value`
// holds any kind, so storing a nested dictionary back never fails to convert.
#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/collections/collection_editing.h"
#include "platform/core/value.h"
#include "platform/text/text.h"

namespace wk {

template <class M>
concept KeyedStore = requires(M& m, const typename M::key_type& k,
                              const typename M::mapped_type& v) {
  m.find(k);
  m.erase(k);
  m.insert_or_assign(k, v);
};

template <KeyedStore M>
bool has(const M& dictionary, const typename M::key_type& key) {
  return dictionary.contains(key);
}

// Keys that are not present are ignored.
template <KeyedStore M, std::ranges::input_range Keys>
void removeAll(M& dictionary, const Keys& keys) {
  for (const auto& key : keys) dictionary.erase(key);
}

template <KeyedStore M>
std::optional<typename M::mapped_type> removeValueForRandomKey(M& dictionary) {
  if (dictionary.empty()) return std::nullopt;
  auto it =
      std::next(dictionary.begin(), static_cast<std::ptrdiff_t>(randomIndex(dictionary.size())));
  std::optional<typename M::mapped_type> removed(std::move(it->second));
  dictionary.erase(it);
  return removed;
}

// JSON text of the dictionary, compact or pretty; absent when a value cannot be JSON (absent,
// bytes, a date, a non-finite number).
std::optional<Bytes> jsonData(const Dictionary& dictionary, bool prettify);
// The same text; absent also when it is not valid UTF-8.
std::optional<std::string> jsonString(const Dictionary& dictionary, bool prettify);

namespace collections_detail {

// The map type a re-keyed dictionary comes back as: the receiver's own type when key and value
// types stay, else the same kind of map over the new types.
template <class M, class K, class V>
struct RebindMap {
  using type = std::unordered_map<K, V>;
};
template <class K0, class V0, class C, class A, class K, class V>
struct RebindMap<std::map<K0, V0, C, A>, K, V> {
  using type = std::conditional_t<std::is_same_v<K, K0> && std::is_same_v<V, V0>,
                                  std::map<K0, V0, C, A>, std::map<K, V>>;
};
template <class K0, class V0, class H, class E, class A, class K, class V>
struct RebindMap<std::unordered_map<K0, V0, H, E, A>, K, V> {
  using type = std::conditional_t<std::is_same_v<K, K0> && std::is_same_v<V, V0>,
                                  std::unordered_map<K0, V0, H, E, A>, std::unordered_map<K, V>>;
};

}  // namespace collections_detail

// transform(key, value) gives an optional (new key, new value); absent entries are left out.
// Two entries with the same new key throw std::invalid_argument.
template <KeyedStore M, class F>
auto compactMapKeysAndValues(const M& dictionary, F transform) {
  using Pair = typename std::invoke_result_t<F&, const typename M::key_type&,
                                             const typename M::mapped_type&>::value_type;
  using Result =
      typename collections_detail::RebindMap<M, std::remove_cvref_t<typename Pair::first_type>,
                                             std::remove_cvref_t<typename Pair::second_type>>::type;
  std::vector<Pair> pairs;
  for (const auto& [key, value] : dictionary)
    if (auto pair = transform(key, value)) pairs.push_back(std::move(*pair));
  Result result;
  for (auto& [key, value] : pairs)
    if (!result.try_emplace(std::move(key), std::move(value)).second)
      throw std::invalid_argument("mapKeysAndValues: two entries map to the same key");
  return result;
}

// transform(key, value) gives the (new key, new value) pair of every entry.
template <KeyedStore M, class F>
auto mapKeysAndValues(const M& dictionary, F transform) {
  return compactMapKeysAndValues(dictionary, [&](const auto& key, const auto& value) {
    return std::optional(transform(key, value));
  });
}

// Every key whose value equals forValue, in iteration order.
template <KeyedStore M>
std::vector<typename M::key_type> keys(const M& dictionary,
                                       const typename M::mapped_type& forValue) {
  std::vector<typename M::key_type> found;
  for (const auto& [key, value] : dictionary)
    if (value == forValue) found.push_back(key);
  return found;
}

// Every top-level key replaced by its locale-independent lower-case form. Each key is moved
// once, in iteration order, replacing what its lower-case form holds; so when keys fold
// together, the last one visited that was not lower case already wins.
template <KeyedStore M>
requires std::same_as<typename M::key_type, std::string>
void lowercaseAllKeys(M& dictionary) {
  std::vector<std::string> originals;
  for (const auto& entry : dictionary) originals.push_back(entry.first);
  for (const auto& key : originals) {
    auto it = dictionary.find(key);
    auto value = std::move(it->second);
    dictionary.erase(it);
    dictionary.insert_or_assign(text::lower(key), std::move(value));
  }
}

// The value at the end of a path of nested dictionaries; absent for an empty path or one that
// leads nowhere.
Value atPath(const Dictionary& dictionary, const std::vector<std::string>& path);
// Stores value at the end of the path. Only existing nested dictionaries are followed; an
// empty path, a missing step or an absent value changes nothing.
void setAtPath(Dictionary& dictionary, const std::vector<std::string>& path, const Value& value);

// In place: the right entries written over the left ones.
template <KeyedStore M>
M& operator+=(M& left, const M& right) {
  for (const auto& [key, value] : right) left.insert_or_assign(key, value);
  return left;
}

template <KeyedStore M>
M operator+(M left, const M& right) {
  left += right;
  return left;
}

template <KeyedStore M, std::ranges::input_range Keys>
M& operator-=(M& dictionary, const Keys& keys) {
  removeAll(dictionary, keys);
  return dictionary;
}

template <KeyedStore M, std::ranges::input_range Keys>
M operator-(M dictionary, const Keys& keys) {
  dictionary -= keys;
  return dictionary;
}

}  // namespace wk
