// Queries and transforms over any sequence: quantifiers, counting, searching from the end,
// rejecting, partitioning, running accumulation, filter-then-map, sorting by a key, list
// containment and summing. None changes the sequence; list results are new vectors. A throwing
// callback stops the member and the exception reaches the caller.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace wk {

template <std::ranges::input_range R, class P>
bool all(R&& sequence, P matching) {
  return std::ranges::all_of(sequence, matching);
}

template <std::ranges::input_range R, class P>
bool none(R&& sequence, P matching) {
  return std::ranges::none_of(sequence, matching);
}

template <std::ranges::input_range R, class P>
bool any(R&& sequence, P matching) {
  return std::ranges::any_of(sequence, matching);
}

// Tests from the last element backwards and stops at the first match. A sequence that can only
// be walked forwards is copied first.
template <std::ranges::input_range R, class P>
std::optional<std::ranges::range_value_t<R>> last(R&& sequence, P where) {
  if constexpr (!std::ranges::bidirectional_range<R>) {
    return last(std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(sequence),
                                                           std::ranges::end(sequence)),
                where);
  } else {
    auto reversed = std::views::reverse(sequence);
    auto it = std::ranges::find_if(reversed, where);
    if (it == std::ranges::end(reversed)) return std::nullopt;
    return *it;
  }
}

template <std::ranges::input_range R, class P>
std::vector<std::ranges::range_value_t<R>> reject(R&& sequence, P where) {
  std::vector<std::ranges::range_value_t<R>> kept;
  for (auto&& element : sequence)
    if (!std::invoke(where, element)) kept.push_back(element);
  return kept;
}

template <std::ranges::input_range R, class P>
requires std::predicate<P&, std::ranges::range_reference_t<R>> std::ptrdiff_t count(R&& sequence,
                                                                                    P where) {
  return static_cast<std::ptrdiff_t>(std::ranges::count_if(sequence, where));
}

template <std::ranges::input_range R, class F>
void forEachReversed(R&& sequence, F body) {
  if constexpr (!std::ranges::bidirectional_range<R>) {
    forEachReversed(std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(sequence),
                                                               std::ranges::end(sequence)),
                    body);
  } else {
    for (auto&& element : std::views::reverse(sequence)) std::invoke(body, element);
  }
}

template <std::ranges::input_range R, class P, class F>
requires std::predicate<P&, std::ranges::range_reference_t<R>>
void forEach(R&& sequence, P where, F body) {
  for (auto&& element : sequence)
    if (std::invoke(where, element)) std::invoke(body, element);
}

// The running results of next(running, element), one per element; initial is not among them.
template <std::ranges::input_range R, class U, class F>
std::vector<U> accumulate(R&& sequence, U initial, F next) {
  std::vector<U> running;
  for (auto&& element : sequence) {
    initial = std::invoke(next, std::move(initial), element);
    running.push_back(initial);
  }
  return running;
}

// map is called only for the elements that pass.
template <std::ranges::input_range R, class P, class F>
auto filtered(R&& sequence, P where, F map) {
  using T = std::remove_cvref_t<std::invoke_result_t<F&, std::ranges::range_reference_t<R>>>;
  std::vector<T> mapped;
  for (auto&& element : sequence)
    if (std::invoke(where, element)) mapped.push_back(std::invoke(map, element));
  return mapped;
}

// The only match; stops testing at a second one.
template <std::ranges::input_range R, class P>
std::optional<std::ranges::range_value_t<R>> single(R&& sequence, P where) {
  std::optional<std::ranges::range_value_t<R>> match;
  for (auto&& element : sequence) {
    if (!std::invoke(where, element)) continue;
    if (match) return std::nullopt;
    match = element;
  }
  return match;
}

template <class T>
struct Divided {
  std::vector<T> matching;
  std::vector<T> nonMatching;
};

template <std::ranges::input_range R, class P>
Divided<std::ranges::range_value_t<R>> divided(R&& sequence, P by) {
  Divided<std::ranges::range_value_t<R>> parts;
  for (auto&& element : sequence)
    (std::invoke(by, element) ? parts.matching : parts.nonMatching).push_back(element);
  return parts;
}

// Ordered by the keys `by` reads, compared with `with` (less-than unless given); the order of
// equal keys is not kept.
template <std::ranges::input_range R, class By, class With = std::less<>>
requires std::invocable<By&, std::ranges::range_reference_t<R>>
    std::vector<std::ranges::range_value_t<R>> sorted(R&& sequence, By by, With with = {}) {
  std::vector<std::ranges::range_value_t<R>> ordered(std::ranges::begin(sequence),
                                                     std::ranges::end(sequence));
  std::ranges::sort(ordered, with, by);
  return ordered;
}

// Does every element of elements occur in the sequence? A repeated element needs no second
// occurrence.
template <std::ranges::forward_range R>
bool contains(R&& sequence, const std::vector<std::ranges::range_value_t<R>>& elements) {
  return std::ranges::all_of(elements, [&](const auto& e) {
    return std::ranges::find(sequence, e) != std::ranges::end(sequence);
  });
}

template <std::ranges::input_range R>
std::ranges::range_value_t<R> sum(R&& sequence) {
  std::ranges::range_value_t<R> total{};
  for (auto&& element : sequence) total = total + element;
  return total;
}

}  // namespace wk
