// Text core: Unicode work on UTF-8 texts through ICU, independent of the process locale.
// Invalid UTF-8 input is read with U+FFFD in place of the bad bytes; nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wk::text {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// Number of user-perceived characters (extended grapheme clusters).
std::size_t graphemeCount(std::string_view text);
// The first grapheme cluster and the rest.
std::pair<std::string, std::string> splitFirstGrapheme(std::string_view text);

// The platform's whitespace set (Unicode White_Space minus line breaks) and the
// whitespace-and-newline set (all of Unicode White_Space).
bool isWhitespace(char32_t c);
bool isWhitespaceOrNewline(char32_t c);
std::string trimWhitespaceAndNewlines(std::string_view text);

// Case mapping with the root locale, so the user's language never changes a result
// (no Turkish dotless i).
std::string upper(std::string_view text);
std::string lower(std::string_view text);
// Word capitalisation: in every run delimited by spaces, tabs or line breaks, the first
// character goes to title case and the rest to lower case ("hELLO wORLD" -> "Hello World").
std::string capitalized(std::string_view text);

// Does text contain needle, ignoring case and diacritics? An empty needle is never contained.
bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view needle);

// Does the whole text match the ICU regular expression? nullopt when the pattern is invalid.
std::optional<bool> regexMatchesWhole(std::string_view text, std::string_view pattern);

// A number scanner: skips leading whitespace and newlines, then reads the longest prefix of
// the form [+-]digits[.digits][(e|E)[+-]digits] with "." as the decimal separator. nullopt
// when no number starts there ("12,5" scans 12, "abc" none).
std::optional<double> scanDouble(std::string_view text);

// Percent-encodes every byte except the unreserved characters (A-Z a-z 0-9 - . _ ~) and those
// in `keep`: ("a b/c", "/") -> "a%20b/c".
std::string percentEncoded(std::string_view text, std::string_view keep);

}  // namespace wk::text

namespace wk::text {

// Number words of a locale (an ICU identifier such as "en_US"), through ICU's rule-based
// formats: ordinals ("1st", "22nd") and spelled-out numbers ("forty-two"). nullopt when ICU
// has no text for the locale.
std::optional<std::string> ordinalText(std::int64_t value, std::string_view locale);
std::optional<std::string> spelledOutText(std::int64_t value, std::string_view locale);
std::optional<std::string> spelledOutText(double value, std::string_view locale);
// A number as an amount of the locale's currency ("$1,234.50" in en_US).
std::optional<std::string> currencyText(double value, std::string_view locale);

}  // namespace wk::text
