// Character-wise comparison shared by the string members: two characters are equal when their
// canonical forms are (precomposed "é" equals "e" + U+0301), unless the literal option asks for
// the exact scalars; the case and diacritic options fold before comparing.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace wk
