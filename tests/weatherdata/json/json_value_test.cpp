// Kinds, errors and construction of JSON values.
#include <gtest/gtest.h>

#include "weatherdata/json/json_value.h"

#include <atomic>
#include <thread>
#include <vector>

#include "platform/json/json.h"

namespace wk {
namespace {

using T = JSON::Type;

// Only the date row ends with an error; text or bytes that cannot be parsed become null without
// one. Bytes are parsed as a document, so a bare 42 gives null although it is a valid number,
// because the top level must be an array or an object. Integers 0 and 1 must stay numbers and not
// slip into the bool kind.
TEST(JsonConstruction, ClassifiesObjects) {
  struct Case {
    const char* what;
    JSON value;
    T type;
    std::optional<JsonelleError> error;
  } cases[] = {
      {"bool true", JSON(Value(true)), T::bool_, {}},
      {"bool false", JSON(Value(false)), T::bool_, {}},
      {"integer 1 is no bool", JSON(Value(1)), T::number, {}},
      {"integer 0 is no bool", JSON(Value(0)), T::number, {}},
      {"double", JSON(Value(1.5)), T::number, {}},
      {"unsigned", JSON(Value(18446744073709551615ull)), T::number, {}},
      {"text", JSON(Value("x")), T::string, {}},
      {"empty text", JSON(Value("")), T::string, {}},
      {"null object", JSON(Value(Null{})), T::null, {}},
      {"no object", JSON(Value()), T::null, {}},
      {"array", JSON(Value(Array{Value(1)})), T::array, {}},
      {"dictionary", JSON(Value(Dictionary{{"a", Value(1)}})), T::dictionary, {}},
      {"date", JSON(Value(DateValue{5})), T::unknown, JsonelleError::unsupportedType},
      {"bytes that parse", JSON(Value(Bytes{{'[', '1', ']'}})), T::array, {}},
      {"bytes that do not parse", JSON(Value(Bytes{{'x'}})), T::null, {}},
      {"bare number bytes", JSON(Value(Bytes{{'4', '2'}})), T::null, {}},
      {"string literal", "abc", T::string, {}},
      {"integer literal", 7, T::number, {}},
      {"bool literal", true, T::bool_, {}},
      {"float literal", 2.5, T::number, {}},
      {"nil literal", nullptr, T::null, {}},
      {"array literal", JSON::arrayLiteral({1, "x", JSON::arrayLiteral({true})}), T::array, {}},
      {"dictionary literal", JSON::dictionaryLiteral({{"a", 1}}), T::dictionary, {}},
      {"parseJSON object", JSON::parseJSON(R"({"a": 1})"), T::dictionary, {}},
      {"parseJSON empty", JSON::parseJSON(""), T::null, {}},
      {"parseJSON bad", JSON::parseJSON("{"), T::null, {}},
      {"parse bad", JSON::parse("[1,"), T::null, {}},
      {"null", JSON::null(), T::null, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.value.type(), c.type);
    EXPECT_EQ(c.value.error(), c.error);
  }
}

// The raw values keep a distinction that the JSON type hides: 1 is an integer and 1.0 a double,
// though both have the type number.
TEST(JsonConstruction, ReadsDocumentsWithTheirKinds) {
  JSON j = JSON::fromData(R"([1, true, "t", null, 1.0, {"o": {"p": []}}])");
  ASSERT_EQ(j.type(), T::array);
  const Array& a = j.rawArray();
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(a[0].kind(), Value::Kind::Integer);
  EXPECT_EQ(a[1].kind(), Value::Kind::Bool);
  EXPECT_EQ(a[2].kind(), Value::Kind::String);
  EXPECT_EQ(a[3].kind(), Value::Kind::Null);
  EXPECT_EQ(a[4].kind(), Value::Kind::Double);
  EXPECT_EQ(a[5]["o"].kind(), Value::Kind::Dictionary);
}

// A document read by fromData is kept unbuilt until needed; everything must read as the same
// document built whole.
TEST(JsonConstruction, ReadDocumentsBehaveAsBuiltOnes) {
  // The list holds the numbers 0 to 39, so in the paths below 39 is the last valid index and 40
  // the first one past the end.
  std::string longList = "[";
  for (int i = 0; i < 40; ++i) longList += (i ? "," : "") + std::to_string(i);
  longList += "]";
  // The key "k" appears twice, first with 1 and then with a dictionary. The later pair must win,
  // which the lookup of "k", "x" depends on.
  const std::string text = R"({"a":{"b":"c","n":[1,2]},"k":1,"k":{"x":true},"list":)" + longList +
                           R"(,"s":"t","z":[{"value":"v"}],"chanceofsunshine!":0.5})";
  const JSON read = JSON::fromData(text);
  // This is the reference: the same text read whole and then wrapped. Every comparison below sets
  // the two against each other, so missing keys, wrong kinds and bad indexes must agree in their
  // errors as well.
  const JSON built(json::read(text).value);
  EXPECT_EQ(read, built);
  EXPECT_EQ(read.rawString(), built.rawString());
  EXPECT_EQ(read.count(), built.count());

  const std::vector<JSONPath> paths = {
      {"a"},        {"a", "n", 1}, {"k"},         {"k", "x"},        {"list", 3},
      {"list", 20}, {"list", 39},  {"list", 40},  {"list", 99},      {"list", -1},
      {"missing"},  {"s", "x"},    {"a", "n", 2}, {"z", 0, "value"}, {"chanceofsunshine!"},
      {"z", 1}};
  for (const JSONPath& path : paths) {
    // The same lookups twice: the second of a dictionary goes through its index.
    for (int round = 0; round < 2; ++round) {
      const JSON a = read[path];
      const JSON b = built[path];
      EXPECT_EQ(a.type(), b.type());
      EXPECT_EQ(a.error(), b.error());
      EXPECT_EQ(a.rawString(), b.rawString());
    }
  }
  std::vector<std::string> keys;
  for (const auto& [key, value] : read) {
    keys.push_back(key);
    EXPECT_EQ(value, built[key.c_str()]) << key;
  }
  // The text has seven pairs but six keys, because "k" is counted once. The visit goes in key
  // order and not in the order of the text.
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "chanceofsunshine!", "k", "list", "s", "z"}));
  EXPECT_EQ(read.dictionaryValue().size(), 6u);
  EXPECT_EQ(read["list"].arrayValue().size(), 40u);
  EXPECT_EQ(read["k"].dictionaryValue().at("x"), JSON(true));

  // Changing a copy leaves the read value as it was.
  JSON changed = read;
  // These writes go into the list and the inner dictionary of the copy. The checks on the read
  // value afterwards would fail if the two still shared those parts when one is written.
  changed.set({"list", 0}, JSON("x"));
  changed.set({"a", "b"}, JSON(2));
  EXPECT_EQ(changed["list"][0], JSON("x"));
  EXPECT_EQ(changed("a", "b"), JSON(2));
  EXPECT_EQ(read["list"][0], JSON(0));
  EXPECT_EQ(read("a", "b"), JSON("c"));
  EXPECT_EQ(read, built);
  JSON merged = read;
  merged.merge(JSON::fromData(R"({"s":"u","new":1})"));
  EXPECT_EQ(merged["s"], JSON("u"));
  // One key is replaced and one is new, so the six members become seven.
  EXPECT_EQ(merged.count(), 7u);
  EXPECT_EQ(read["s"], JSON("t"));
  // Turning the value into another kind keeps the container's field, as for a built value.
  JSON replaced = read;
  replaced.setObject(Value("text"));
  EXPECT_EQ(replaced.rawDictionary(), built.rawDictionary());
}

