/*
 * Checks helpers that build or take apart text: padding, affixes, repetition, generated text and
 * paths. Tables hold the input next to the expected output, and the padding table runs both the
 * forms that return a new text and the forms that edit a string in place, so the two must agree.
 * Lengths and matches work on characters as a reader sees them, so a letter with its combining
 * mark, or a flag of two scalars, is one unit.
 */
#include "foundation/text/string_building.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/text/text.h"

namespace wk {
namespace {

// The pad repeats from its own first character on either side and is cut to fit: "x" to 5 with
// "ab" lacks four characters, so "abab" goes before or after it. A text already at or over the
// length, or a negative length, comes back unchanged.
TEST(StringBuilding, Padding) {
  struct Case {
    const char* text;
    std::int64_t length;
    const char* pad;
    const char* start;
    const char* end;
  } cases[] = {
      {"x", 5, "ab", "ababx", "xabab"},
      {"x", 3, " ", "  x", "x  "},
      {"a", 2, "xyz", "xa", "ax"},
      {"hello", 3, "-", "hello", "hello"},
      {"hello", 5, "-", "hello", "hello"},
      {"", 3, "ab", "aba", "aba"},
      {"x", 4, "", "x", "x"},  // an empty pad leaves the text as it is
      {"x", -1, "ab", "x", "x"},
      // Lengths and pads count characters: "é" is one, the flag is one.
      {"e\u0301", 3, "\U0001F1E9\U0001F1EA", "\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EAe\u0301",
       "e\u0301\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA"},
      {"x", 3, "a\u0301b", "a\u0301bx", "xa\u0301b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " to " << c.length << " with " << c.pad);
    EXPECT_EQ(paddingStart(c.text, c.length, c.pad), c.start);
    EXPECT_EQ(paddingEnd(c.text, c.length, c.pad), c.end);
    // The in-place forms are checked twice, by what they return and by what they leave in s.
    std::string s = c.text;
    EXPECT_EQ(padStart(s, c.length, c.pad), c.start);
    EXPECT_EQ(s, c.start);
    // padStart has already lengthened s, so without this reset padEnd would find nothing left to
    // add.
    s = c.text;
    EXPECT_EQ(padEnd(s, c.length, c.pad), c.end);
  }
  // The pad defaults to one space, so two are added to reach 3.
  EXPECT_EQ(paddingEnd("x", 3), "x  ");
}

// Affixes are compared by whole characters under canonical equivalence, not by bytes. An affix
// that is absent, empty or longer than the text leaves it as it was.
TEST(StringBuilding, Affixes) {
  EXPECT_EQ(removingPrefix("abc", "ab"), "c");
  EXPECT_EQ(removingPrefix("xabc", "ab"), "xabc");
  EXPECT_EQ(removingPrefix("abc", ""), "abc");
  EXPECT_EQ(removingPrefix("e\u0301x", "e"), "e\u0301x");  // "é" does not start with "e"
  EXPECT_EQ(removingPrefix("\u00e9x", "e\u0301"), "x");    // canonically the same "é"
  EXPECT_EQ(removingSuffix("abc", "bc"), "a");
  EXPECT_EQ(removingSuffix("abc", ""), "abc");
  EXPECT_EQ(removingSuffix("abc", "abcd"), "abc");
  EXPECT_EQ(removingSuffix("cafe\u0301", "e"), "cafe\u0301");
  EXPECT_EQ(withPrefix("abc", "ab"), "abc");
  EXPECT_EQ(withPrefix("xc", "ab"), "abxc");
  // The text opens with a lone combining mark, so it lacks the prefix; once joined, the mark
  // attaches to the added "e" and the two form one character.
  EXPECT_EQ(withPrefix("\u0301x", "e"), "e\u0301x");

  EXPECT_EQ(replacingFirstOccurrence("banana", "a", "X"), "bXnana");
  EXPECT_EQ(replacingFirstOccurrence("banana", "z", "X"), "banana");
  EXPECT_EQ(replacingFirstOccurrence("banana", "", "X"), "banana");
  // "ana" occurs at 1 and again, overlapping, at 3. The first is cut out, which leaves "b" and
  // "na".
  EXPECT_EQ(replacingFirstOccurrence("banana", "ana", ""), "bna");
  // Canonically equivalent texts match; the rest of the text keeps its own bytes.
  EXPECT_EQ(replacingFirstOccurrence("cafe\u0301 cafe\u0301", "caf\u00e9", "tea"),
            "tea cafe\u0301");
  EXPECT_EQ(replacingFirstOccurrence("cafe\u0301", "e", "X"), "cafe\u0301");
}

TEST(StringBuilding, Repetition) {
  // An operator can be overloaded only if an operand is of class type, so a bare literal has to be
  // wrapped before it can be repeated.
  EXPECT_EQ(std::string("ab") * 3, "ababab");
  EXPECT_EQ(3 * std::string_view("ab"), "ababab");
  EXPECT_EQ(0 * std::string("x"), "");
  EXPECT_EQ(std::string("x") * -4, "");
  EXPECT_EQ(Character{"e\u0301"} * 2, "e\u0301e\u0301");
  EXPECT_EQ(-1 * Character{"x"}, "");
}

TEST(StringBuilding, GeneratedText) {
  EXPECT_EQ(random(0), "");
  EXPECT_EQ(random(-3), "");
  std::string r = random(64);
  ASSERT_EQ(r.size(), 64u);
  // isalnum is undefined for negative values other than EOF, and char may be signed, hence the
  // cast.
  for (char c : r) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
  std::set<char> seen;
  // With 62 symbols equally likely, a given one stays unseen through 2000 draws with a chance of
  // about 1 in 10^14, so the bound of 50 will not fail by bad luck.
  for (int i = 0; i < 2000; ++i) {
    Character c = randomAlphanumeric();
    ASSERT_EQ(c.text.size(), 1u);
    seen.insert(c.text[0]);
  }
  EXPECT_GT(seen.size(), 50u);  // all 62 are reachable; a stuck source would show few

  EXPECT_EQ(loremIpsum(5), "Lorem");
  EXPECT_EQ(loremIpsum(0), "");
  EXPECT_EQ(loremIpsum().size(), 445u);
  // A length past the end gives the whole passage once; it is not repeated to fill up.
  EXPECT_EQ(loremIpsum(1000), loremIpsum());
  EXPECT_TRUE(loremIpsum(445).ends_with("anim id est laborum."));
}

// Surplus slashes do not count: "//a//b.c//" acts as "/a/b.c", with the parent "/a" and the stem
// "/a/b". The root stays "/" however much is taken off, and a leading dot starts a name rather
// than an extension, so ".tiff" has none.
TEST(StringBuilding, PathComponents) {
  struct Case {
    const char* path;
    const char* last;
    const char* ext;
    const char* deletingLast;
    const char* deletingExt;
  } cases[] = {
      {"/tmp/scratch.tiff", "scratch.tiff", "tiff", "/tmp", "/tmp/scratch"},
      {"/tmp/lock/", "lock", "", "/tmp", "/tmp/lock"},
      {"/tmp/", "tmp", "", "/", "/tmp"},
      {"/tmp", "tmp", "", "/", "/tmp"},
      {"/", "/", "", "/", "/"},
      {"", "", "", "", ""},
      {"scratch.tiff", "scratch.tiff", "tiff", "", "scratch"},
      {"scratch..tiff", "scratch..tiff", "tiff", "", "scratch."},
      {".tiff", ".tiff", "", "", ".tiff"},
      {"a.b/c", "c", "", "a.b", "a.b/c"},
      {"//a//b.c//", "b.c", "c", "/a", "/a/b"},
      {"r\u00e9sum\u00e9.pdf", "r\u00e9sum\u00e9.pdf", "pdf", "", "r\u00e9sum\u00e9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(lastPathComponent(c.path), c.last);
    EXPECT_EQ(pathExtension(c.path), c.ext);
    EXPECT_EQ(deletingLastPathComponent(c.path), c.deletingLast);
    EXPECT_EQ(deletingPathExtension(c.path), c.deletingExt);
  }

  using V = std::vector<std::string>;
  EXPECT_EQ(pathComponents("/tmp/scratch"), (V{"/", "tmp", "scratch"}));
  EXPECT_EQ(pathComponents("tmp/scratch"), (V{"tmp", "scratch"}));
  // Unlike lastPathComponent, this one reports a trailing slash, as a final "/" component. Doubled
  // slashes inside count once, and slashes alone are just the root.
  EXPECT_EQ(pathComponents("/tmp//scratch/"), (V{"/", "tmp", "scratch", "/"}));
  EXPECT_EQ(pathComponents("/"), (V{"/"}));
  EXPECT_EQ(pathComponents("//"), (V{"/"}));
  EXPECT_TRUE(pathComponents("").empty());

  // One slash joins the parts whether or not the base ends in one; an empty base or component adds
  // none.
  EXPECT_EQ(appendingPathComponent("/tmp", "scratch.tiff"), "/tmp/scratch.tiff");
  EXPECT_EQ(appendingPathComponent("/tmp/", "scratch.tiff"), "/tmp/scratch.tiff");
  EXPECT_EQ(appendingPathComponent("/", "scratch.tiff"), "/scratch.tiff");
  EXPECT_EQ(appendingPathComponent("", "scratch.tiff"), "scratch.tiff");
  EXPECT_EQ(appendingPathComponent("/tmp", ""), "/tmp");

  EXPECT_EQ(appendingPathExtension("/tmp/scratch.old", "tiff"), "/tmp/scratch.old.tiff");
  EXPECT_EQ(appendingPathExtension("/tmp/", "tiff"), "/tmp.tiff");
  EXPECT_EQ(appendingPathExtension("scratch", "tiff"), "scratch.tiff");
  // There is no name to carry an extension here, and below the extension itself holds a slash,
  // which would start a new component. These give an empty optional rather than the path
  // unchanged.
  EXPECT_EQ(appendingPathExtension("/", "tiff"), std::nullopt);
  EXPECT_EQ(appendingPathExtension("", "tiff"), std::nullopt);
  EXPECT_EQ(appendingPathExtension("a", "b/c"), std::nullopt);
}

}  // namespace
}  // namespace wk
