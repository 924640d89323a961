/*
 * Pins how positions and ranges map to characters, and what happens when they fall outside the
 * text. The subscripts and slicing then give an empty optional, the slice, sliceFromTo and sliceAt
 * calls and insert give the text as it was, and index and the substring functions clamp. Positions
 * count whole characters, while index turns one into a byte offset in the UTF-8 text.
 */
#include "foundation/text/string_indexing.h"

#include <gtest/gtest.h>

#include <climits>

namespace wk {
namespace {

using Opt = std::optional<std::string>;

TEST(StringIndexing, SingleCharacters) {
  EXPECT_EQ(firstCharacterAsString("e\u0301x"), "e\u0301");
  EXPECT_EQ(lastCharacterAsString("x\U0001F1E9\U0001F1EA"), "\U0001F1E9\U0001F1EA");
  EXPECT_EQ(firstCharacterAsString(""), std::nullopt);
  EXPECT_EQ(lastCharacterAsString(""), std::nullopt);

  EXPECT_EQ(safe("abcdef", 0), Character{"a"});
  EXPECT_EQ(safe("abcdef", 5), Character{"f"});
  EXPECT_EQ(safe("abcdef", 6), std::nullopt);
  EXPECT_EQ(safe("abcdef", -1), std::nullopt);
  // "é" is two scalars here but takes one position, so "b" sits at 2.
  EXPECT_EQ(safe("ae\u0301b", 1), Character{"e\u0301"});
  EXPECT_EQ(safe("ae\u0301b", 2), Character{"b"});
}

TEST(StringIndexing, RangeSubscripts) {
  // A negative lower bound slides the window to the start: [-2, 1) is 3 long and gives "abc", and
  // the closed range is 4 long and gives "abcd". The plain subscript refuses a negative bound
  // instead. A window that runs past the last character is refused whole, not cut, yet an empty
  // one at position 6 is valid.
  struct Case {
    std::int64_t lo, hi;
    Opt halfOpen, closed, plain;
  } cases[] = {
      {2, 4, "cd", "cde", "cd"},
      {4, 8, {}, {}, {}},
      {6, 6, "", {}, ""},
      {2, 5, "cde", "cdef", "cde"},
      {2, 6, "cdef", {}, "cdef"},
      {0, 6, "abcdef", {}, "abcdef"},
      {-2, 1, "abc", "abcd", {}},  // the window keeps its length from the start
      {-1, 2, "abc", "abcd", {}},
      {-10, -8, "ab", "abc", {}},
      {7, 7, {}, {}, {}},
      {4, 2, {}, {}, {}},  // reversed: no window
      {INT64_MIN, INT64_MAX, {}, {}, {}},
      {0, INT64_MAX, {}, {}, {}},
  };
  // The widest rows guard the arithmetic: INT64_MAX minus INT64_MIN does not fit in 64 signed
  // bits, nor does the length 2^63 of the closed range from 0 to INT64_MAX.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.lo << ", " << c.hi << ")");
    EXPECT_EQ(safe("abcdef", Range{c.lo, c.hi}), c.halfOpen);
    EXPECT_EQ(safe("abcdef", ClosedRange{c.lo, c.hi}), c.closed);
    EXPECT_EQ(subscript("abcdef", Range{c.lo, c.hi}), c.plain);
  }
  // Positions count characters, not bytes.
  EXPECT_EQ(safe("\U0001F1E9\U0001F1EAe\u0301z", Range{1, 3}), "e\u0301z");
}

// The length is cut to what is left, but the start must name an existing character, so 6 is
// refused in a text of six and 0 in an empty one. In the last row start plus length would overflow
// if added before the cut.
TEST(StringIndexing, Slicing) {
  struct Case {
    std::int64_t start, length;
    Opt result;
  } cases[] = {
      {2, 10, "cdef"}, {6, 1, {}},  {1, 0, ""},          {0, 2, "ab"},
      {-1, 2, {}},     {2, -1, {}}, {5, INT64_MAX, "f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << "+" << c.length);
    EXPECT_EQ(slicing("abcdef", c.start, c.length), c.result);
    std::string s = "abcdef";
    EXPECT_EQ(slice(s, c.start, c.length), c.result.value_or("abcdef"));
  }
  EXPECT_EQ(slicing("", 0, 0), std::nullopt);

  std::string s = "abcdef";
  // Reversed bounds leave s intact, which the next call relies on.
  EXPECT_EQ(sliceFromTo(s, 5, 2), "abcdef");
  EXPECT_EQ(sliceFromTo(s, 1, 3), "bc");
  s = "abcdef";
  // The end is not cut to the text as a length is in slicing: [4, 9) gives the whole text, not
  // "ef".
  EXPECT_EQ(sliceFromTo(s, 4, 9), "abcdef");
  EXPECT_EQ(sliceAt(s, -1), "abcdef");
  EXPECT_EQ(sliceAt(s, 6), "abcdef");
  EXPECT_EQ(sliceAt(s, 2), "cdef");
}

TEST(StringIndexing, PlainPositionsClamp) {
  std::string text = "a\u00e9\U0001F1E9\U0001F1EAz";  // 4 characters, 12 bytes
  // "a" takes 1 byte, "é" 2 and the flag 8, so position 2 starts at byte 3 and position 3 at byte
  // 11.
  EXPECT_EQ(index(text, 0), 0u);
  EXPECT_EQ(index(text, 2), 3u);
  EXPECT_EQ(index(text, 3), 11u);
  EXPECT_EQ(index(text, 99), text.size());
  EXPECT_EQ(index(text, -3), 0u);

  EXPECT_EQ(substringTo(text, 2), "a\u00e9");
  EXPECT_EQ(substringFrom(text, 3), "z");
  EXPECT_EQ(substringTo(text, -1), "");
  EXPECT_EQ(substringFrom(text, 10), "");
  EXPECT_EQ(substring(text, Range{1, 3}), "\u00e9\U0001F1E9\U0001F1EA");
  EXPECT_EQ(substring(text, Range{-5, 99}), text);
  // Reversed bounds give empty text rather than an error.
  EXPECT_EQ(substring(text, Range{3, 1}), "");
}

TEST(StringIndexing, InsertExplodeTruncate) {
  // The position just past the last character is valid and appends; one further, or below zero,
  // inserts nothing.
  EXPECT_EQ(insert("abcdef", 6, "XY"), "abcdefXY");
  EXPECT_EQ(insert("abcdef", 7, "XY"), "abcdef");
  EXPECT_EQ(insert("abcdef", 0, "XY"), "XYabcdef");
  EXPECT_EQ(insert("abcdef", -1, "XY"), "abcdef");
  EXPECT_EQ(insert("e\u0301e", 1, "|"), "e\u0301|e");

  // Empty pieces from leading, doubled and trailing separators are dropped.
  EXPECT_EQ(explode(",a,,b,", Character{","}), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(explode("", Character{","}).empty());
  // The separator "e" does not split the character "é".
  EXPECT_EQ(explode("ae\u0301eb", Character{"e"}), (std::vector<std::string>{"ae\u0301", "b"}));

  // The length counts the characters kept, and the marker comes on top: 3 of "abcdef" gives
  // "abc...", which is no shorter than the original. No marker is added where nothing is cut, and
  // a length of zero or less cuts nothing.
  struct Case {
    const char* text;
    std::int64_t length;
    std::optional<std::string_view> marker;
    const char* out;
  } cases[] = {
      {"abcdef", 3, "...", "abc..."},
      {"abcdef", 6, "...", "abcdef"},
      {"abcdef", 9, "...", "abcdef"},
      {"abcdef", 0, "...", "abcdef"},
      {"abcdef", -2, "...", "abcdef"},
      {"", 3, "...", ""},
      {"abcdef", 3, std::nullopt, "abc"},
      {"e\u0301e\u0301e\u0301", 2, "\u2026", "e\u0301e\u0301\u2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(truncated(c.text, c.length, c.marker), c.out);
    std::string s = c.text;
    EXPECT_EQ(truncate(s, c.length, c.marker), c.out);
    EXPECT_EQ(s, c.out);
  }
  EXPECT_EQ(truncated("abcdef", 2), "ab...");
}

}  // namespace
}  // namespace wk
