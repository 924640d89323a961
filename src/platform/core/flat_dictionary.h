// FlatDictionary: text keys to values in one sorted vector, with the part of std::map's
// interface the project uses. Lookups are binary searches and iteration follows key order
// (byte order, as std::less<std::string>), so written files keep their order; a document of
// thousands of members costs one allocation per object instead of one per member.
//
// Unlike std::map, inserting or erasing moves the members after the place: iterators and
// references into the dictionary do not survive a change of its keys (assigning to a found
// value does not change keys). Appending in key order (emplace_hint at end()) costs one
// comparison; building from a list sorts once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace wk {

template <class V>
class FlatDictionary {
 public:
  using key_type = std::string;
  using mapped_type = V;
  using value_type = std::pair<std::string, V>;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = value_type&;
  using const_reference = const value_type&;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  FlatDictionary() = default;
  // Of pairs with the same key the first is kept, as std::map's constructors do.
  FlatDictionary(std::initializer_list<value_type> pairs)
      : FlatDictionary(pairs.begin(), pairs.end()) {}
  template <class It>
  FlatDictionary(It first, It last) {
    insert(first, last);
  }

  // Takes members already in strictly increasing key order, as a reader that sorted them has.
  static FlatDictionary fromSorted(std::vector<value_type> items) {
    FlatDictionary d;
    d.items_ = std::move(items);
    return d;
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  const_iterator cbegin() const { return items_.begin(); }
  const_iterator cend() const { return items_.end(); }

  bool empty() const { return items_.empty(); }
  size_type size() const { return items_.size(); }
  void clear() { items_.clear(); }
  void reserve(size_type n) { items_.reserve(n); }

  iterator lower_bound(std::string_view key) { return begin() + position(key); }
  const_iterator lower_bound(std::string_view key) const { return begin() + position(key); }
  iterator upper_bound(std::string_view key) {
    auto it = lower_bound(key);
    return it != end() && it->first == key ? it + 1 : it;
  }
  const_iterator upper_bound(std::string_view key) const {
    auto it = lower_bound(key);
    return it != end() && it->first == key ? it + 1 : it;
  }
  iterator find(std::string_view key) {
    auto it = lower_bound(key);
    return it != end() && it->first == key ? it : end();
  }
  const_iterator find(std::string_view key) const {
    auto it = lower_bound(key);
    return it != end() && it->first == key ? it : end();
  }
  bool contains(std::string_view key) const { return find(key) != end(); }
  size_type count(std::string_view key) const { return contains(key) ? 1 : 0; }

  V& at(std::string_view key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("FlatDictionary::at: no such key");
    return it->second;
  }
  const V& at(std::string_view key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("FlatDictionary::at: no such key");
    return it->second;
  }
  template <class K>
  requires std::is_convertible_v<K&&, std::string_view> V& operator[](K&& key) {
    return try_emplace(std::forward<K>(key)).first->second;
  }

  template <class K, class... Args>
  requires std::is_convertible_v<K&&, std::string_view> std::pair<iterator, bool> try_emplace(
      K&& key, Args&&... args) {
    const std::string_view k(key);
    const std::size_t at = position(k);
    if (at < items_.size() && items_[at].first == k) return {begin() + at, false};
    auto it = items_.emplace(begin() + at, std::piecewise_construct,
                             std::forward_as_tuple(std::forward<K>(key)),
                             std::forward_as_tuple(std::forward<Args>(args)...));
    return {it, true};
  }
  template <class K, class... Args>
  requires std::is_convertible_v<K&&, std::string_view> iterator try_emplace(const_iterator hint,
                                                                             K&& key,
                                                                             Args&&... args) {
    return emplace_hint(hint, std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                        std::forward_as_tuple(std::forward<Args>(args)...));
  }
  template <class K, class M>
  requires std::is_convertible_v<K&&, std::string_view> std::pair<iterator, bool> insert_or_assign(
      K&& key, M&& value) {
    auto r = try_emplace(std::forward<K>(key), std::forward<M>(value));
    if (!r.second) r.first->second = std::forward<M>(value);
    return r;
  }

  std::pair<iterator, bool> insert(value_type pair) { return placeAt(position(pair.first), pair); }
  iterator insert(const_iterator hint, value_type pair) {
    return emplace_hint(hint, std::move(pair));
  }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) {
      const auto& [key, value] = *first;
      try_emplace(key, value);
    }
  }
  void insert(std::initializer_list<value_type> pairs) { insert(pairs.begin(), pairs.end()); }
  template <class... Args>
  std::pair<iterator, bool> emplace(Args&&... args) {
    value_type pair(std::forward<Args>(args)...);
    return placeAt(position(pair.first), pair);
  }
  // The hint is where the key belongs (or the member with that key); end() after the last key
  // makes building in key order linear.
  template <class... Args>
  iterator emplace_hint(const_iterator hint, Args&&... args) {
    value_type pair(std::forward<Args>(args)...);
    const std::size_t h = static_cast<std::size_t>(hint - cbegin());
    const std::string_view k(pair.first);
    const bool fits = (h == 0 || std::string_view(items_[h - 1].first) < k) &&
                      (h == items_.size() || k <= std::string_view(items_[h].first));
    return placeAt(fits ? h : position(k), pair).first;
  }

  iterator erase(const_iterator it) { return items_.erase(it); }
  iterator erase(iterator it) { return items_.erase(it); }
  iterator erase(const_iterator first, const_iterator last) { return items_.erase(first, last); }
  size_type erase(std::string_view key) {
    auto it = find(key);
    if (it == end()) return 0;
    items_.erase(it);
    return 1;
  }
  void swap(FlatDictionary& other) noexcept { items_.swap(other.items_); }

  friend bool operator==(const FlatDictionary& a, const FlatDictionary& b) {
    return a.items_ == b.items_;
  }

 private:
  // The first place whose key is not less than key.
  std::size_t position(std::string_view key) const {
    std::size_t lo = 0, n = items_.size();
    while (n > 0) {
      const std::size_t half = n / 2;
      if (std::string_view(items_[lo + half].first) < key) {
        lo += half + 1;
        n -= half + 1;
      } else {
        n = half;
      }
    }
    return lo;
  }
  std::pair<iterator, bool> placeAt(std::size_t at, value_type& pair) {
    if (at < items_.size() && items_[at].first == pair.first) return {begin() + at, false};
    return {items_.insert(begin() + at, std::move(pair)), true};
  }

  std::vector<value_type> items_;
};

}  // namespace wk
