// Text and data output of JSON values, and their comparison.
#include <gtest/gtest.h>

#include "platform/core/console.h"
#include "weatherdata/json/json_value.h"

namespace wk {
namespace {

using K = writingOptionsKeys;

// Options for the second way of writing, which goes through a container member by member and
// counts nesting against the given depth. The rows named "element form" and "depth" use it.
WritingOptionsTable elementByElement(long long depth = 10) {
  return {{K::castNilToNSNull, true}, {K::maxObjextDepth, depth}};
}

// Covers both ways of writing containers, the bare form of single values, and the values that have
// no text at all.
TEST(JsonOutput, RawStringForms) {
  JSON failed = JSON::dictionaryLiteral({})["x"];
  // A date has no JSON kind, so it makes an unknown value, and a container holding one cannot be
  // written either.
  JSON unknown(Value(DateValue{1}));
  // The last element is absent rather than null; the element form writes it as null.
  JSON withAbsent(Value(Array{Value(1), Value("x"), Value()}));
  // Holds a backslash, a quote, a line break and a slash, the characters on which the two ways
  // differ: the serializer escapes all four, the element form only the first two.
  JSON nested = JSON::parseJSON(R"({"k": "a\\b\"c\nd", "n": [1.5, true, null], "u": "a/b"})");
  struct Case {
    const char* what;
    JSON value;
    WritingOptionsTable options;
    std::optional<std::string> text;
  } cases[] = {
      {"text with a quote, bare", JSON("say \"hi\""), {}, "say \"hi\""},
      {"text in ASCII encoding", JSON("é"), {{K::encoding, StringEncoding::ascii}}, "é"},
      {"integer", 42, {}, "42"},
      {"whole double", 21.0, {}, "21"},
      {"fraction", 0.1, {}, "0.1"},
      {"true", true, {}, "true"},
      {"null", JSON::null(), {}, "null"},
      {"failed lookup", failed, {}, "null"},
      {"unknown", unknown, {}, std::nullopt},
      {"pretty array", JSON::arrayLiteral({1, "a/b"}), {}, "[\n  1,\n  \"a\\/b\"\n]"},
      {"compact dictionary",
       nested,
       {{K::jsonSerialization, WritingOptions{}}},
       R"({"k":"a\\b\"c\nd","n":[1.5,true,null],"u":"a\/b"})"},
      {"without escaping slashes",
       JSON::arrayLiteral({"a/b"}),
       {{K::jsonSerialization, WritingOptions{WritingOptions::withoutEscapingSlashes}}},
       R"(["a/b"])"},
      {"options of another kind fall back to pretty",
       JSON::arrayLiteral({1}),
       {{K::jsonSerialization, 0}},
       "[\n  1\n]"},
      {"container with a date", JSON(Value(Array{Value(DateValue{1})})), {}, std::nullopt},
      {"container with NaN", JSON(Value(Array{Value(std::nan(""))})), {}, std::nullopt},
      {"non-ASCII in ASCII",
       JSON::arrayLiteral({"é"}),
       {{K::encoding, StringEncoding::ascii}},
       std::nullopt},
      {"Latin-1 decoding",
       JSON::arrayLiteral({"é"}),
       {{K::encoding, StringEncoding::isoLatin1}, {K::jsonSerialization, WritingOptions{}}},
       "[\"Ã©\"]"},
      {"element form, array", withAbsent, elementByElement(), R"([1,"x",null])"},
      {"element form, dictionary", JSON::dictionaryLiteral({{"k", "x"}}), elementByElement(),
       R"({"k": "x"})"},
      {"element form escapes only backslash and quote", nested, elementByElement(),
       "{\"k\": \"a\\\\b\\\"c\nd\",\"n\": [1.5,true,null],\"u\": \"a/b\"}"},
      {"element form, key unescaped", JSON::dictionaryLiteral({{"q\"k", 1}}), elementByElement(),
       "{\"q\"k\": 1}"},
      {"element form, date member", JSON(Value(Dictionary{{"d", Value(DateValue{1})}})),
       elementByElement(), std::nullopt},
      {"depth 0, empty array", JSON::arrayLiteral({}), elementByElement(0), "[]"},
      {"depth 0, one number", JSON::arrayLiteral({1}), elementByElement(0), std::nullopt},
      {"depth 1, array of numbers", JSON::arrayLiteral({1, 2}), elementByElement(1), "[1,2]"},
      {"depth 1, nested array", JSON::arrayLiteral({JSON::arrayLiteral({1})}), elementByElement(1),
       std::nullopt},
  };
  // An empty table gives pretty output, an explicit empty WritingOptions the compact one. The
  // encoding matters for containers only: a bare "é" passes in ASCII, but an array with it fails,
  // and in Latin-1 its two UTF-8 bytes C3 A9 are read as two characters. Each member needs one
  // level of depth, so at depth 0 an empty array can be written but [1] cannot.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedConsoleCapture console;
    EXPECT_EQ(c.value.rawString(c.options), c.text);
    // Failures in this table are silent, unlike the one for a negative depth.
    EXPECT_EQ(console.text(), "");
  }
  // The description always has a text to show, even where rawString gives nothing.
  EXPECT_EQ(unknown.description(), "unknown");
  EXPECT_EQ(JSON(5).description(), "5");
  // This overload takes the writing options directly, so empty options mean compact output here.
  EXPECT_EQ(JSON::arrayLiteral({1}).rawString(StringEncoding::utf8, {}), "[1]");
}

