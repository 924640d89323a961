/*
 * Tests functions that derive one text from another: trimming, casing, reversing, slugs, HTML
 * flattening, and splitting into lines and words. Some come in pairs, one returning a new text and
 * one taking the string to edit, and these are held to the same expectation. Characters are kept
 * whole, and casing must not follow the process locale, which one test sets to Turkish for that
 * purpose.
 */
#include "foundation/text/string_transforms.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace wk {
namespace {

TEST(StringTransforms, Trimming) {
  EXPECT_EQ(trimmed(" \t a b \n\u00a0"), "a b");
  std::string s = "  x ";
  EXPECT_EQ(trim(s), "x");
  EXPECT_EQ(s, "x");

  // Runs of blanks are shortened, but not in every case to one: 11 leave two, while 7 and 2 leave
  // one. Callers cannot count on single blanks.
  EXPECT_EQ(trimmedMore("a" + std::string(11, ' ') + "b"), "a  b");
  EXPECT_EQ(trimmedMore("a" + std::string(7, ' ') + "b"), "a b");
  EXPECT_EQ(trimmedMore("  a  b  "), "a b");

  auto xs = CharacterSet::characters("x");
  EXPECT_EQ(trimmedLeft("xxabcxx", xs), "abcxx");
  EXPECT_EQ(trimmedRight("xxabcxx", xs), "xxabc");
  // When the set covers the whole text, the scan stops at the end and leaves it empty.
  EXPECT_EQ(ltrimmed("xxx", xs), "");
  EXPECT_EQ(rtrimmed("xxx", xs), "");
  // Without a set, blanks and line breaks are trimmed.
  EXPECT_EQ(trimmedLeft(" \n a "), "a ");
  EXPECT_EQ(trimmedRight(" a \n "), " a");
  // A letter with its mark is one character and not in the set, so it stays whole.
  EXPECT_EQ(trimmedLeft("xx\u0301a", xs), "x\u0301a");
  EXPECT_EQ(trimmedRight("ax\u0301x", xs), "ax\u0301");

  // Just the space and the line feed are removed; the tab and the carriage return stay.
  EXPECT_EQ(withoutSpacesAndNewLines(" a b\n\tc\r"), "ab\tc\r");
}

TEST(StringTransforms, CaseAndLetters) {
  // Turkish rules lower-case "I" to a dotless "ı" and upper-case "i" to a dotted capital, so a
  // call that followed this locale would fail below.
  wk::testing::ScopedProcessLocale turkish("tr_TR");
  EXPECT_EQ(lowercase("ISTANBUL"), "istanbul");
  EXPECT_EQ(length("e\u0301\U0001F1E9\U0001F1EA"), 2);

  struct Case {
    const char* in;
    const char* out;
  } camel[] = {{"", ""},
               {"hello big world", "helloBigWorld"},
               {"HELLO", "hello"},
               {" hello world", " elloWorld"},
               {"\u00e9t\u00e9 chaud", "\u00e9t\u00e9Chaud"}};
  for (const auto& c : camel) {
    EXPECT_EQ(camelCased(c.in), c.out) << c.in;
    std::string s = c.in;
    EXPECT_EQ(camelize(s), c.out);
  }

  std::string s = "stra\u00dfe";
  firstCharacterUppercased(s);
  EXPECT_EQ(s, "Stra\u00dfe");
  // Upper-casing "ß" gives two letters, so the text grows by a character.
  s = "\u00dfx";
  firstCharacterUppercased(s);
  EXPECT_EQ(s, "SSx");
  s = "";
  firstCharacterUppercased(s);
  EXPECT_EQ(s, "");

  EXPECT_EQ(latinized("Cr\u00e8me Br\u00fbl\u00e9e"), "Creme Brulee");
  s = "e\u0301";
  EXPECT_EQ(latinize(s), "e");
  EXPECT_EQ(lowercased(Character{"\u00c9"}).text, "\u00e9");
  // A Character holds a single character, so of "SS" the first letter is kept, unlike in the
  // string form above.
  EXPECT_EQ(uppercased(Character{"\u00df"}).text, "S");
  EXPECT_EQ(uppercased(Character{"i"}).text, "I");  // root locale, not Turkish
}

TEST(StringTransforms, ReverseKeepsCharactersWhole) {
  std::string s = "ae\u0301\U0001F1E9\U0001F1EA";
  // Reversal by scalar would part the accent from its "e" and turn the flag DE into ED.
  EXPECT_EQ(reverse(s), "\U0001F1E9\U0001F1EAe\u0301a");
  std::string empty;
  EXPECT_EQ(reverse(empty), "");
}

TEST(StringTransforms, Slugs) {
  // Hyphens at the ends are stripped, so " - " leaves nothing, but inner ones are not merged: "a -
  // b" keeps two. "%" and the full stop are dropped, while "&" and letters of other scripts stay.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"Cr\u00e8me Br\u00fbl\u00e9e & Co.", "creme-brulee-&-co"},
               {"a - b", "a--b"},
               {" - ", ""},
               {"", ""},
               {"--x--", "x"},
               {"100% \u65e5\u672c", "100-\u65e5\u672c"}};
  for (const auto& c : cases) EXPECT_EQ(toSlug(c.in), c.out) << c.in;
}

