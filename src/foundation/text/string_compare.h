// Character-wise comparison shared by the string members: two characters are equal when their
// canonical forms are (precomposed "é" equals "e" + U+0301), unless the literal option asks for
// the exact scalars; the case and diacritic options fold before comparing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wk {

struct CompareOptions {
  unsigned bits = 0;
  static constexpr unsigned caseInsensitive = 1, diacriticInsensitive = 2, literal = 4;
};

// The form two texts are compared in under the options.
std::string comparisonForm(std::string_view text, CompareOptions options = {});
bool charactersEqual(std::string_view a, std::string_view b, CompareOptions options = {});

// Prefix and suffix tests on whole characters: "é" neither starts nor ends with "e", and the
// empty text is a prefix and suffix of every text.
bool hasPrefixCharacters(std::string_view text, std::string_view prefix);
bool hasSuffixCharacters(std::string_view text, std::string_view suffix);

// Byte ranges (offset, length) in text of the non-overlapping occurrences of needle, left to
// right, compared character by character as above ("e" + U+0301 is found as "é"), at most
// `limit` of them; none for an empty needle.
struct ByteRange {
  std::size_t offset = 0, length = 0;
};
std::vector<ByteRange> characterOccurrences(std::string_view text, std::string_view needle,
                                            std::size_t limit = SIZE_MAX);

}  // namespace wk
