// OrderedDictionary: a hash map plus the list of its keys in order, so lookups by key cost what
// a hash map's do while iteration, positions and equality follow the order (insertion order
// unless moved or sorted). Positions are integers from 0. Violated preconditions (a duplicate
// key on construction, a bad position, inserting a present key, taking from an empty
// dictionary, moving to a position outside the dictionary) throw std::invalid_argument or
// std::out_of_range and leave the dictionary as it was; every operation that may find nothing
// has a form that answers absent instead. A throwing comparator leaves the order unchanged.
#pragma once

#include "foundation/collections/counting_range.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wk {

template <class K, class V, class Hash = std::hash<K>>
class OrderedDictionary {
 public:
  using Index = std::ptrdiff_t;
  using key_type = K;
  using mapped_type = V;

  struct Element {
    K key;
    V value;
    friend bool operator==(const Element&, const Element&) = default;
  };

  // Iterates a dictionary's positions [first, last); yields pairs by value.
  class Iterator {
   public:
    using iterator_concept = std::bidirectional_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = Element;
    using difference_type = std::ptrdiff_t;
    using reference = Element;
    using pointer = void;
    Iterator() = default;
    Iterator(const OrderedDictionary* d, Index p) : d_(d), p_(p) {}
    Element operator*() const { return d_->at(p_); }
    Iterator& operator++() {
      ++p_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(d_, p_++); }
    Iterator& operator--() {
      --p_;
      return *this;
    }
    Iterator operator--(int) { return Iterator(d_, p_--); }
    Index position() const { return p_; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.p_ == b.p_; }

   private:
    const OrderedDictionary* d_ = nullptr;
    Index p_ = 0;
  };

  // A view of positions [startIndex, endIndex) that keeps the dictionary's positions. It
  // refers to the dictionary and must not outlive it.
  class Slice {
   public:
    Slice(const OrderedDictionary& d, Index lower, Index upper)
        : d_(&d), lower_(lower), upper_(upper) {}
    Index startIndex() const { return lower_; }
    Index endIndex() const { return upper_; }
    Index count() const { return upper_ - lower_; }
    bool isEmpty() const { return lower_ == upper_; }
    Element at(Index position) const {
      if (position < lower_ || position >= upper_)
        throw std::out_of_range("OrderedDictionary slice position");
      return d_->at(position);
    }
    Iterator begin() const { return Iterator(d_, lower_); }
    Iterator end() const { return Iterator(d_, upper_); }

   private:
    const OrderedDictionary* d_;
    Index lower_, upper_;
  };

  // Reads as the key's value (or absent); assigning a value updates or appends the key,
  // assigning absent removes it.
  class KeyReference {
   public:
    KeyReference(OrderedDictionary& d, K key) : d_(d), key_(std::move(key)) {}
    KeyReference(const KeyReference&) = default;
    KeyReference& operator=(const KeyReference& other) {
      return *this = static_cast<std::optional<V>>(other);
    }
    operator std::optional<V>() const { return d_.valueForKey(key_); }
    KeyReference& operator=(std::optional<V> value) {
      if (value)
        d_.updateValue(std::move(*value), key_);
      else
        d_.removeValueForKey(key_);
      return *this;
    }

   private:
    OrderedDictionary& d_;
    K key_;
  };

  OrderedDictionary() = default;

  // Pairs in the written order, {{key, value}, ...}; a key written twice throws.
  OrderedDictionary(std::initializer_list<Element> pairs) { appendAll(pairs); }

  // Pairs ((key, value) elements or std::pair) in sequence order; a repeated key throws.
  template <std::ranges::input_range R>
  requires(!std::same_as<std::remove_cvref_t<R>, OrderedDictionary>) explicit OrderedDictionary(
      R&& pairs) {
    appendAll(pairs);
  }

  // Each value under the key keyedBy gives for it (a callable or a pointer to a data member),
  // in sequence order; two values with the same key throw.
  template <std::ranges::input_range R, class KeyFn>
  requires std::convertible_to<std::invoke_result_t<KeyFn&, std::ranges::range_reference_t<R>>, K>
  OrderedDictionary(R&& values, KeyFn keyedBy) {
    std::vector<Element> pairs;
    for (auto&& value : values) pairs.push_back(Element{std::invoke(keyedBy, value), value});
    appendAll(pairs);
  }