TEST(JsonOutput, DefaultDepthWritesTenLevels) {
  // Wraps an empty array the given number of times, so 10 levels give 11 pairs of brackets.
  auto nestedArrays = [](int levels) {
    JSON j = JSON::arrayLiteral({});
    for (int i = 0; i < levels; ++i) j = JSON::arrayLiteral({j});
    return j;
  };
  // Leaves the depth out so that the default applies.
  WritingOptionsTable table{{K::castNilToNSNull, true}};
  EXPECT_EQ(nestedArrays(10).rawString(table), std::string(11, '[') + std::string(11, ']'));
  // One wrapping more puts the innermost array past the limit, and the whole text is lost, not
  // just the deep part.
  EXPECT_EQ(nestedArrays(11).rawString(table), std::nullopt);
}

// A negative depth is refused even for a plain number that has no nesting. Each value gets its own
// capture, so the expected text is exactly one message.
TEST(JsonOutput, NegativeDepthFailsWithAMessage) {
  for (JSON v : {JSON(1), JSON::arrayLiteral({1})}) {
    ScopedConsoleCapture console;
    EXPECT_EQ(v.rawString({{K::maxObjextDepth, -1}}), std::nullopt);
    EXPECT_EQ(console.text(), "Could not serialize object to JSON because: JSON is invalid.");
  }
}

TEST(JsonOutput, RawDataAcceptsOnlyContainers) {
  for (JSON scalar : {JSON("t"), JSON(1), JSON(true), JSON::null()}) {
    try {
      (void)scalar.rawData();
      // Reached only if no error was thrown.
      ADD_FAILURE() << scalar;
    } catch (const JSONError& e) {
      EXPECT_EQ(e.jsonelleError(), JsonelleError::invalidJSON);
      EXPECT_STREQ(e.what(), "JSON is invalid.");
    }
  }
  // Keys come out sorted, "a" before "b", although the source has them the other way round.
  EXPECT_EQ(JSON::parseJSON(R"({"b":[1,{}],"a":""})").rawData({}), R"({"a":"","b":[1,{}]})");
  EXPECT_EQ(JSON::arrayLiteral({"\x01\t"}).rawData({}), R"(["\u0001\t"])");
}

// Numbers and texts have an order. Bools, arrays, dictionaries and nulls only know equality, so
// for them <= and >= hold exactly when == does. Values of different kinds fail all five
// comparisons, and an unknown value does not even equal itself.
TEST(JsonComparison, Matrix) {
  // A null that comes from a failed lookup, to be compared with a plain one.
  JSON failed = JSON::dictionaryLiteral({})["x"];
  JSON unknown(Value(DateValue{1}));
  struct Case {
    const char* what;
    JSON a, b;
    bool eq, lt, le, ge, gt;
  } cases[] = {
      {"equal numbers", 1, 1.0, true, false, true, true, false},
      {"smaller number", 1, 2, false, true, true, false, false},
      {"big unsigned and double", JSON(Value(18446744073709551615ull)), 1e19, false, false, false,
       true, true},
      {"fraction against integer", -1.5, -1, false, true, true, false, false},
      {"number against text of its digits", 1, "1", false, false, false, false, false},
      {"texts a and b", "a", "b", false, true, true, false, false},
      {"equal texts", "a", "a", true, false, true, true, false},
      {"equal bools", true, true, true, false, true, true, false},
      {"different bools", true, false, false, false, false, false, false},
      {"bool against 1", true, 1, false, false, false, false, false},
      {"equal arrays", JSON::arrayLiteral({1, "x"}), JSON::arrayLiteral({1.0, "x"}), true, false,
       true, true, false},
      {"different arrays", JSON::arrayLiteral({1}), JSON::arrayLiteral({2}), false, false, false,
       false, false},
      {"bool inside array is not 1", JSON::arrayLiteral({true}), JSON::arrayLiteral({1}), false,
       false, false, false, false},
      {"equal dictionaries", JSON::parseJSON(R"({"a": [null]})"),
       JSON::parseJSON(R"({"a": [null]})"), true, false, true, true, false},
      {"nulls whatever their errors", JSON::null(), failed, true, false, true, true, false},
      {"null against a number", JSON::null(), 0, false, false, false, false, false},
      {"unknowns", unknown, unknown, false, false, false, false, false},
  };
  // Each operator is checked on its own because none follows from the others: for true and false,
  // a < b is false and so is a >= b. The big unsigned row would come out reversed if
  // 18446744073709551615 were read as a signed -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.a == c.b, c.eq);
    EXPECT_EQ(c.a < c.b, c.lt);
    EXPECT_EQ(c.a <= c.b, c.le);
    EXPECT_EQ(c.a >= c.b, c.ge);
    EXPECT_EQ(c.a > c.b, c.gt);
  }
}

}  // namespace
}  // namespace wk
