// Access to a text by character position (grapheme clusters, from 0): first and last
// character, guarded subscripts that give nullopt instead of failing, slices by start and
// length or by bounds, substrings, insertion, splitting and truncation. Positions outside the
// text never reach undefined behaviour: the guarded forms give nullopt, the plain forms clamp
// to the text. The slice and truncate forms replace the receiver and return its new value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/character.h"

namespace wk {

// [lo, hi) and [lo, hi] in character positions. A range with hi below lo (hi below lo - 1 for
// a closed range) selects nothing: the guarded forms give nullopt for it.
struct Range {
  std::int64_t lo = 0, hi = 0;
};
struct ClosedRange {
  std::int64_t lo = 0, hi = 0;
};

std::optional<std::string> firstCharacterAsString(std::string_view s);
std::optional<std::string> lastCharacterAsString(std::string_view s);

// The character at a position; nullopt outside [0, n).
std::optional<Character> safe(std::string_view s, std::int64_t position);
// The window starts at max(0, lo) and keeps the range's own length, so [-2, 1) on "abcdef" is
// "abc"; nullopt when the window reaches past the end.
std::optional<std::string> safe(std::string_view s, Range r);
std::optional<std::string> safe(std::string_view s, ClosedRange r);
// The unlabelled subscript: nullopt when lo < 0 or hi > n.
std::optional<std::string> subscript(std::string_view s, Range r);

// nullopt when start < 0, length < 0 or start >= n; cut at the end of the text.
std::optional<std::string> slicing(std::string_view s, std::int64_t start, std::int64_t length);
std::string& slice(std::string& s, std::int64_t start, std::int64_t length);
// The guarded window [from, to) (unchanged when from > to or the window is nullopt) and the
// guarded window from i to the end (unchanged when i >= n or i < 0).
std::string& sliceFromTo(std::string& s, std::int64_t from, std::int64_t to);
std::string& sliceAt(std::string& s, std::int64_t i);

// The byte offset of the character position, clamped to the text (negative counts back from
// nothing, so it clamps to 0).
std::size_t index(std::string_view s, std::int64_t position);
// Characters before / from the position, and the characters of a range; positions clamp to
// [0, n] and a reversed range gives "".
std::string substringTo(std::string_view s, std::int64_t position);
std::string substringFrom(std::string_view s, std::int64_t position);
std::string substring(std::string_view s, Range r);

// The text with `inserted` at the position; the text unchanged for a position outside [0, n].
std::string insert(std::string_view s, std::int64_t position, std::string_view inserted);
// The pieces between separators, empty pieces dropped.
std::vector<std::string> explode(std::string_view s, const Character& separator);

// The first `length` characters and the marker when 0 < length < n; otherwise unchanged.
// Pass std::nullopt for no marker.
std::string truncated(std::string_view s, std::int64_t length,
                      std::optional<std::string_view> trailing = "...");
std::string& truncate(std::string& s, std::int64_t length,
                      std::optional<std::string_view> trailing = "...");

}  // namespace wk