  // The entries of an ordinary map, in comparator order.
  template <class M, class Compare>
  requires std::predicate<Compare&, const Element&, const Element&> && requires {
    typename M::mapped_type;
  }
  OrderedDictionary(const M& unsorted, Compare areInIncreasingOrder) {
    std::vector<Element> pairs;
    for (const auto& [key, value] : unsorted) pairs.push_back(Element{key, value});
    std::sort(pairs.begin(), pairs.end(), areInIncreasingOrder);
    appendAll(pairs);
  }

  // Reading by key.
  std::optional<V> operator[](const K& key) const { return valueForKey(key); }
  KeyReference operator[](const K& key) { return KeyReference(*this, key); }
  std::optional<V> valueForKey(const K& key) const {
    auto it = _keysToValues.find(key);
    if (it == _keysToValues.end()) return std::nullopt;
    return it->second;
  }
  bool containsKey(const K& key) const { return _keysToValues.contains(key); }
  std::optional<Index> indexForKey(const K& key) const {
    auto it = std::ranges::find(_orderedKeys, key);
    if (it == _orderedKeys.end()) return std::nullopt;
    return it - _orderedKeys.begin();
  }

  // Reading by position: at and slice throw std::out_of_range outside the dictionary.
  Element at(Index position) const {
    checkPosition(position, count() - 1);
    const K& key = _orderedKeys[static_cast<std::size_t>(position)];
    return Element{key, _keysToValues.at(key)};
  }
  Slice slice(Index lower, Index upper) const {
    if (lower < 0 || upper < lower || upper > count())
      throw std::out_of_range("OrderedDictionary slice");
    return Slice(*this, lower, upper);
  }
  std::optional<Element> elementAt(Index position) const {
    if (position < 0 || position >= count()) return std::nullopt;
    return at(position);
  }

  // Snapshots: later changes of the dictionary do not show in them.
  std::vector<K> orderedKeys() const { return _orderedKeys; }
  std::vector<V> orderedValues() const {
    std::vector<V> values;
    values.reserve(_orderedKeys.size());
    for (const K& key : _orderedKeys) values.push_back(_keysToValues.at(key));
    return values;
  }
  std::unordered_map<K, V, Hash> unorderedDictionary() const { return _keysToValues; }