// The value is const, but since it may be built on first use, a plain read can do work inside it.
// Four threads make their first reads at the same time, and each must see the complete document.
// The counter is atomic because they all raise it.
TEST(JsonConstruction, ReadDocumentsCanBeReadFromSeveralThreads) {
  const JSON read = JSON::fromData(R"({"a":[1,2,3],"b":{"c":"d"},"e":"f"})");
  std::vector<std::thread> threads;
  std::atomic<int> same{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      if (read.rawDictionary().size() == 3 && read["b"]["c"] == JSON("d") &&
          read["e"] == JSON("f") && read["a"].count() == 3) {
        ++same;
      }
    });
  }
  // The threads hold references to locals of this test, so they must end before the count is
  // compared and before those locals go away.
  for (auto& t : threads) t.join();
  EXPECT_EQ(same, 4);
}

// Unlike the parse functions, which give null, this one throws. The error is the reader's own: it
// has code 3840 and no error kind of the JSON type. The inputs cover empty text, bare scalars, an
// unclosed object, a byte that is not UTF-8 and arrays nested 100000 deep, which must end in an
// error and not exhaust the stack.
TEST(JsonConstruction, FromDataThrowsTheReaderError) {
  for (const std::string& bad :
       std::vector<std::string>{"", "42", "\"text\"", "{", "[\"\xff\"]",
                                std::string(100000, '[') + std::string(100000, ']')}) {
    // The trace is cut to ten characters because the nested case is 200000 characters long.
    SCOPED_TRACE(bad.substr(0, 10));
    try {
      JSON::fromData(bad);
      ADD_FAILURE() << "no throw";
    } catch (const JSONError& e) {
      EXPECT_FALSE(e.jsonelleError());
      EXPECT_EQ(e.code(), 3840);
    }
    // The same input wrapped as bytes takes the quiet route and becomes null.
    EXPECT_EQ(JSON(Value(Bytes{{bad.begin(), bad.end()}})).type(), T::null);
  }
  // The reader passes options on: a bare scalar is accepted when fragments are allowed.
  EXPECT_EQ(JSON::fromData("42", {ReadingOptions::fragmentsAllowed}).type(), T::number);
}

