// Transforms that reshape a text: trimming in several strengths, blank removal, case changes,
// diacritic folding, reversal, URL slugs, markup and punctuation removal, lines, words and the
// most common character. Pure functions; the mutating forms replace the receiver and return it.
// Case mapping uses the root locale, so the process locale never changes a result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/character.h"
#include "platform/text/text.h"

namespace wk {

// A set of scalars, on the platform's membership test. A character belongs to the set when all
// of its scalars do, so trimming never splits a letter from its combining marks: unlike
// text::trimmed, which removes single scalars, trimming here removes whole grapheme clusters.
class CharacterSet {
 public:
  static CharacterSet whitespacesAndNewlines();
  static CharacterSet characters(std::string_view members);  // the scalars of a text
  explicit CharacterSet(text::CharacterSet contains) : contains_(std::move(contains)) {}
  bool contains(char32_t c) const { return contains_(c); }
  bool containsCharacter(std::string_view character) const;

 private:
  text::CharacterSet contains_;
};

std::string trimmed(std::string_view s);  // whitespace and newlines off both ends
std::string& trim(std::string& s);
// trimmed, then runs of four, three and two spaces each made one space, one pass each.
std::string trimmedMore(std::string_view s);
// From the first character outside the set to the end / from the start to the last character
// outside the set; "" when every character is in the set.
std::string trimmedLeft(std::string_view s,
                        const CharacterSet& set = CharacterSet::whitespacesAndNewlines());
std::string trimmedRight(std::string_view s,
                         const CharacterSet& set = CharacterSet::whitespacesAndNewlines());
inline std::string ltrimmed(std::string_view s,
                            const CharacterSet& set = CharacterSet::whitespacesAndNewlines()) {
  return trimmedLeft(s, set);
}
inline std::string rtrimmed(std::string_view s,
                            const CharacterSet& set = CharacterSet::whitespacesAndNewlines()) {
  return trimmedRight(s, set);
}
// Every U+0020 and every line feed removed (tabs and other breaks stay).
std::string withoutSpacesAndNewLines(std::string_view s);

std::string lowercase(std::string_view s);
std::int64_t length(std::string_view s);  // in characters

// "hello big world" -> "helloBigWorld", "HELLO" -> "hello".
std::string camelCased(std::string_view s);
std::string& camelize(std::string& s);
// The first character upper-cased (it may grow: "ß" -> "SS"); the rest unchanged.
void firstCharacterUppercased(std::string& s);
// Diacritics removed ("Crème" -> "Creme").
std::string latinized(std::string_view s);
std::string& latinize(std::string& s);
Character lowercased(const Character& c);
Character uppercased(const Character& c);

// The characters in reverse order; a flag or a letter with its marks stays whole.
std::string& reverse(std::string& s);

// "Crème Brûlée & Co." -> "creme-brulee-&-co".
std::string toSlug(std::string_view s);

// Tags removed as a scanner finds them, then tabs, line feeds and "&nbsp;", then trimmed.
std::string flattenHTML(std::string_view s);
// Lower-cased without blanks, commas, full stops, brackets, hyphens and parentheses.
std::string cleanFormat(std::string_view s);

// Lines without their terminators (LF, CR, CR LF, NEL, U+2028, U+2029); "" has none.
std::vector<std::string> lines(std::string_view s);
// Pieces between whitespace, newlines and punctuation, empty ones dropped.
std::vector<std::string> words(std::string_view s);
std::int64_t wordCount(std::string_view s);
// The most frequent character outside spaces and line feeds; on a tie the one that
// reaches the top count first.
std::optional<Character> mostCommonCharacter(std::string_view s);

}  // namespace wk
