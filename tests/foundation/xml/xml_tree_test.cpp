/*
 * Checks the element tree that parsing builds: nesting, attributes, joined and trimmed text, and
 * which element keeps which alive. Parents own their children and children link back weakly, so a
 * handle on an inner element keeps what is below it but not what is above. Input given as text
 * must be UTF-8, while input given as bytes is left to the parser, which keeps what it built
 * before an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/xml/xml.h"
#include "test_support.h"

namespace wk {
namespace {

using ElementRef = XML::Accessor::ElementRef;

// Selects the parse overload for raw data, which takes bytes that the text overload rejects.
Bytes bytes(std::string_view s) {
  return Bytes{std::vector<std::uint8_t>(s.begin(), s.end())};
}

// at() throws for a missing child, so a tree of the wrong shape ends the test instead of reading
// past the vector.
ElementRef child(const ElementRef& e, std::size_t i) {
  return e->childElements.at(i);
}

TEST(XmlTree, NestedAndSiblingElementsHangUnderTheSyntheticRoot) {
  ElementRef root = XML::parse("<a><b k=\"1\" j='2'>x</b><b>y</b></a>").element();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "XML.Parser.AbstructedDocumentRoot");
  EXPECT_FALSE(root->parentElement.lock());
  EXPECT_EQ(root->text, std::nullopt);
  ASSERT_EQ(root->childElements.size(), 1u);
  ElementRef a = child(root, 0);
  EXPECT_EQ(a->name, "a");
  EXPECT_EQ(a->text, std::nullopt);
  EXPECT_TRUE(a->attributes.empty());
  EXPECT_EQ(a->parentElement.lock(), root);
  ASSERT_EQ(a->childElements.size(), 2u);
  EXPECT_EQ(child(a, 0)->text, "x");
  EXPECT_EQ(child(a, 1)->text, "y");
  // The source writes k before j; the comparison must hold in either order.
  EXPECT_EQ(child(a, 0)->attributes, (xml::Attributes{{"j", "2"}, {"k", "1"}}));
  EXPECT_EQ(child(a, 1)->parentElement.lock(), a);
}

TEST(XmlTree, TextIsJoinedAsDeliveredAndTrimmedOnlyWhenAsked) {
  const std::string pretty = "<a>\n  <b> x </b>\n</a>";
  const text::CharacterSet none;
  // Text on both sides of a child is joined: "\n  " before b and "\n" after it give "\n  \n".
  // Trimming then leaves "", which differs from absent, the result when no character data arrived.
  // With blanks alone in the set nothing goes, because the line breaks at both ends shield the
  // blanks between them.
  struct Case {
    const char* what;
    std::string in;
    text::CharacterSet trimming;
    std::optional<std::string> a, b;
  } cases[] = {
      {"pretty, untrimmed", pretty, none, "\n  \n", " x "},
      {"pretty, trimmed", pretty, text::isWhitespaceOrNewline, "", "x"},
      {"blanks only, line breaks kept", pretty, text::isWhitespace, "\n  \n", "x"},
      {"empty element", "<a><b/></a>", text::isWhitespaceOrNewline, std::nullopt, std::nullopt},
      {"start and end tag", "<a><b></b></a>", none, std::nullopt, std::nullopt},
      {"entity pieces", "<a><b>x &amp; y&#x21;</b></a>", none, std::nullopt, "x & y!"},
      {"character data around a child", "<a>1<b>2</b>3</a>", none, "13", "2"},
      {"CDATA stays out", "<a><b><![CDATA[x]]></b></a>", text::isWhitespaceOrNewline, std::nullopt,
       std::nullopt},
      {"cut off: open elements stay untrimmed", "<a> <b> x ", text::isWhitespaceOrNewline, " ",
       " x "},
      {"stops at the first error", "<a><b>x</b>&bad;<b>y</b></a>", none, std::nullopt, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The root is a temporary and is gone after this statement; the handle on a keeps a and its
    // children.
    ElementRef a = child(XML::parse(bytes(c.in), c.trimming).element(), 0);
    EXPECT_EQ(a->text, c.a);
    ASSERT_EQ(a->childElements.size(), 1u);
    EXPECT_EQ(child(a, 0)->text, c.b);
  }
}

TEST(XmlTree, InputWithoutElementsGivesABareRoot) {
  // A stray end tag is an error to the parser, yet the caller gets the same bare root as for empty
  // input, with no exception.
  for (const char* in : {"", "plain text", "<?xml version=\"1.0\"?>", "<!-- c -->", "</a>"}) {
    SCOPED_TRACE(in);
    XML::Accessor r = XML::parse(in);
    EXPECT_EQ(r.kind(), XML::Accessor::Case::singleElement);
    EXPECT_TRUE(r.element()->childElements.empty());
    EXPECT_EQ(r.text(), std::nullopt);
  }
}

TEST(XmlTree, TextThatIsNotUtf8IsAParseErrorButTheSameBytesParse) {
  const std::string bad = "<a>\xff</a>";
  try {
    XML::parse(bad);
    FAIL() << "no error";
  } catch (const XMLError& e) {
    EXPECT_EQ(e, XMLError::parseError());
  }
  // The bytes ED A0 80 would encode U+D800, which UTF-8 does not allow; the check must also run
  // when a trimming set is passed.
  EXPECT_THROW(XML::parse("<a>\xed\xa0\x80</a>", text::isWhitespace), XMLError);  // surrogate
  // As data the parser itself decides: the bad byte ends the document after "a" started.
  EXPECT_EQ(XML::parse(bytes(bad))("a").name(), "a");
}

TEST(XmlTree, AnInnerAccessorOutlivesItsRoot) {
  XML::Accessor inner = XML::parse("<r><a><b>x</b></a></r>")("r", "a");
  // Nothing else holds the root or "r" now.
  EXPECT_FALSE(inner.element()->parentElement.lock());
  EXPECT_EQ(inner("b").text(), "x");
  EXPECT_EQ(inner("b").element()->parentElement.lock(), inner.element());
  EXPECT_EQ(inner("b").description(), "\"a > b\"");
}

TEST(XmlTree, DeepNestingIsBuiltAndReleasedWithoutRecursion) {
  std::string deep;
  // None of the tags is closed, so each nests in the one before. One call per level, in building
  // or in releasing, could exhaust the stack at this depth.
  for (int i = 0; i < 200000; ++i) deep += "<e>";
  XML::Accessor r = XML::parse(deep);
  ElementRef e = r.element();
  int depth = 0;
  while (!e->childElements.empty()) {
    e = e->childElements.front();
    ++depth;
  }
  EXPECT_EQ(depth, 200000);
  // After the walk e holds the innermost element; letting go of it first leaves r as the owner of
  // the whole chain.
  e.reset();
  r = XML::Accessor(std::vector<ElementRef>{});  // drops the tree
}

TEST(XmlTree, APrettyPrintedFeedReadsByPathWhenTrimmed) {
  std::ifstream in(wk::testing::fixture("xml/feed.xml"), std::ios::binary);
  std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A fixture that could not be opened also reads as empty, so this stops the test before the path
  // checks.
  ASSERT_FALSE(doc.empty());
  XML::Accessor channel = XML::parse(doc, text::isWhitespaceOrNewline)("rss", "channel");
  // The channel's own characters are only indentation, so trimming leaves an empty text that is
  // still present.
  EXPECT_EQ(channel.text(), "");
  EXPECT_EQ(channel("title").text(), "Weather notes");
  EXPECT_EQ(channel("ttl").int_(), 60);
  EXPECT_EQ(channel("item").names(), (std::vector<std::string>{"item", "item"}));
  EXPECT_EQ(channel("item", 0, "title").text(), "Frost & fog");
  EXPECT_EQ(channel("item", 1, "title").text(), "Clear, -1\u00b0C");
  // The prefix is part of the name and is matched as written.
  EXPECT_EQ(channel("item").last()("dc:creator").text(), "Station 7");
  EXPECT_EQ(channel("item", 0, "description").text(), std::nullopt);
  EXPECT_EQ(channel("item", 0, "temperature").double_(), -3.5);
  EXPECT_EQ(channel("item", 0, "temperature").attributes().at("unit"), "C");
  EXPECT_EQ(channel("item", 1, "published").bool_(), true);
  EXPECT_EQ(XML::parse(doc)("rss").attributes().at("xmlns:dc"), "http://purl.org/dc/elements/1.1/");
  // Untrimmed, the same title keeps nothing but its own characters; the channel keeps indents.
  XML::Accessor raw = XML::parse(doc)("rss", "channel");
  EXPECT_EQ(raw("title").text(), "Weather notes");
  EXPECT_EQ(raw.text()->find_first_not_of(" \n"), std::string::npos);
}

}  // namespace
}  // namespace wk
