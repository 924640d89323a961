/*
 * Exercises how a parsed document is walked by names and positions, and what each reader returns
 * for a single element, a sequence or a failure. Most tests parse a short literal, subscript it
 * and compare the outcome with a table row. A failed step travels inside the accessor instead of
 * being thrown, so the checks read it through error(), message() or description(). The typed
 * readers work from the element's text, which one test overwrites to reach values the parser does
 * not deliver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/xml/xml.h"
#include "test_support.h"

namespace wk {
namespace {

using Case = XML::Accessor::Case;
using Path = std::vector<XMLSubscriptType>;

// Two b elements give a sequence and c a single element, so one document reaches both forms.
const char* const kDoc = "<a><b>1</b><b>2</b><c k=\"v\">3.5</c></a>";

// The cast gives null both for no error and for an error of another type, so either case, like an
// XMLError of another kind, ends in the fixed placeholder.
std::string message(const XML::Accessor& x) {
  auto e = std::dynamic_pointer_cast<const XMLError>(x.error());
  return e && e->kind() == XMLError::Case::accessError ? e->description() : "(no access error)";
}

TEST(XmlAccessor, PathStepsAndTheirFailureTexts) {
  XML::Accessor r = XML::parse(kDoc);
  struct Row {
    const char* what;
    // An integer step is a position and a string step is a name: 0 keeps a single element, while
    // "0" looks for a child called 0.
    Path path;
    Case kind;
    std::vector<std::string> names;  // of the elements reached
    // Empty means that no step fails; the loop turns it into the placeholder of message() before
    // comparing.
    std::string failure;
  } rows[] = {
      {"empty path", {}, Case::singleElement, {"XML.Parser.AbstructedDocumentRoot"}, ""},
      {"one name", {"a"}, Case::singleElement, {"a"}, ""},
      {"several of a name", {"a", "b"}, Case::sequence, {"b", "b"}, ""},
      {"position in a sequence", {"a", "b", 1}, Case::singleElement, {"b"}, ""},
      {"0 keeps a single element", {"a", 0, 0, "c", 0}, Case::singleElement, {"c"}, ""},
      {"past the end", {"a", "b", 2}, Case::failure, {}, "cannot access Index: 2"},
      {"negative", {"a", "b", -1}, Case::failure, {}, "cannot access Index: -1"},
      {"other than 0 on one element", {"a", 1}, Case::failure, {}, "cannot access Index: 1"},
      {"name on a sequence",
       {"a", "b", "x"},
       Case::failure,
       {},
       "cannot access x, because of multiple elements"},
      {"missing name", {"a", "x"}, Case::failure, {}, "x not found."},
      {"the first break is kept", {"a", "x", "b", 0, 7}, Case::failure, {}, "x not found."},
      {"names are case-sensitive", {"A"}, Case::failure, {}, "A not found."},
      {"direct children only", {"b"}, Case::failure, {}, "b not found."},
      {"a text of digits is a name", {"a", "0"}, Case::failure, {}, "0 not found."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    XML::Accessor x = r[row.path];
    EXPECT_EQ(x.kind(), row.kind);
    // names() is absent for a failure, and value_or folds that into the empty list which the
    // failure rows hold.
    EXPECT_EQ(x.names().value_or(std::vector<std::string>{}), row.names);
    EXPECT_EQ(row.failure.empty() ? "(no access error)" : row.failure, message(x));
  }
  // Comparing the element handles shows that both spellings reach the same node, not just an equal
  // one. The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(r("a", "b", 1).element(), (r[{"a", "b", 1}].element()));
  EXPECT_EQ(r("a", "b", 1).text(), "2");
  EXPECT_EQ(r().element(), r.element());
}

// The document holds the single character U+00E9, the query an e followed by the combining accent
// U+0301. The bytes differ but the names must match, while plain "cafe" must still fail, so
// accents are not simply dropped.
TEST(XmlAccessor, NamesCompareByCanonicalEquivalence) {
  XML::Accessor r = XML::parse("<caf\u00e9>x</caf\u00e9>");
  EXPECT_EQ(r("cafe\u0301").text(), "x");
  EXPECT_EQ(message(r("cafe")), "cafe not found.");
}

TEST(XmlAccessor, ReadsBySingleSequenceEmptySequenceAndFailure) {
  XML::Accessor r = XML::parse(kDoc);

  XML::Accessor c = r("a", "c");
  EXPECT_EQ(c.name(), "c");
  EXPECT_EQ(c.text(), "3.5");
  EXPECT_EQ(c.double_(), 3.5);
  EXPECT_EQ(c.int_(), std::nullopt);
  // Text that is present but not "true" reads as false; absent is kept for an element without
  // text.
  EXPECT_EQ(c.bool_(), false);
  EXPECT_EQ(c.attributes(), (xml::Attributes{{"k", "v"}}));
  EXPECT_EQ(c.all()->size(), 1u);
  EXPECT_EQ(c.first().element(), c.element());
  EXPECT_EQ(c.last().element(), c.element());
  EXPECT_EQ(c.error(), nullptr);
  EXPECT_EQ(c.map([](const XML::Accessor& x) { return *x.name(); }), std::vector<std::string>{"c"});

  XML::Accessor bs = r("a", "b");
  EXPECT_EQ(bs.first().text(), "1");
  EXPECT_EQ(bs.last().text(), "2");
  EXPECT_EQ(bs.all()->size(), 2u);
  // Two elements have no single name or text, so these readers answer absent instead of taking the
  // first. The caller has to pick one by first(), last() or a position.
  EXPECT_EQ(bs.name(), std::nullopt);
  EXPECT_EQ(bs.text(), std::nullopt);
  EXPECT_EQ(bs.int_(), std::nullopt);
  EXPECT_EQ(bs.url(), std::nullopt);
  EXPECT_TRUE(bs.attributes().empty());
  EXPECT_EQ(bs.element(), nullptr);
  EXPECT_EQ(bs.map([](const XML::Accessor& x) { return *x.text(); }),
            (std::vector<std::string>{"1", "2"}));
  std::vector<std::string> seen;
  // Each element comes out as a single accessor, so its description has the quoted form and not
  // the bracketed one of the sequence.
  for (const XML::Accessor& x : bs) seen.push_back(x.description());
  EXPECT_EQ(seen, (std::vector<std::string>{"\"XML.Parser.AbstructedDocumentRoot > a > b\"",
                                            "\"XML.Parser.AbstructedDocumentRoot > a > b\""}));

  // An empty sequence is no failure: its lists are empty where those of a failure are absent. Only
  // asking for its first or last element produces an error.
  XML::Accessor none{std::vector<XML::Accessor::ElementRef>{}};
  EXPECT_EQ(none.kind(), Case::sequence);
  EXPECT_EQ(message(none.first()), "cannot access first element");
  EXPECT_EQ(message(none.last()), "cannot access last element");
  EXPECT_EQ(none.names(), std::vector<std::string>{});
  EXPECT_TRUE(none.all()->empty());
  EXPECT_EQ(none.begin(), none.end());
  EXPECT_TRUE(none.map([](const XML::Accessor&) { return 1; }).empty());
  EXPECT_EQ(none.description(), "[  ]");

  XML::Accessor broken = r("a", "x");
  // The original error is handed on, not replaced by "cannot access first element".
  EXPECT_EQ(broken.first().error(), broken.error());
  EXPECT_EQ(broken.last().error(), broken.error());
  EXPECT_TRUE(broken.attributes().empty());
  EXPECT_EQ(broken.all(), std::nullopt);
  EXPECT_EQ(broken.names(), std::nullopt);
  EXPECT_EQ(broken.element(), nullptr);
  EXPECT_EQ(broken.text(), std::nullopt);
  EXPECT_EQ(broken.begin(), broken.end());
  EXPECT_TRUE(broken.map([](const XML::Accessor&) { return 1; }).empty());
}

TEST(XmlAccessor, MapWithSqueezeNilLeavesAbsentResultsOut) {
  // Of the four items, "x" is no integer and the empty element has no text, so two results drop
  // out and the other two keep their order.
  XML::Accessor items = XML::parse("<r><i>1</i><i>x</i><i/><i>-4</i></r>")("r", "i");
  EXPECT_EQ(items.mapWithSqueezeNil([](const XML::Accessor& x) { return x.int_(); }),
            (std::vector<std::int64_t>{1, -4}));
}

TEST(XmlAccessor, DescriptionForms) {
  XML::Accessor r = XML::parse(kDoc);
  EXPECT_EQ(r.description(), "\"XML.Parser.AbstructedDocumentRoot\"");
  EXPECT_EQ(r("a", "c").description(), "\"XML.Parser.AbstructedDocumentRoot > a > c\"");
  EXPECT_EQ(r("a", "b").description(),
            "[ XML.Parser.AbstructedDocumentRoot > a > b,\n"
            " XML.Parser.AbstructedDocumentRoot > a > b ]");
  // A failure is described by its error text alone, without quotes or path.
  EXPECT_EQ(r("a", "b", 9).description(), "cannot access Index: 9");
  // Any error can stand in a failure; its own text is the description.
  XML::Accessor other(std::runtime_error("boom"));
  EXPECT_EQ(other.description(), "boom");
  EXPECT_EQ(other("a", 0).description(), "boom");
  EXPECT_EQ(message(other), "(no access error)");
}

TEST(XmlAccessor, TypedReadersOfTheText) {
  // A comma locale must not change how numbers read.
  wk::testing::ScopedProcessLocale de("de_DE.UTF-8");
  // Each reader judges the same text by itself. 9223372036854775808 is one above INT64_MAX, so the
  // integer is absent while the double still reads; 1e3 likewise is a double but no integer.
  struct Row {
    const char* text;
    std::optional<std::int64_t> int_;
    std::optional<double> double_;
    bool bool_;
  } rows[] = {
      {"5", 5, 5.0, false},
      {"+5", 5, 5.0, false},
      {"-12", -12, -12.0, false},
      {"007", 7, 7.0, false},
      {"9223372036854775807", INT64_MAX, 9223372036854775807.0, false},
      {"-9223372036854775808", INT64_MIN, -9223372036854775808.0, false},
      {"9223372036854775808", std::nullopt, 9223372036854775808.0, false},
      {"2.5", std::nullopt, 2.5, false},
      {"1e3", std::nullopt, 1000.0, false},
      {"0x1A", std::nullopt, 26.0, false},
      {"0x1p-2", std::nullopt, 0.25, false},
      {" 2.5", std::nullopt, std::nullopt, false},
      {"2.5 ", std::nullopt, std::nullopt, false},
      {"\t7", std::nullopt, std::nullopt, false},
      {"2,5", std::nullopt, std::nullopt, false},
      {"+-5", std::nullopt, std::nullopt, false},
      {"-", std::nullopt, std::nullopt, false},
      {"", std::nullopt, std::nullopt, false},
      {"-inf", std::nullopt, -INFINITY, false},
      {"true", std::nullopt, std::nullopt, true},
      {"True", std::nullopt, std::nullopt, false},
      {"true ", std::nullopt, std::nullopt, false},
      {"1", 1, 1.0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    XML::Accessor x = XML::parse("<v>" + std::string(row.text) + "</v>")("v");
    // element() hands out the shared node, so text written through it is what the readers of x see
    // next.
    if (*row.text == '\0') x.element()->text = "";  // the parser gives no text for <v></v>
    EXPECT_EQ(x.int_(), row.int_);
    EXPECT_EQ(x.double_(), row.double_);
    EXPECT_EQ(x.bool_(), row.bool_);
  }
  XML::Accessor v = XML::parse("<v>nan</v>")("v");
  // NaN is unequal to itself and so cannot be a table row; the fallback 0 makes an absent result
  // fail here.
  EXPECT_TRUE(std::isnan(v.double_().value_or(0)));
  // The length keeps the characters after the NUL, and the split literal keeps "\0" and "2" from
  // merging into one octal escape.
  v.element()->text = std::string(
      "1\0"
      "2",
      3);  // an embedded NUL is something left over
  EXPECT_EQ(v.double_(), std::nullopt);
  EXPECT_EQ(v.int_(), std::nullopt);

  // No text at all differs from the empty text in the table: there bool_() is false, here it is
  // absent.
  XML::Accessor empty = XML::parse("<v/>")("v");
  EXPECT_EQ(empty.bool_(), std::nullopt);
  EXPECT_EQ(empty.int_(), std::nullopt);
  EXPECT_EQ(empty.double_(), std::nullopt);
  EXPECT_EQ(empty.url(), std::nullopt);
}

TEST(XmlAccessor, UrlIsTheTextAsItStands) {
  // The text is XML source, so &amp; reaches the URL as &, while %20 stays as written. A blank, a
  // broken escape or a raw non-ASCII letter makes the URL absent; none of them is encoded on the
  // caller's behalf.
  struct Row {
    const char* text;
    const char* url;  // nullptr: absent
  } rows[] = {
      {"https://example.com/a?b=c&amp;d=%20e", "https://example.com/a?b=c&d=%20e"},
      {"img/moon.png", "img/moon.png"},
      {"https://example.com/a b", nullptr},
      {"https://example.com/%zz", nullptr},
      {"caf\u00e9", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    std::optional<QUrl> u = XML::parse("<u>" + std::string(row.text) + "</u>")("u").url();
    if (row.url == nullptr) {
      EXPECT_EQ(u, std::nullopt);
    } else {
      ASSERT_TRUE(u);
      EXPECT_EQ(u->toString(QUrl::FullyEncoded).toStdString(), row.url);
    }
  }
}

}  // namespace
}  // namespace wk
