// Removal and detection of elements whose key repeats an earlier element's key. The key is the
// element itself or what a key accessor gives for it (a pointer to a data member or any
// callable, applied once per element in order); keys that can be hashed are tracked in a hash
// set, others in a list searched by equality. Of each group with equal keys the first survives.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace wk {

namespace collections_detail {

template <class K>
concept Hashable = requires(const K& k) {
  { std::hash<K>{}(k) } -> std::convertible_to<std::size_t>;
};

// The keys met so far; insert says whether a key is new.
template <class K>
class SeenKeys {
 public:
  bool insert(const K& key) {
    if constexpr (Hashable<K>) {
      return seen_.insert(key).second;
    } else {
      if (std::ranges::find(seen_, key) != seen_.end()) return false;
      seen_.push_back(key);
      return true;
    }
  }

 private:
  std::conditional_t<Hashable<K>, std::unordered_set<K>, std::vector<K>> seen_;
};

}  // namespace collections_detail

template <std::ranges::input_range R, class Key = std::identity>
std::vector<std::ranges::range_value_t<R>> withoutDuplicates(R&& sequence, Key key = {}) {
  using K = std::remove_cvref_t<std::invoke_result_t<Key&, std::ranges::range_reference_t<R>>>;
  collections_detail::SeenKeys<K> seen;
  std::vector<std::ranges::range_value_t<R>> kept;
  for (auto&& element : sequence)
    if (seen.insert(std::invoke(key, element))) kept.push_back(element);
  return kept;
}

// In place, keyed by key. Every key is computed before the receiver changes.
template <class C, class Key>
void removeDuplicates(C& collection, Key key) {
  auto kept = withoutDuplicates(collection, key);
  collection.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
}

// In place, keyed by the element; returns the new content.
template <class C>
C removeDuplicates(C& collection) {
  removeDuplicates(collection, std::identity{});
  return collection;
}

// Stops at the first repeat.
template <std::ranges::input_range R>
bool containsDuplicates(R&& sequence) {
  collections_detail::SeenKeys<std::ranges::range_value_t<R>> seen;
  for (auto&& element : sequence)
    if (!seen.insert(element)) return true;
  return false;
}

// Each repeated value once, in no particular order.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> duplicates(R&& sequence) {
  using T = std::ranges::range_value_t<R>;
  std::unordered_set<T> seen, repeated;
  for (auto&& element : sequence)
    if (!seen.insert(element).second) repeated.insert(element);
  return {repeated.begin(), repeated.end()};
}

}  // namespace wk