// An error belongs to the JSON wrapper and not to the object inside it. Taking the object out and
// wrapping it again therefore leaves an ordinary null, and the reason for the failure is lost.
TEST(JsonConstruction, UnwrapsNestedValuesAndDropsTheirErrors) {
  JSON failed = JSON::dictionaryLiteral({})["missing"];
  ASSERT_EQ(failed.error(), JsonelleError::notExist);
  JSON wrapped(failed.object());
  EXPECT_EQ(wrapped.type(), T::null);
  EXPECT_FALSE(wrapped.error());

  JSON inner = JSON::arrayLiteral({1, 2});
  // JSON values given as elements are unwrapped down to plain values at each level, so the raw
  // array holds arrays and dictionaries that compare equal to ones built directly.
  JSON outer(std::vector<JSON>{inner, JSON::dictionaryLiteral({{"k", inner}})});
  ASSERT_EQ(outer.type(), T::array);
  EXPECT_EQ(outer.rawArray()[0], Value(Array{Value(1), Value(2)}));
  EXPECT_EQ(outer.rawArray()[1]["k"], Value(Array{Value(1), Value(2)}));
}

// A repeated key is no error. The three pairs give two members, and "a" holds "z".
TEST(JsonConstruction, DictionaryLiteralKeepsTheLaterPair) {
  JSON d = JSON::dictionaryLiteral({{"a", 1}, {"b", 2}, {"a", "z"}});
  EXPECT_EQ(d.rawDictionary().size(), 2u);
  EXPECT_EQ(d["a"], JSON("z"));
}

// Each kind has its own field. A write sets the type and the field of the new kind, clears the
// error, and leaves the other fields alone, so a field means something only while the type matches
// it. The edit through modifyObject is classified again afterwards, here from number to bool.
TEST(JsonConstruction, ObjectWritesKeepOtherFieldsAndClearTheError) {
  JSON j(Value(DateValue{1}));
  EXPECT_EQ(j.object(), Value(Null{}));
  j.setObject(Value("text"));
  EXPECT_EQ(j.type(), T::string);
  EXPECT_FALSE(j.error());
  j.setObject(Value(3));
  EXPECT_EQ(j.type(), T::number);
  EXPECT_EQ(j.rawStringField(), "text");  // left over, not meaningful
  EXPECT_EQ(j.object(), Value(3));
  j.modifyObject([](Value& o) { o = Value(true); });
  EXPECT_EQ(j.type(), T::bool_);
}

// An empty result means the kind is not supported. Bytes that do not parse are a different case:
// they give a value, and that value is null.
TEST(JsonConstruction, RawValueRoundTrip) {
  EXPECT_FALSE(JSON::fromRawValue(Value(DateValue{1})));
  ASSERT_TRUE(JSON::fromRawValue(Value(Null{})));
  EXPECT_EQ(JSON::fromRawValue(Value(Null{}))->type(), T::null);
  auto notParsing = JSON::fromRawValue(Value(Bytes{{'{'}}));
  ASSERT_TRUE(notParsing);
  EXPECT_EQ(notParsing->type(), T::null);
  EXPECT_EQ(JSON::fromRawValue(Value(4))->rawValue(), Value(4));
}

// Numbers that match no error or type give an empty result and are not forced into a neighbouring
// one. The exception takes its code, domain and text from the error kind it was made with.
TEST(JsonErrors, CodesMessagesAndKinds) {
  EXPECT_EQ(jsonelleErrorFromCode(901), JsonelleError::wrongType);
  EXPECT_EQ(jsonelleErrorFromCode(490), JsonelleError::invalidJSON);
  EXPECT_FALSE(jsonelleErrorFromCode(903));
  EXPECT_EQ(JSON::typeFromRawValue(2), T::bool_);
  EXPECT_FALSE(JSON::typeFromRawValue(7));
  EXPECT_FALSE(JSON::typeFromRawValue(-1));
  EXPECT_EQ(errorMessage(JsonelleError::notExist), "Dictionary key does not exist.");
  EXPECT_EQ(errorUserInfo(JsonelleError::invalidJSON)["NSLocalizedDescription"],
            Value("JSON is invalid."));
  JSONError e(JsonelleError::elementTooDeep);
  EXPECT_EQ(e.code(), 902);
  EXPECT_EQ(e.domain(), errorDomain());
  EXPECT_NE(errorDomain(), ErrorDomain);
  EXPECT_STREQ(e.what(),
               "Element too deep. Increase maxObjectDepth and make sure there is no reference "
               "loop.");
}

}  // namespace
}  // namespace wk
