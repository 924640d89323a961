// Editing members of the standard containers: front insertion, a swap that ignores bad
// positions, removal by value, the positions of a value, building from a repeated expression,
// rotation, and cutting at the first element that fails a test. Every test runs before anything
// is removed, so a throwing predicate leaves the receiver as it was.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace wk {

// A uniformly chosen index below count (count > 0), from a per-thread engine seeded by the
// system's random source.
std::size_t randomIndex(std::size_t count);

template <class T, class A>
void prepend(std::vector<T, A>& array, std::type_identity_t<T> element) {
  array.insert(array.begin(), std::move(element));
}

// Swaps only when both positions are valid and differ; anything else is a quiet no-op.
template <class T, class A>
void safeSwap(std::vector<T, A>& array, std::ptrdiff_t from, std::ptrdiff_t to) {
  const auto n = std::ssize(array);
  if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
  std::iter_swap(array.begin() + from, array.begin() + to);
}

// Removes every element equal to element; returns the new content.
template <class T, class A>
std::vector<T, A> removeAll(std::vector<T, A>& array, const std::type_identity_t<T>& element) {
  std::erase(array, element);
  return array;
}

// Removes every element equal to one of elements; an empty list changes nothing.
template <class T, class A, class B>
std::vector<T, A> removeAll(std::vector<T, A>& array, const std::vector<T, B>& elements) {
  if (!elements.empty())
    std::erase_if(array,
                  [&](const T& e) { return std::ranges::find(elements, e) != elements.end(); });
  return array;
}

// Every position whose element equals of, ascending.
template <std::ranges::random_access_range R>
std::vector<std::ranges::range_difference_t<R>> indices(const R& collection,
                                                        const std::ranges::range_value_t<R>& of) {
  std::vector<std::ranges::range_difference_t<R>> found;
  const auto first = std::ranges::begin(collection);
  for (auto it = first; it != std::ranges::end(collection); ++it)
    if (*it == of) found.push_back(it - first);
  return found;
}

// A collection of count separate calls of expression (none when count <= 0).
template <class C, class F>
C generated(F&& expression, std::ptrdiff_t count) {
  C result;
  if (count <= 0) return result;
  if constexpr (requires { result.reserve(std::size_t{}); })
    result.reserve(static_cast<std::size_t>(count));
  std::generate_n(std::back_inserter(result), count, std::forward<F>(expression));
  return result;
}

// Positive amounts move the last elements to the front, negative ones the first elements to
// the back; the amount is taken modulo the count (truncated, so it keeps its sign). An empty
// collection stays empty whatever the amount.
template <class C>
C rotate(C& collection, std::ptrdiff_t by) {
  const auto n = std::ranges::ssize(collection);
  if (by != 0 && n != 0) {
    const auto o = by % n;
    std::ranges::rotate(collection,
                        std::ranges::next(std::ranges::begin(collection), o > 0 ? n - o : -o));
  }
  return collection;
}

template <class C>
C rotated(C collection, std::ptrdiff_t by) {
  rotate(collection, by);
  return collection;
}

// Removes and returns the first element the predicate holds for.
template <class C, class P>
requires std::predicate<P&, std::ranges::range_reference_t<C>>
    std::optional<std::ranges::range_value_t<C>> removeFirst(C& collection, P where) {
  auto it = std::ranges::find_if(collection, where);
  if (it == std::ranges::end(collection)) return std::nullopt;
  std::optional<std::ranges::range_value_t<C>> removed(std::move(*it));
  collection.erase(it);
  return removed;
}

template <class C>
std::optional<std::ranges::range_value_t<C>> removeRandomElement(C& collection) {
  if (std::ranges::empty(collection)) return std::nullopt;
  auto it =
      std::ranges::next(std::ranges::begin(collection),
                        static_cast<std::ptrdiff_t>(randomIndex(std::ranges::size(collection))));
  std::optional<std::ranges::range_value_t<C>> removed(std::move(*it));
  collection.erase(it);
  return removed;
}

// Cuts the collection at the first element the predicate fails for; returns the new content.
template <class C, class P>
C keep(C& collection, P while_) {
  collection.erase(std::ranges::find_if_not(collection, while_), std::ranges::end(collection));
  return collection;
}

// The leading run the predicate holds for.
template <class C, class P>
C take(const C& collection, P while_) {
  return C(std::ranges::begin(collection), std::ranges::find_if_not(collection, while_));
}

// Everything from the first element the predicate fails for.
template <class C, class P>
C skip(const C& collection, P while_) {
  return C(std::ranges::find_if_not(collection, while_), std::ranges::end(collection));
}

}  // namespace wk
