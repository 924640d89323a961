// Tests and searches on texts and characters: character classes, URL and e-mail validation,
// containment, prefix, suffix and occurrence counting, pattern search, emoji detection and the
// longest common suffix. Pure; independent of the process locale (isNumeric reads the time
// context's locale for its decimal separator). Patterns run under a work limit, so a hostile
// text gives false instead of stalling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/character.h"
#include "foundation/text/string_compare.h"

namespace wk {

// Character classes, tested per scalar: digits are Nd, letters L and M, alphanumerics L, M, N.
bool hasNumbers(std::string_view s);
bool hasLetters(std::string_view s);
bool isAlphabetic(std::string_view s);    // letters and no digit
bool isAlphaNumeric(std::string_view s);  // letters and digits and nothing else
bool isDigits(std::string_view s);        // every scalar a digit; "" qualifies
// A decimal number in the current locale's notation, alone apart from surrounding blanks.
bool isNumeric(std::string_view s);
bool isWhitespace(std::string_view s);  // nothing but whitespace and newlines; "" qualifies
bool containEmoji(std::string_view s);  // some scalar in the emoji ranges
bool isEmoji(const Character& c);       // the first scalar in the emoji ranges

// False for ""; otherwise whether no character repeats ("aA" is unique).
bool hasUniqueCharacters(std::string_view s);

// URL validation by the code base's one URL rule (see platform/net/url.h). Scheme tests are
// exact on the text as written, so "HTTPS://x" is no https URL.
bool isValidUrl(std::string_view s);
bool isValidSchemedUrl(std::string_view s);
bool isValidHttpsUrl(std::string_view s);
bool isValidHttpUrl(std::string_view s);
bool isValidFileUrl(std::string_view s);
bool isValidEmail(std::string_view s);

// Containment; an empty needle is never found. Case-insensitive search folds case.
bool contains(std::string_view s, std::string_view needle, bool caseSensitive = true);
// Non-overlapping occurrences left to right ("aa" in "aaa" is 1), canonically equivalent texts
// matching ("e" + U+0301 counts as "é"); 0 for an empty needle.
std::int64_t count(std::string_view s, std::string_view needle, bool caseSensitive = true);
// Prefix and suffix tests on whole characters ("é" does not start with "e").
bool starts(std::string_view s, std::string_view prefix, bool caseSensitive = true);
bool ends(std::string_view s, std::string_view suffix, bool caseSensitive = true);
// A match of the ICU pattern anywhere in the text; false for an invalid pattern.
bool matches(std::string_view s, std::string_view pattern);

// The receiver's longest run of trailing characters equal, character by character under the
// options, to the argument's end; in the receiver's own letter case.
std::string commonSuffix(std::string_view s, std::string_view other, CompareOptions options = {});

}  // namespace wk
