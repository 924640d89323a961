/*
 * Answers yes-or-no questions about a text, counts occurrences and finds a shared ending.
 * Character class tests walk the Unicode scalars, URL tests build on one shared parse and then
 * look at the scheme, and pattern tests treat a regex failure as no match. Searches and affix
 * tests fold through the comparison helpers or lower-case both sides first, so that the same rule
 * applies to text and needle.
 */
#include "foundation/text/string_queries.h"

#include <set>

#include "foundation/text/unicode_sets.h"
#include "platform/net/url.h"
#include "platform/text/text.h"
#include "platform/time/date.h"

namespace wk {

namespace {

// Both ends of a range belong to it. ASCII lies below all the ranges, so a plain digit or "#" does
// not count.
bool inEmojiRanges(char32_t c) {
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x20D0, 0x20FF},   {0x238C, 0x2454},   {0x1F018, 0x1F270}, {0x1F900, 0x1F9FF},
      {0xFE00, 0xFE0F},   {0xE0020, 0xE007F}, {0x2700, 0x27BF},   {0x2600, 0x26FF},
      {0x1F1E6, 0x1F1FF}, {0x1F680, 0x1F6FF}, {0x1F300, 0x1F5FF}, {0x1F600, 0x1F64F}};
  for (auto [lo, hi] : kRanges)
    if (c >= lo && c <= hi) return true;
  return false;
}

// The decimal separator of the time context's locale ("," in de_DE).
std::string decimalSeparator() {
  return text::decimalSeparator(TimeContext::current().locale);
}

// from must not exceed s.size(), since substr throws beyond it.
bool isBlank(std::string_view s, std::size_t from) {
  return unicode::everyScalar(s.substr(from), text::isWhitespaceOrNewline);
}

// The text between the scheme and its colon as written, or "" when the URL has no scheme.
std::string_view writtenScheme(std::string_view s, const QUrl& url) {
  return s.substr(0, static_cast<std::size_t>(url.scheme().size()));
}

// Local part (dot-atom or quoted), "@", then a domain name or an address literal.
constexpr std::string_view kEmailPattern =
    R"(^(?:[\p{L}0-9!#$%\&'*+/=?\^_`\{\|\}~\-]+(?:\.[\p{L}0-9!#$%\&'*+/=?\^_`\{\|\}~\-]+)*)"
    R"(|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))"
    R"(@(?:(?:[\p{L}0-9](?:[a-z0-9\-]*[\p{L}0-9])?\.)+[\p{L}0-9](?:[\p{L}0-9\-]*[\p{L}0-9])?)"
    R"(|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)"
    R"(|[\p{L}0-9\-]*[\p{L}0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f])"
    R"(|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\])$)";

}  // namespace

bool hasNumbers(std::string_view s) {
  return unicode::anyScalar(s, unicode::isDecimalDigit);
}

bool hasLetters(std::string_view s) {
  return unicode::anyScalar(s, unicode::isLetter);
}

// One letter is enough and only decimal digits rule a text out, so "a-b" passes.
bool isAlphabetic(std::string_view s) {
  return hasLetters(s) && !hasNumbers(s);
}

// Needs both kinds and nothing else: "ab1" passes, "ab" and "a b1" do not.
bool isAlphaNumeric(std::string_view s) {
  return hasLetters(s) && hasNumbers(s) && unicode::everyScalar(s, unicode::isAlphanumeric);
}

bool isDigits(std::string_view s) {
  return unicode::everyScalar(s, unicode::isDecimalDigit);
}

// Scans by hand with p as the shared cursor: blanks, an optional sign, digits with the separator
// of the current locale, an optional exponent, blanks. Each part moves p only over what it
// accepts, so whatever is left over makes the last test fail.
bool isNumeric(std::string_view s) {
  std::size_t p = unicode::skipScalars(s, text::isWhitespaceOrNewline);
  // Moves p over a run of ASCII digits and returns how many there were; 0 means that p did not
  // move.
  auto digits = [&] {
    std::size_t start = p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
    return p - start;
  };
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
  // Digits on one side of the separator are enough. With "," as separator, "12,5" counts 2 and 1,
  // and both "5," and ",5" pass, but "," alone has no digit and fails.
  std::size_t whole = digits(), fraction = 0;
  std::string separator = decimalSeparator();
  if (s.substr(p).starts_with(separator)) {
    std::size_t save = p;
    p += separator.size();
    fraction = digits();
    if (whole + fraction == 0) p = save;
  }
  if (whole + fraction == 0) return false;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    std::size_t save = p++;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    // An "e" without digits is handed back, so "1e" and "1e+" stop before the "e" and fail the
    // blank test, while "1e5" passes.
    if (digits() == 0) p = save;
  }
  return isBlank(s, p);
}

bool isWhitespace(std::string_view s) {
  return isBlank(s, 0);
}

