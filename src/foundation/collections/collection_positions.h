// Members of collections that deal in positions: a read that tests its index, the positions
// that pass a test, fixed-size chunks, averages, and a visit of every element on several
// threads at once. Only forEachInParallel leaves the caller's thread.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <vector>

namespace wk {

// Calls body(0) .. body(iterations - 1) concurrently on the shared scheduler's global queue
// and on the calling thread, and returns when every call has finished. The caller takes part,
// so it never waits for a queue that cannot run (a manual scheduler runs nothing until it is
// advanced: the caller then makes every call itself). After an exception no further calls
// start; the first exception is rethrown once the running calls have returned.
void concurrentPerform(std::size_t iterations, const std::function<void(std::size_t)>& body);

// The element at index, or absent for an index outside 0 ..< count.
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> std::optional<std::ranges::range_value_t<R>> safe(
    const R& collection, std::ptrdiff_t index) {
  if (index < 0 || index >= std::ranges::ssize(collection)) return std::nullopt;
  return std::ranges::begin(collection)[index];
}

// The positions (counted from 0) of the elements the predicate holds for; absent, not empty,
// when there are none.
template <std::ranges::input_range R, class P>
requires std::predicate<P&, std::ranges::range_reference_t<R>>
    std::optional<std::vector<std::ptrdiff_t>> indices(R&& collection, P where) {
  std::vector<std::ptrdiff_t> found;
  std::ptrdiff_t position = 0;
  for (auto&& element : collection) {
    if (std::invoke(where, element)) found.push_back(position);
    ++position;
  }
  if (found.empty()) return std::nullopt;
  return found;
}

// Hands over chunks of `slice` elements in order, the last one holding the remainder; nothing
// happens for a size below 1 or an empty collection.
template <std::ranges::random_access_range R, class F>
requires std::ranges::sized_range<R>
void forEach(const R& collection, std::ptrdiff_t slice, F body) {
  if (slice <= 0) return;
  const auto n = std::ranges::ssize(collection);
  const auto first = std::ranges::begin(collection);
  for (std::ptrdiff_t v = 0; v < n; v += slice) {
    const auto end = slice >= n - v ? n : v + slice;
    std::invoke(body, std::vector<std::ranges::range_value_t<R>>(first + v, first + end));
  }
}

template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R>
    std::optional<std::vector<std::vector<std::ranges::range_value_t<R>>>> group(
        const R& collection, std::ptrdiff_t by) {
  if (by <= 0 || std::ranges::empty(collection)) return std::nullopt;
  std::vector<std::vector<std::ranges::range_value_t<R>>> chunks;
  forEach(collection, by, [&](auto chunk) { chunks.push_back(std::move(chunk)); });
  return chunks;
}

// Integers: summed in 64-bit signed arithmetic, then divided as doubles; 0 when empty. A sum
// that would leave the 64-bit range goes on in long double instead of wrapping.
template <std::ranges::input_range R>
requires std::integral<std::ranges::range_value_t<R>> &&
    (!std::same_as<std::ranges::range_value_t<R>, bool>)double average(R&& collection) {
  std::int64_t sum = 0;
  long double beyond = 0;
  bool overflowed = false;
  std::size_t n = 0;
  for (auto&& element : collection) {
    ++n;
    std::int64_t next;
    if (!overflowed && !__builtin_add_overflow(sum, element, &next)) {
      sum = next;
      continue;
    }
    if (!overflowed) beyond = static_cast<long double>(sum);
    overflowed = true;
    beyond += static_cast<long double>(element);
  }
  if (n == 0) return 0;
  const double total = overflowed ? static_cast<double>(beyond) : static_cast<double>(sum);
  return total / static_cast<double>(n);
}

// Floating point: summed in order from 0, divided by the count in the element type.
template <std::ranges::input_range R>
requires std::floating_point<std::ranges::range_value_t<R>> std::ranges::range_value_t<R> average(
    R&& collection) {
  using T = std::ranges::range_value_t<R>;
  T sum = 0;
  std::size_t n = 0;
  for (auto&& element : collection) {
    sum += element;
    ++n;
  }
  return n == 0 ? T(0) : sum / static_cast<T>(n);
}

// Calls callback once per element, concurrently (see concurrentPerform). The callback must be
// safe to run on several threads; the collection must not change meanwhile.
template <std::ranges::forward_range R, class F>
void forEachInParallel(const R& collection, F&& callback) {
  std::vector<std::ranges::iterator_t<const R>> positions;
  for (auto it = std::ranges::begin(collection); it != std::ranges::end(collection); ++it)
    positions.push_back(it);
  concurrentPerform(positions.size(), [&](std::size_t i) { std::invoke(callback, *positions[i]); });
}

}  // namespace wk
