/*
 * Tests questions and searches on text: character classes, numeric and uniqueness checks, URL and
 * email validation, patterns, counting and common suffixes. Tables put the answers of related
 * functions side by side in one row, so their differences show. Searches compare whole characters,
 * and canonically equivalent spellings are equal. The numeric check reads the locale from a pinned
 * context, and pattern matching is bounded in time.
 */
#include "foundation/text/string_queries.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/time/date.h"
#include "test_support.h"

namespace wk {
namespace {

// Combining marks, non-ASCII digits and flags are where byte-wise or code-unit classes go wrong.
TEST(StringQueries, CharacterClasses) {
  struct Case {
    const char* text;
    bool numbers, letters, alphabetic, alphaNumeric, digits, whitespace, emoji;
  } cases[] = {
      {"", false, false, false, false, true, true, false},
      {"abc", false, true, true, false, false, false, false},
      {"abc1", true, true, false, true, false, false, false},
      {"ab12", true, true, false, true, false, false, false},
      {"ab 12", true, true, false, false, false, false, false},
      {"12.5", true, false, false, false, false, false, false},
      {"\u0663\u0664", true, false, false, false, true, false, false},  // Arabic-Indic digits
      {"1\u0301", true, true, false, true, false, false, false},        // digit + combining mark
      {"e\u0301", false, true, true, false, false, false, false},
      {"\t\n \u00a0", false, false, false, false, false, true, false},
      {"I \u2764 it", false, true, true, false, false, false, true},
      {"\U0001F1E9\U0001F1EA", false, false, false, false, false, false, true},
      {"\u00b2", false, false, false, false, false, false, false},  // No, not Nd
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(hasNumbers(c.text), c.numbers);
    EXPECT_EQ(hasLetters(c.text), c.letters);
    EXPECT_EQ(isAlphabetic(c.text), c.alphabetic);
    EXPECT_EQ(isAlphaNumeric(c.text), c.alphaNumeric);
    EXPECT_EQ(isDigits(c.text), c.digits);
    EXPECT_EQ(isWhitespace(c.text), c.whitespace);
    EXPECT_EQ(containEmoji(c.text), c.emoji);
  }

  EXPECT_TRUE(isEmoji(Character{"\U0001F1E9\U0001F1EA"}));
  EXPECT_TRUE(isEmoji(Character{"\U0001F600"}));
  EXPECT_FALSE(isEmoji(Character{"a\u20D0"}));  // only the first scalar counts
  // An empty character has no first scalar to judge.
  EXPECT_FALSE(isEmoji(Character{}));
}

TEST(StringQueries, NumericFollowsTheCurrentLocale) {
  TimeSettings settings;
  settings.locale = "en_US";
  {
    ScopedTimeContext pin(settings);
    // Outer blanks, a sign and an exponent are accepted, but there must be a digit before the
    // exponent, which "e5" lacks.
    for (const char* yes : {"12.5", " 7 ", "-3", "+0.5", "1e3", "7\n"})
      EXPECT_TRUE(isNumeric(yes)) << yes;
    for (const char* no : {"7a", "", " ", "12,5", ".", "1.2.3", "e5"})
      EXPECT_FALSE(isNumeric(no)) << no;
  }
  settings.locale = "de_DE";
  // The en_US pin ended with the block above, so this one alone decides: the comma is now the
  // decimal sign and the same "12.5" fails.
  ScopedTimeContext pin(settings);
  EXPECT_TRUE(isNumeric("12,5"));
  EXPECT_FALSE(isNumeric("12.5"));
}

TEST(StringQueries, UniqueCharactersAreWholeCharacters) {
  // Empty text does not count as unique, although it has no repeats.
  EXPECT_FALSE(hasUniqueCharacters(""));
  EXPECT_TRUE(hasUniqueCharacters("abc"));
  EXPECT_FALSE(hasUniqueCharacters("abca"));
  EXPECT_TRUE(hasUniqueCharacters("aA"));
  EXPECT_TRUE(hasUniqueCharacters("e\u0301e"));        // é and e differ
  EXPECT_FALSE(hasUniqueCharacters("\u00e9e\u0301"));  // the same é, composed and not
  // Both flags are built from the same two scalars in opposite order, so a comparison by scalar
  // would report repeats.
  EXPECT_TRUE(hasUniqueCharacters("\U0001F1E9\U0001F1EA\U0001F1EA\U0001F1E9"));  // DE, ED
}

TEST(StringQueries, UrlValidation) {
  // The checks narrow from left to right: any valid reference, then one with a scheme, then one
  // exact scheme. "HTTPS" in capitals therefore passes the second and fails the third. An escape
  // needs two hex digits after "%", so "%zz" and "%4" make the whole text invalid, and a raw "ü"
  // in the host is refused.
  struct Case {
    const char* text;
    bool url, schemed, https, http, file;
  } cases[] = {
      {"https://example.com/a?b=c", true, true, true, false, false},
      {"http://example.com", true, true, false, true, false},
      {"HTTPS://example.com", true, true, false, false, false},  // exact scheme test
      {"file:///tmp/a.txt", true, true, false, false, true},
      {"a/b.html", true, false, false, false, false},  // a relative reference
      {"", false, false, false, false, false},
      {"https://exa mple.com", false, false, false, false, false},
      {"https://example.com/%zz", false, false, false, false, false},
      {"https://example.com/%4", false, false, false, false, false},
      {"https://b\u00fccher.de", false, false, false, false, false},
      {"https://example.com/%C3%BC", true, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isValidUrl(c.text), c.url);
    EXPECT_EQ(isValidSchemedUrl(c.text), c.schemed);
    EXPECT_EQ(isValidHttpsUrl(c.text), c.https);
    EXPECT_EQ(isValidHttpUrl(c.text), c.http);
    EXPECT_EQ(isValidFileUrl(c.text), c.file);
  }
}

TEST(StringQueries, EmailValidation) {
  // The whole text has to match, so a blank at either end is enough to fail. A host name needs a
  // dot, a bracketed address needs numbers up to 255, which rules out 256, and a quoted local part
  // may hold an "@" of its own. A dot may not end the local part.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"jane@example.com", true},
      {"jane.doe+tag@mail.example.co", true},
      {"j\u00f6rg@example.m\u00fcnchen", true},
      {"jane@b\u00fccher.de", false},  // non-ASCII only at an inner label's ends
      {"\"odd@local\"@example.com", true},
      {"\"odd local\"@example.com", false},  // no blank inside quotes
      {"jane@[192.168.0.1]", true},
      {"jane@[192.168.0.256]", false},
      {"jane@exAmple.com", false},  // inner label: lower-case ASCII only between its ends
      {"jane@Example.com", true},   // ...but its first character may be any letter
      {"jane@example.COM", true},
      {"jane@example.com ", false},
      {" jane@example.com", false},
      {"jane@example", false},
      {"jane@@example.com", false},
      {"jane.@example.com", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isValidEmail(c.text), c.valid) << c.text;
}

// A domain of many labels with a bad end makes the pattern backtrack quadratically; the work
// limit turns that into a quick "no".
TEST(StringQueries, HostileEmailFinishesAtOnce) {
  std::string hostile = "a@";
  for (int i = 0; i < 100000; ++i) hostile += "a.";
  hostile += "!";
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(isValidEmail(hostile));
  // The nested repeats can split 30 letters in 2^29 ways, about 537 million, and the "!" defeats
  // each of them, so an unbounded search would go on for very long.
  EXPECT_FALSE(matches(std::string(30, 'a') + "!", "^(a+)+$"));
  // The limit covers both calls together. A steady clock is used because a change of the system
  // time does not move it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(StringQueries, Searches) {
  EXPECT_TRUE(contains("hello world", "WORLD", false));
  EXPECT_FALSE(contains("hello world", "WORLD"));
  // An empty needle is not found in either case mode, while starts accepts an empty prefix.
  EXPECT_FALSE(contains("hello", ""));
  EXPECT_FALSE(contains("hello", "", false));
  // "ß" folds to "ss", so the two sides match although they differ in length, which a comparison
  // letter by letter would miss.
  EXPECT_TRUE(contains("Stra\u00dfe", "STRASSE", false));  // full case folding
  EXPECT_TRUE(contains("caf\u00e9", "cafe\u0301"));        // canonical equivalence

  // Matches do not overlap: "aa" fits at 0 and at 1, but the second shares a letter with the
  // first.
  EXPECT_EQ(count("aaa", "aa"), 1);
  EXPECT_EQ(count("abcabc", ""), 0);
  EXPECT_EQ(count("Ab ab AB", "ab"), 1);
  EXPECT_EQ(count("Ab ab AB", "ab", false), 3);
  // Canonically equivalent texts count; a base letter inside a combined character does not.
  EXPECT_EQ(count("caf\u00e9 cafe\u0301", "caf\u00e9"), 2);
  EXPECT_EQ(count("cafe\u0301", "e"), 0);
  // This needs both rules at once: the needle is decomposed and lower-case, and the text holds a
  // composed capital and a composed small letter.
  EXPECT_EQ(count("\u00c9t\u00e9", "e\u0301", false), 2);

  EXPECT_TRUE(starts("abc", ""));
  EXPECT_TRUE(starts("Hello", "he", false));
  EXPECT_FALSE(starts("Hello", "he"));
  EXPECT_FALSE(starts("e\u0301t\u00e9", "e"));  // the first character is é
  EXPECT_TRUE(ends("file.TXT", ".txt", false));
  EXPECT_FALSE(ends("file.TXT", ".txt"));
  EXPECT_FALSE(ends("x", "xx"));

  // The pattern may match anywhere in the text; to cover the whole of it, the pattern needs its
  // own anchors, as on the next line.
  EXPECT_TRUE(matches("order 66 done", "[0-9]+"));
  EXPECT_FALSE(matches("order 66 done", "^[0-9]+$"));
  EXPECT_FALSE(matches("abc", "("));  // an invalid pattern matches nothing
}

TEST(StringQueries, CommonSuffix) {
  // The suffix is taken from the first text in its own spelling: ignoring case, "HelloWORLD" and
  // "world" share "WORLD", and ignoring accents, "café" keeps its accent although the other side
  // has none. The two flags end in the same scalar, yet share nothing, since half a flag is no
  // character.
  struct Case {
    const char* a;
    const char* b;
    unsigned options;
    const char* suffix;
  } cases[] = {
      {"Running", "jogging", 0, "ing"},
      {"abc", "xyz", 0, ""},
      {"abc", "abc", 0, "abc"},
      {"abc", "", 0, ""},
      {"bc", "abc", 0, "bc"},
      {"HelloWORLD", "world", CompareOptions::caseInsensitive, "WORLD"},
      {"HelloWORLD", "world", 0, ""},
      {"caf\u00e9", "the cafe", CompareOptions::diacriticInsensitive, "caf\u00e9"},
      {"caf\u00e9", "cafe\u0301", 0, "caf\u00e9"},
      {"x\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1EA", 0, ""},  // flags differ as wholes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    // The braces build the options from raw bits; with 0, case and accents must agree, though
    // composed and decomposed forms still match.
    EXPECT_EQ(commonSuffix(c.a, c.b, {c.options}), c.suffix);
  }
}

}  // namespace
}  // namespace wk
