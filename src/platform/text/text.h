// Text core: Unicode work on UTF-8 texts through ICU, independent of the process locale.
// Invalid UTF-8 input is read with U+FFFD in place of the bad bytes; nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wk::text {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// Number of user-perceived characters (extended grapheme clusters).
// Bytes in the encoding an ICU converter name gives ("ISO-8859-2", "Shift_JIS", "UTF-16LE")
// decoded to UTF-8; nothing for an unknown converter or bytes the encoding does not define.
std::optional<std::string> decodedText(std::string_view bytes, const char* converter);

std::size_t graphemeCount(std::string_view text);
// The user-perceived characters in order ("e" + U+0301 and a two-indicator flag stay whole).
std::vector<std::string> graphemes(std::string_view text);
// The first grapheme cluster and the rest.
std::pair<std::string, std::string> splitFirstGrapheme(std::string_view text);

// The platform's whitespace set (Unicode White_Space minus line breaks) and the
// whitespace-and-newline set (all of Unicode White_Space).
bool isWhitespace(char32_t c);
bool isWhitespaceOrNewline(char32_t c);
std::string trimWhitespaceAndNewlines(std::string_view text);

// A set of characters, given by its membership test (isWhitespaceOrNewline is one).
using CharacterSet = std::function<bool(char32_t)>;
// The text without the set's scalars at either end; all of it gone leaves "". It goes scalar by
// scalar, so it may strip a combining mark's base; wk::CharacterSet's trimming keeps clusters
// whole.
std::string trimmed(std::string_view text, const CharacterSet& set);

// Are the texts canonically equivalent (equal after canonical decomposition), as text equality
// of the platform has it? Precomposed "\u00e9" equals "e\u0301"; case still counts.
bool canonicallyEqual(std::string_view a, std::string_view b);

// Is the text well-formed UTF-8 (no stray, overlong or surrogate sequences)?
bool isValidUtf8(std::string_view text);

// Case mapping with the root locale, so the user's language never changes a result
// (no Turkish dotless i).
std::string upper(std::string_view text);
std::string lower(std::string_view text);
// Word capitalisation: in every run delimited by spaces, tabs or line breaks, the first
// character goes to title case and the rest to lower case ("hELLO wORLD" -> "Hello World").
std::string capitalized(std::string_view text);

// The form texts are compared in: canonical decomposition, without non-spacing marks when
// `dropMarks`, case-folded when `foldCase`, then recomposed (NFC): ("\u00c4b", true, true) -> "ab".
std::string comparisonFold(std::string_view text, bool dropMarks, bool foldCase);

// Unicode general categories: letters are L and M, alphanumerics L, M and N, decimal digits Nd,
// punctuation P.
bool isLetter(char32_t c);
bool isAlphanumeric(char32_t c);
bool isDecimalDigit(char32_t c);
bool isPunctuation(char32_t c);

// The scalar that starts at byte `i` of the UTF-8 text (i < size), moving i past it; bad bytes
// read as U+FFFD, one sequence at a time.
char32_t nextScalar(std::string_view text, std::size_t& i);
// The byte length of the first scalar (0 for "").
std::size_t firstScalarLength(std::string_view text);

// Does text contain needle, ignoring case and diacritics? An empty needle is never contained.
bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view needle);

// The three matchers below run under one work and stack limit and answer nullopt when the pattern
// is invalid or the match runs past a limit, so a catastrophic pattern on a long text cannot
// stall the caller.

// Does the whole text match the ICU regular expression?
std::optional<bool> regexMatchesWhole(std::string_view text, std::string_view pattern);

// Is there a match of the ICU regular expression anywhere in text?
std::optional<bool> regexFinds(std::string_view text, std::string_view pattern);

// A match as a range of UTF-16 code units.
struct Utf16Range {
  std::size_t location = 0;
  std::size_t length = 0;
  friend bool operator==(const Utf16Range&, const Utf16Range&) = default;
};
// Every match of the ICU regular expression in text, left to right, as UTF-16 ranges (an empty
// match advances by one scalar).
std::optional<std::vector<Utf16Range>> regexMatchRanges(std::u16string_view text,
                                                        std::string_view pattern);

// A number scanner: skips leading whitespace and newlines, then reads the longest prefix of
// the form [+-]digits[.digits][(e|E)[+-]digits] with "." as the decimal separator. nullopt
// when no number starts there ("12,5" scans 12, "abc" none).
std::optional<double> scanDouble(std::string_view text);

// Percent-encodes every byte except the unreserved characters (A-Z a-z 0-9 - . _ ~) and those
// in `keep`: ("a b/c", "/") -> "a%20b/c".
std::string percentEncoded(std::string_view text, std::string_view keep);

// Removes percent escapes; nullopt when an escape is broken ("%zz", a lone "%") or the
// decoded bytes are not UTF-8 ("%FF").
std::optional<std::string> percentDecoded(std::string_view text);

// Number words of a locale (an ICU identifier such as "en_US"), through ICU's rule-based
// formats: ordinals ("1st", "22nd") and spelled-out numbers ("forty-two"). nullopt when ICU
// has no text for the locale.
std::optional<std::string> ordinalText(std::int64_t value, std::string_view locale);
std::optional<std::string> spelledOutText(std::int64_t value, std::string_view locale);
std::optional<std::string> spelledOutText(double value, std::string_view locale);
// A decimal in the locale's digits and separator, without grouping, cut towards zero to at most
// maxFractionDigits fraction digits ("1,5" for 1.59 with one digit in de_DE).
std::optional<std::string> decimalText(double value, int maxFractionDigits,
                                       std::string_view locale);
// The whole text read as a number of the locale, without grouping: ("1,5", "de_DE") -> 1.5;
// nullopt when the text is empty or anything is left over.
std::optional<double> parseDecimalText(std::string_view text, std::string_view locale);
// The locale's decimal separator ("," in de_DE); "." when ICU gives none.
std::string decimalSeparator(std::string_view locale);
// A number as an amount of the locale's currency ("$1,234.50" in en_US).
std::optional<std::string> currencyText(double value, std::string_view locale);

}  // namespace wk::text