  CountingRange<Index> indices() const { return CountingRange<Index>(0, count()); }
  Index startIndex() const { return 0; }
  Index endIndex() const { return count(); }
  Index indexAfter(Index position) const { return position + 1; }
  Index indexBefore(Index position) const { return position - 1; }
  Index count() const { return std::ssize(_orderedKeys); }
  bool isEmpty() const { return _orderedKeys.empty(); }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, count()); }

  // Same keys in the same order with equal values.
  friend bool operator==(const OrderedDictionary& a,
                         const OrderedDictionary& b) requires std::equality_comparable<V> {
    return a._orderedKeys == b._orderedKeys && a._keysToValues == b._keysToValues;
  }

  // Changing by key. A present key keeps its position; a new one is appended.
  std::optional<V> updateValue(V value, const K& key) {
    auto it = _keysToValues.find(key);
    if (it != _keysToValues.end()) return std::exchange(it->second, std::move(value));
    insertNew(Element{key, std::move(value)}, count());
    return std::nullopt;
  }
  std::optional<V> removeValueForKey(const K& key) {
    auto p = indexForKey(key);
    if (!p) return std::nullopt;
    return removeAt(*p)->value;
  }
  void removeAll(bool keepingCapacity = false) {
    if (keepingCapacity) {
      _orderedKeys.clear();
      _keysToValues.clear();
    } else {
      _orderedKeys = {};
      _keysToValues = {};
    }
  }

  // Positional editing.
  bool canInsert(const Element& pair) const { return canInsertKey(pair.key); }
  bool canInsertKey(const K& key) const { return !containsKey(key); }
  bool canInsertAt(Index position) const { return position >= 0 && position <= count(); }
  void insert(Element pair, Index at) {
    checkPosition(at, count());
    if (!canInsert(pair)) throw std::invalid_argument("OrderedDictionary: key already present");
    insertNew(std::move(pair), at);
  }
  // Whether update may put pair at position: the key is absent or already there. A position
  // outside the dictionary answers false.
  bool canUpdate(const Element& pair, Index position) const {
    if (position < 0 || position >= count()) return false;
    auto p = indexForKey(pair.key);
    return !p || *p == position;
  }
  // Replaces the pair at position (key and value, or the value only when the key is the one
  // there); returns the replaced pair.
  Element update(Element pair, Index position) {
    checkPosition(position, count() - 1);
    if (!canUpdate(pair, position))
      throw std::invalid_argument("OrderedDictionary: key present elsewhere");
    Element old = at(position);
    K& slot = _orderedKeys[static_cast<std::size_t>(position)];
    if (slot == pair.key) {
      _keysToValues.at(slot) = std::move(pair.value);
    } else {
      _keysToValues.emplace(pair.key, std::move(pair.value));
      _keysToValues.erase(slot);
      slot = std::move(pair.key);
    }
    return old;
  }
  std::optional<Element> removeAt(Index position) {
    auto old = elementAt(position);
    if (!old) return std::nullopt;
    _orderedKeys.erase(_orderedKeys.begin() + position);
    _keysToValues.erase(old->key);
    return old;
  }
  std::optional<Element> popFirst() { return removeAt(0); }
  std::optional<Element> popLast() { return removeAt(count() - 1); }
  Element removeFirst() { return taken(popFirst()); }
  Element removeLast() { return taken(popLast()); }

  // Moves the key's entry so that it ends up at position to (counted without the entry);
  // returns its previous position, absent for a missing key. A target outside the dictionary
  // throws and the entry stays where it was.
  std::optional<Index> moveElement(const K& key, Index to) {
    auto from = indexForKey(key);
    if (!from || *from == to) return from;
    checkPosition(to, count() - 1);
    auto first = _orderedKeys.begin();
    if (*from < to)
      std::rotate(first + *from, first + *from + 1, first + to + 1);
    else
      std::rotate(first + to, first + *from, first + *from + 1);
    return from;
  }

  // Sorting by a comparator of two pairs (a strict weak order; stability not promised). The
  // pairs are sorted apart, so a throwing comparator leaves the order as it was.
  template <class Compare>
  requires std::predicate<Compare&, const Element&, const Element&>
  void sort(Compare areInIncreasingOrder) {
    std::vector<Element> pairs = sortedPairs(areInIncreasingOrder);
    std::vector<K> keys;
    keys.reserve(pairs.size());
    for (auto& pair : pairs) keys.push_back(std::move(pair.key));
    _orderedKeys = std::move(keys);
  }
  template <class Compare>
  requires std::predicate<Compare&, const Element&, const Element&> OrderedDictionary
  sorted(Compare areInIncreasingOrder)
  const { return OrderedDictionary(sortedPairs(areInIncreasingOrder)); }

 private:
  static void checkPosition(Index position, Index last) {
    if (position < 0 || position > last) throw std::out_of_range("OrderedDictionary position");
  }
  static Element taken(std::optional<Element> pair) {
    if (!pair) throw std::out_of_range("OrderedDictionary is empty");
    return std::move(*pair);
  }

  template <class Compare>
  std::vector<Element> sortedPairs(Compare& areInIncreasingOrder) const {
    std::vector<Element> pairs(begin(), end());
    std::sort(pairs.begin(), pairs.end(), areInIncreasingOrder);
    return pairs;
  }

  // A key not yet present, placed at position (0 ..= count); the map is filled first and
  // rolled back if the key list cannot grow, so the two never disagree.
  void insertNew(Element pair, Index position) {
    auto it = _keysToValues.emplace(pair.key, std::move(pair.value)).first;
    try {
      _orderedKeys.insert(_orderedKeys.begin() + position, std::move(pair.key));
    } catch (...) {
      _keysToValues.erase(it);
      throw;
    }
  }

  template <class R>
  void appendAll(const R& pairs) {
    for (const auto& pair : pairs) {
      const K* key;
      const V* value;
      if constexpr (requires { pair.key; }) {
        key = &pair.key;
        value = &pair.value;
      } else {
        key = &pair.first;
        value = &pair.second;
      }
      if (containsKey(*key)) throw std::invalid_argument("OrderedDictionary: duplicate key");
      insertNew(Element{*key, *value}, count());
    }
  }

  std::vector<K> _orderedKeys;
  std::unordered_map<K, V, Hash> _keysToValues;
};

// An ordinary map's entries as an OrderedDictionary in comparator order.
template <class K, class V, class H, class E, class A, class Compare>
requires std::predicate<Compare&, const typename OrderedDictionary<K, V, H>::Element&,
                        const typename OrderedDictionary<K, V, H>::Element&>
    OrderedDictionary<K, V, H> sorted(const std::unordered_map<K, V, H, E, A>& unsorted,
                                      Compare areInIncreasingOrder) {
  return OrderedDictionary<K, V, H>(unsorted, std::move(areInIncreasingOrder));
}

}  // namespace wk
