/*
 * Reads and cuts texts by character position, by splitting the text into grapheme clusters and
 * joining the wanted ones again. The guarded forms for ranges run through window, which checks the
 * bounds and the arithmetic, while the plain forms clamp positions to the text. The in-place forms
 * call their value-returning counterparts and assign only a result that exists. Most calls split
 * the whole text anew, so their cost grows with its length even for an early position.
 */
#include "foundation/text/string_indexing.h"

#include <algorithm>

#include "platform/text/text.h"

namespace wk {

namespace {

using Characters = std::vector<std::string>;

// Needs 0 <= from and to <= cs.size(), which callers establish beforehand; from >= to gives "".
std::string joined(const Characters& cs, std::int64_t from, std::int64_t to) {
  std::string out;
  for (auto i = from; i < to; ++i) out += cs[static_cast<std::size_t>(i)];
  return out;
}

std::int64_t countOf(const Characters& cs) {
  return static_cast<std::int64_t>(cs.size());
}

// The window [max(0, lo), that + extent) when it lies within n characters.
std::optional<std::string> window(std::string_view s, std::int64_t lo, std::int64_t hi,
                                  std::int64_t extra) {
  // The extent is hi - lo + extra, where extra is 1 for a closed range. Bounds near the 64-bit
  // limits could overflow either step, so both are checked and an overflow counts as out of range.
  std::int64_t extent = 0;
  if (hi < lo || __builtin_sub_overflow(hi, lo, &extent) ||
      __builtin_add_overflow(extent, extra, &extent))
    return std::nullopt;
  Characters cs = text::graphemes(s);
  std::int64_t n = countOf(cs), start = std::max<std::int64_t>(0, lo);
  // Comparing with n - start avoids a sum that could overflow. On "abcdef", [4, 7) has extent 3
  // against 2 characters left and gives nullopt, while [6, 6) gives "".
  if (start > n || extent > n - start) return std::nullopt;
  return joined(cs, start, start + extent);
}

std::int64_t clamped(std::int64_t position, std::int64_t n) {
  return std::clamp<std::int64_t>(position, 0, n);
}

}  // namespace

std::optional<std::string> firstCharacterAsString(std::string_view s) {
  // An empty text has no first character to hand out, so it is answered before the split.
  if (s.empty()) return std::nullopt;
  return text::splitFirstGrapheme(s).first;
}

std::optional<std::string> lastCharacterAsString(std::string_view s) {
  if (s.empty()) return std::nullopt;
  // back() on an empty list is undefined, hence the test above.
  return text::graphemes(s).back();
}

std::optional<Character> safe(std::string_view s, std::int64_t position) {
  Characters cs = text::graphemes(s);
  if (position < 0 || position >= countOf(cs)) return std::nullopt;
  return Character{cs[static_cast<std::size_t>(position)]};
}

std::optional<std::string> safe(std::string_view s, Range r) {
  return window(s, r.lo, r.hi, 0);
}

std::optional<std::string> safe(std::string_view s, ClosedRange r) {
  return window(s, r.lo, r.hi, 1);
}

std::optional<std::string> subscript(std::string_view s, Range r) {
  // A negative lo is refused here because window would move it to 0 and still return text.
  if (r.lo < 0) return std::nullopt;
  return window(s, r.lo, r.hi, 0);
}

std::optional<std::string> slicing(std::string_view s, std::int64_t start, std::int64_t length) {
  Characters cs = text::graphemes(s);
  std::int64_t n = countOf(cs);
  if (start < 0 || length < 0 || start >= n) return std::nullopt;
  // The remaining count is compared instead of start + length, which could overflow. On "abcdef",
  // start 4 and length 10 end at 6 and give "ef".
  return joined(cs, start, length > n - start ? n : start + length);
}

std::string& slice(std::string& s, std::int64_t start, std::int64_t length) {
  if (auto r = slicing(s, start, length)) s = *r;
  return s;
}

std::string& sliceFromTo(std::string& s, std::int64_t from, std::int64_t to) {
  if (from > to) return s;
  // A negative from keeps the extent of the range: -2 to 1 on "abcdef" leaves "abc".
  if (auto r = safe(s, Range{from, to})) s = *r;
  return s;
}

std::string& sliceAt(std::string& s, std::int64_t i) {
  std::int64_t n = static_cast<std::int64_t>(text::graphemeCount(s));
  if (i >= n) return s;
  // A negative i makes the extent larger than the text, for example 7 characters from -1 on
  // "abcdef", so the window is nullopt and s stays.
  if (auto r = safe(s, Range{i, n})) s = *r;
  return s;
}

std::size_t index(std::string_view s, std::int64_t position) {
  Characters cs = text::graphemes(s);
  std::int64_t end = clamped(position, countOf(cs));
  std::size_t offset = 0;
  // Sums byte lengths, because a character may take several bytes: position 1 in "éa" is offset 2
  // when "é" is precomposed.
  for (std::int64_t i = 0; i < end; ++i) offset += cs[static_cast<std::size_t>(i)].size();
  return offset;
}

std::string substringTo(std::string_view s, std::int64_t position) {
  // Cuts at the same offset as substringFrom, so for one position the two results joined give s
  // again.
  return std::string(s.substr(0, index(s, position)));
}

std::string substringFrom(std::string_view s, std::int64_t position) {
  return std::string(s.substr(index(s, position)));
}

std::string substring(std::string_view s, Range r) {
  Characters cs = text::graphemes(s);
  // Each end is clamped by itself, so the range may shrink: [-2, 3) on "abcdef" gives "abc", where
  // safe would keep the extent of 5 and give "abcde".
  std::int64_t n = countOf(cs), lo = clamped(r.lo, n), hi = clamped(r.hi, n);
  return lo < hi ? joined(cs, lo, hi) : std::string();
}

std::string insert(std::string_view s, std::int64_t position, std::string_view inserted) {
  Characters cs = text::graphemes(s);
  std::int64_t n = countOf(cs);
  // Position n is allowed and appends.
  if (position < 0 || position > n) return std::string(s);
  return joined(cs, 0, position) + std::string(inserted) + joined(cs, position, n);
}

std::vector<std::string> explode(std::string_view s, const Character& separator) {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::string& c : text::graphemes(s)) {
    if (c == separator.text) {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before the next piece is
      // collected.
      piece.clear();
    } else {
      piece += c;
    }
  }
  // The last piece has no separator after it and is added here.
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::string truncated(std::string_view s, std::int64_t length,
                      std::optional<std::string_view> trailing) {
  Characters cs = text::graphemes(s);
  // A length equal to the count also returns the text unchanged, so the marker appears only when
  // something was cut: "abcdef" at 3 gives "abc...", at 6 "abcdef".
  if (length <= 0 || length >= countOf(cs)) return std::string(s);
  return joined(cs, 0, length) + std::string(trailing.value_or(""));
}

std::string& truncate(std::string& s, std::int64_t length,
                      std::optional<std::string_view> trailing) {
  return s = truncated(s, length, trailing);
}

}  // namespace wk
