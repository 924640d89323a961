// String members the rest of the system calls: literal replacement, first-letter
// capitalisation, blank removal, the containment-or-pattern test, the version text and the
// lenient number readers. Pure functions of their arguments, independent of the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace wk {

// Every occurrence of target, left to right, non-overlapping; an empty target changes nothing.
std::string replace(std::string_view s, std::string_view target, std::string_view with);
// "hello WORLD" -> "Hello WORLD"; texts under two characters get word capitalisation.
std::string capitalizeFirstLetter(std::string_view s);
inline std::string capitalizeFirst(std::string_view s) {
  return capitalizeFirstLetter(s);
}
// Trims whitespace and newlines at both ends, then removes every U+0020 ("  a b\tc \n" -> "ab\tc").
std::string nospace(std::string_view s);
// Contains needle ignoring case and diacritics, or else the whole text matches needle as an
// ICU regular expression (an invalid pattern does not match).
bool match(std::string_view s, std::string_view needle);
// "CFBundleShortVersionString" of the main bundle when it is a string.
std::optional<std::string> appVersion();
// The scanner's number at the start of the text (leading blanks skipped, "." as separator), or
// 0: "  21.5°C" -> 21.5, "12,5" -> 12, "abc" -> 0. (Named for the value kind they return:
// `float` and `double` are keywords here.)
float floatValue(std::string_view s);
double doubleValue(std::string_view s);

}  // namespace wk