TEST(StringTransforms, FlattenHtmlAndCleanFormat) {
  // An entity vanishes rather than turning into a blank, so "Hello" and "World" run together. A
  // "<" with no ">" after it is kept as text, while the lone ">" in "a > b" goes and leaves both
  // its blanks.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"<p>Hello&nbsp;<b>World</b></p>\n", "HelloWorld"},
               {"a > b", "a  b"},
               {"x<y", "x<y"},
               {"", ""},
               {" <br> \t<br>", ""},
               {"<<>>", ">"},
               {"<a href=\"x\">link</a> text", "link text"}};
  for (const auto& c : cases) EXPECT_EQ(flattenHTML(c.in), c.out) << c.in;
  // Many tags and blanks still end: every pass moves the scanner.
  std::string many;
  for (int i = 0; i < 2000; ++i) many += " <i>  x</i>\n";
  // Each "<" in this text has its ">", so none may be left.
  EXPECT_EQ(flattenHTML(many).find('<'), std::string::npos);

  // The hyphen goes with the other punctuation, so a minus sign before a number is lost.
  EXPECT_EQ(cleanFormat(" (Max) Temp., [C] - 21 "), "maxtempc21");
  EXPECT_EQ(cleanFormat(""), "");
}

TEST(StringTransforms, LinesWordsAndCounts) {
  EXPECT_TRUE(lines("").empty());
  // CR LF is one break, not two, and a break at the very end opens no further line: "a\n\nb\n" has
  // three lines and "\r\n" has one empty line.
  EXPECT_EQ(lines("a\nb\r\nc\rd\u2028e"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(lines("\r\n"), (std::vector<std::string>{""}));

  // The apostrophe separates words like other punctuation, so "It's" counts as two.
  EXPECT_EQ(words("Hello, world! It's"), (std::vector<std::string>{"Hello", "world", "It", "s"}));
  EXPECT_EQ(wordCount("Hello, world! It's"), 4);
  // The ideographic comma and the no-break space separate as well, but a run of ideographs stays
  // one word.
  EXPECT_EQ(words("caf\u00e9\u3001\u65e5\u672c\u00a0x"),
            (std::vector<std::string>{"caf\u00e9", "\u65e5\u672c", "x"}));
  EXPECT_EQ(wordCount(" ,. "), 0);

  EXPECT_EQ(mostCommonCharacter("a b a"), Character{"a"});
  // Whitespace is not counted, so a text of nothing else has no answer.
  EXPECT_EQ(mostCommonCharacter("  \n\n "), std::nullopt);
  EXPECT_EQ(mostCommonCharacter("e\u0301e\u0301e"), Character{"e\u0301"});
  // Both letters occur twice; the tie goes to "a", which comes first.
  EXPECT_EQ(mostCommonCharacter("abab"), Character{"a"});
}

}  // namespace
}  // namespace wk
