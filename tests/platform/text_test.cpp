/*
 * Calls the text helpers directly and compares their results. Text goes in and out as UTF-8,
 * except that the regex ranges work on UTF-16. Many inputs spell out bytes or code points, because
 * the exact encoding is what is being checked. Two tests switch the process locale to show that
 * the results do not follow it.
 */
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace wk::text {
namespace {

TEST(Text, CaseMappingIgnoresTheProcessLocale) {
  wk::testing::ScopedProcessLocale tr("tr_TR");
  EXPECT_EQ(upper("istanbul"), "ISTANBUL");
  EXPECT_EQ(lower("TITLE"), "title");
  EXPECT_EQ(capitalized("hELLO wORLD\tagain"), "Hello World\tAgain");
  EXPECT_EQ(capitalized("éa"), "Éa");
}

TEST(Text, GraphemesAndWhitespace) {
  EXPECT_EQ(graphemeCount("e\xCC\x81"), 1u);  // e + combining acute
  EXPECT_EQ(graphemeCount(""), 0u);
  // The split has to fall after the combining mark: the first grapheme takes three bytes, one for
  // e and two for the accent.
  EXPECT_EQ(splitFirstGrapheme("e\xCC\x81x").second, "x");
  // The no-break space counts as whitespace. The space between a and b stays, since only the ends
  // are trimmed.
  EXPECT_EQ(trimWhitespaceAndNewlines("\u00a0 a b \n\t"), "a b");
  EXPECT_TRUE(isWhitespace(U'\t'));
  EXPECT_FALSE(isWhitespace(U'\n'));
  EXPECT_TRUE(isWhitespaceOrNewline(U'\n'));
}

TEST(Text, TrimmingBySet) {
  EXPECT_EQ(trimmed("--a-b--", [](char32_t c) { return c == U'-'; }), "a-b");
  EXPECT_EQ(trimmed("\u00a0\n \n", isWhitespaceOrNewline), "");
  // The newline is not in this set, so trimming stops at once on both sides and the spaces inside
  // it stay.
  EXPECT_EQ(trimmed("\n x \n", isWhitespace), "\n x \n");
  EXPECT_EQ(trimmed("\u00e9a\u00e9", [](char32_t c) { return c == U'\u00e9'; }), "a");
  EXPECT_EQ(trimmed(" a\xff ", isWhitespaceOrNewline), "a\ufffd");  // bad bytes read as U+FFFD
  // Scalar by scalar: a base goes and its combining mark stays.
  EXPECT_EQ(trimmed("x\u0301a", [](char32_t c) { return c == U'x'; }), "\u0301a");
}

TEST(Text, CanonicalEqualityAndUtf8Validity) {
  // One side has é as a single scalar and the other as e plus U+0301. The bytes differ, but the
  // canonical forms agree.
  EXPECT_TRUE(canonicallyEqual("caf\u00e9", "cafe\u0301"));
  EXPECT_TRUE(canonicallyEqual("\u212a", "K"));  // KELVIN SIGN decomposes to ASCII
  EXPECT_FALSE(canonicallyEqual("a", "A"));
  EXPECT_FALSE(canonicallyEqual("caf\u00e9", "cafe"));
  // The rejected inputs each break UTF-8 differently: FF cannot occur at all, C3 lacks its
  // continuation byte, C0 AF is an overlong form, ED A0 80 encodes a surrogate, and F4 90 80 80
  // lies past U+10FFFF.
  struct Case {
    std::string in;
    bool valid;
  } cases[] = {
      {"", true},
      {"a\u00e9\U0001F600", true},
      {"\xff", false},
      {"\xc3", false},
      {"\xc0\xaf", false},
      {"\xed\xa0\x80", false},
      {"\xf4\x90\x80\x80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(isValidUtf8(c.in), c.valid);
  }
}

TEST(Text, ContainmentIgnoresCaseAndDiacritics) {
  EXPECT_TRUE(containsIgnoringCaseAndDiacritics("Zürich FREE", "zurich"));
  EXPECT_TRUE(containsIgnoringCaseAndDiacritics("ÉTÉ", "ete"));
  // An empty search text is found nowhere, unlike with std::string::find, which reports it at 0.
  EXPECT_FALSE(containsIgnoringCaseAndDiacritics("abc", ""));
  EXPECT_FALSE(containsIgnoringCaseAndDiacritics("abc", "d"));
}

TEST(Text, RegexMatchesTheWholeText) {
  EXPECT_EQ(regexMatchesWhole("x", "."), true);
  EXPECT_EQ(regexMatchesWhole("xy", "."), false);
  // No value means that the pattern does not compile, which callers can tell apart from false, a
  // plain mismatch.
  EXPECT_EQ(regexMatchesWhole("x", "("), std::nullopt);
}

TEST(Text, RegexMatchersGiveUpOnCatastrophicPatterns) {
  // Nested repetition over a text that almost matches backtracks exponentially; unbounded, each
  // of these runs for longer than the age of the universe.
  const std::string text = std::string(64, 'a') + "!";
  // Widening char by char is correct only because the text is pure ASCII.
  const std::u16string text16(text.begin(), text.end());
  // The inner and outer repetition can share out the run of a's in a huge number of ways, and the
  // final "!" makes the end anchor fail for each of them.
  const char* pattern = "(a+)+$";
  struct Case {
    const char* matcher;
    bool gaveUp;
  } cases[] = {
      {"regexMatchesWhole", regexMatchesWhole(text, pattern) == std::nullopt},
      {"regexFinds", regexFinds(text, pattern) == std::nullopt},
      {"regexMatchRanges", regexMatchRanges(text16, pattern) == std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.matcher);
    EXPECT_TRUE(c.gaveUp);
  }
}

TEST(Text, RegexMatchRangesCountUtf16Units) {
  using R = std::vector<Utf16Range>;
  // The emoji takes two units, so the second match starts at 4, not 3.
  EXPECT_EQ(regexMatchRanges(u"ab\U0001F600ab", "a."), (R{{0, 2}, {4, 2}}));
  // The pattern matches the empty string at every position, the end included, so two units give
  // three matches. The search has to step forward after an empty match or it would stay at 0.
  EXPECT_EQ(regexMatchRanges(u"ab", "x*"), (R{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(regexMatchRanges(u"", "a"), R{});
  EXPECT_EQ(regexMatchRanges(u"abc", "("), std::nullopt);
}

TEST(Text, ScannerReadsTheLeadingNumber) {
  // German writes the decimal separator as a comma. The scanner still expects a point, so "12,5"
  // stops at 12.
  wk::testing::ScopedProcessLocale de("de_DE");
  struct Case {
    const char* in;
    std::optional<double> out;
  } cases[] = {
      {"  21.5°C", 21.5}, {"-3", -3.0},       {"12,5", 12.0},      {"abc", std::nullopt},
      {"", std::nullopt}, {"\n 7e2x", 700.0}, {".5", 0.5},         {"5.", 5.0},
      {"1e", 1.0},        {"+4", 4.0},        {"-", std::nullopt},
  };
  // An exponent without digits is left unread, so "1e" gives 1, while "7e2x" takes its exponent
  // and gives 700. A sign alone is no number.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(scanDouble(c.in), c.out);
  }
}

}  // namespace
}  // namespace wk::text
