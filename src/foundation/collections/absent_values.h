// Members of std::optional and the conditional assignments. The assignments are named
// functions: assignIfPresent (left takes the right operand's value only when it has one, for
// an optional or a plain left operand alike), assignIfAbsent (fills an empty optional from an
// expression that is evaluated only then) and appendIfPresent.
#pragma once

#include <concepts>
#include <exception>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace wk {

template <class T>
T unwrapped(const std::optional<T>& optional, std::type_identity_t<T> or_) {
  return optional ? *optional : std::move(or_);
}

// Throws the given error when the optional is empty.
template <class T, class E>
requires std::derived_from<std::remove_cvref_t<E>, std::exception> &&(!std::convertible_to<E, T>)T
    unwrapped(const std::optional<T>& optional, E&& or_) {
  if (!optional) throw std::forward<E>(or_);
  return *optional;
}

template <class T, class F>
void run(const std::optional<T>& optional, F&& callback) {
  if (optional) std::forward<F>(callback)(*optional);
}

template <class T>
requires std::ranges::sized_range<const T>
bool isNilOrEmpty(const std::optional<T>& optional) {
  return !optional || std::ranges::empty(*optional);
}

template <class T>
requires std::ranges::sized_range<const T> std::optional<T> nonEmpty(
    const std::optional<T>& optional) {
  return isNilOrEmpty(optional) ? std::nullopt : optional;
}

template <class L, class T>
void assignIfPresent(L& left, const std::optional<T>& right) {
  if (right) left = *right;
}

// expression() runs only when left is empty; its result, present or not, is assigned.
template <class T, class F>
requires std::convertible_to<std::invoke_result_t<F&>, std::optional<T>>
void assignIfAbsent(std::optional<T>& left, F expression) {
  if (!left) left = expression();
}

template <class T, class A>
void appendIfPresent(std::vector<T, A>& array, const std::optional<T>& right) {
  if (right) array.push_back(*right);
}

}  // namespace wk
