// CountingRange: the integers first ..< last as a lazy range. A plain iterator pair rather than
// std::views::iota, which some toolchains this project builds with (clang's fuzzing build on the
// system's standard library) cannot compile.
#pragma once

#include <cstddef>
#include <iterator>

namespace wk {

template <class T>
class CountingRange {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = T;
    using pointer = void;

    iterator() = default;
    explicit iterator(T v) : v_(v) {}
    T operator*() const { return v_; }
    T operator[](difference_type n) const { return v_ + static_cast<T>(n); }
    iterator& operator++() {
      ++v_;
      return *this;
    }
    iterator operator++(int) {
      iterator t = *this;
      ++v_;
      return t;
    }
    iterator& operator--() {
      --v_;
      return *this;
    }
    iterator operator--(int) {
      iterator t = *this;
      --v_;
      return t;
    }
    iterator& operator+=(difference_type n) {
      v_ += static_cast<T>(n);
      return *this;
    }
    iterator& operator-=(difference_type n) {
      v_ -= static_cast<T>(n);
      return *this;
    }
    friend iterator operator+(iterator i, difference_type n) { return i += n; }
    friend iterator operator+(difference_type n, iterator i) { return i += n; }
    friend iterator operator-(iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(iterator a, iterator b) {
      return static_cast<difference_type>(a.v_ - b.v_);
    }
    friend bool operator==(iterator a, iterator b) { return a.v_ == b.v_; }
    friend auto operator<=>(iterator a, iterator b) { return a.v_ <=> b.v_; }

   private:
    T v_{};
  };

  // An empty range when last is not above first.
  CountingRange(T first, T last) : first_(first), last_(last > first ? last : first) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(last_); }
  bool empty() const { return first_ == last_; }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }

 private:
  T first_, last_;
};

}  // namespace wk