// One scalar within the ranges is enough. The keycap "1" + U+FE0F + U+20E3 therefore counts here,
// but not in isEmoji, which looks at the digit in front.
bool containEmoji(std::string_view s) {
  return unicode::anyScalar(s, inEmojiRanges);
}

bool isEmoji(const Character& c) {
  bool first = false;
  unicode::everyScalar(c.text, [&](char32_t scalar) {
    first = inEmojiRanges(scalar);
    // Returning false stops the walk after the first scalar; an empty text leaves first at false.
    return false;
  });
  return first;
}

bool hasUniqueCharacters(std::string_view s) {
  // An empty text is answered with false, although it repeats nothing.
  if (s.empty()) return false;
  // Holds comparison forms instead of raw bytes, so a precomposed "é" and "e" + U+0301 count as a
  // repetition. The first failed insert ends the search.
  std::set<std::string> seen;
  for (const std::string& c : text::graphemes(s))
    if (!seen.insert(comparisonForm(c)).second) return false;
  return true;
}

bool isValidUrl(std::string_view s) {
  return urlReferenceFromText(s).has_value();
}

bool isValidSchemedUrl(std::string_view s) {
  auto url = urlReferenceFromText(s);
  return url && !url->scheme().isEmpty();
}

bool isValidHttpsUrl(std::string_view s) {
  auto url = urlReferenceFromText(s);
  return url && writtenScheme(s, *url) == "https";
}

bool isValidHttpUrl(std::string_view s) {
  auto url = urlReferenceFromText(s);
  return url && writtenScheme(s, *url) == "http";
}

bool isValidFileUrl(std::string_view s) {
  auto url = urlReferenceFromText(s);
  return url && url->scheme() == QLatin1String("file");
}

bool isValidEmail(std::string_view s) {
  // The pattern is anchored with ^ and $, so an address inside a longer sentence does not match
  // even though regexFinds searches.
  return text::regexFinds(s, kEmailPattern).value_or(false);
}

bool contains(std::string_view s, std::string_view needle, bool caseSensitive) {
  if (needle.empty()) return false;
  CompareOptions options{caseSensitive ? 0u : CompareOptions::caseInsensitive};
  std::string folded = comparisonForm(needle, options);
  // A needle that folds to nothing would be found at position 0 of any text, so it is ruled out
  // first. The search runs over the folded bytes, not cluster by cluster as in count.
  return !folded.empty() && comparisonForm(s, options).find(folded) != std::string::npos;
}

std::int64_t count(std::string_view s, std::string_view needle, bool caseSensitive) {
  if (needle.empty()) return 0;
  if (caseSensitive) return std::int64_t(characterOccurrences(s, needle).size());
  // Both sides are lower-cased before the search, and hits do not overlap: "aa" in "AAAA" counts
  // 2.
  return std::int64_t(characterOccurrences(text::lower(s), text::lower(needle)).size());
}

namespace {

template <typename Test>
bool affixTest(std::string_view s, std::string_view affix, bool caseSensitive, Test test) {
  if (caseSensitive) return test(s, affix);
  // The lowered strings are temporaries that live until test returns, so test may view them but
  // must not keep the views.
  return test(text::lower(s), text::lower(affix));
}

}  // namespace

bool starts(std::string_view s, std::string_view prefix, bool caseSensitive) {
  return affixTest(s, prefix, caseSensitive, hasPrefixCharacters);
}

bool ends(std::string_view s, std::string_view suffix, bool caseSensitive) {
  return affixTest(s, suffix, caseSensitive, hasSuffixCharacters);
}

bool matches(std::string_view s, std::string_view pattern) {
  // A match anywhere in s is enough; the pattern needs its own anchors to cover the whole text.
  return text::regexFinds(s, pattern).value_or(false);
}

// Walks back from both ends while the characters are equal under the options, then returns the
// shared part as s spells it. For "testing" and "king", "g", "n" and "i" agree, "t" and "k" differ
// at i = 3, so start is 4 and the result "ing".
std::string commonSuffix(std::string_view s, std::string_view other, CompareOptions options) {
  if (s.empty() || other.empty()) return {};
  auto mine = text::graphemes(s), theirs = text::graphemes(other);
  // The sizes are at least 1 after the test above, so the subtractions do not wrap.
  std::size_t i = mine.size() - 1, j = theirs.size() - 1, start = 0;
  while (true) {
    if (!charactersEqual(mine[i], theirs[j], options)) {
      // If the last characters already differ, start equals mine.size() and the result is "".
      start = i + 1;
      break;
    }
    // Checked before the decrement because the indices are unsigned and would wrap below 0.
    // Character i has just matched, so it belongs to the result.
    if (i == 0 || j == 0) {
      start = i;
      break;
    }
    --i, --j;
  }
  std::string out;
  for (std::size_t k = start; k < mine.size(); ++k) out += mine[k];
  return out;
}

}  // namespace wk
