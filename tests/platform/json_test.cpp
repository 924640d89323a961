/*
 * Pins down how JSON text becomes values and how values become text again, by running literal
 * documents through the reader and writer. Two reading paths are held against each other:
 * json::read builds a whole Value, while json::readDocument gives nodes that are looked up in
 * place, and both must agree on values, on refusals and on error texts. Key order, repeated keys
 * and the kind of each number get the closest attention, since other code can come to depend on
 * them. A Base64 round trip closes the set. The tests share no state, so they can run in any
 * order.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wk {
namespace {

TEST(JsonRead, KeepsNumberKindsApart) {
  // The spelling decides the kind: 1.0 stays a double although it is whole, and
  // 18446744073709551615 (2^64 - 1) is too large for a signed 64-bit integer, so it must come back
  // as Unsigned.
  auto r = json::read(R"({"b": true, "i": 1, "d": 1.0, "u": 18446744073709551615, "n": null})");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value["b"].kind(), Value::Kind::Bool);
  EXPECT_EQ(r.value["i"].kind(), Value::Kind::Integer);
  EXPECT_EQ(r.value["d"].kind(), Value::Kind::Double);
  EXPECT_EQ(r.value["u"].kind(), Value::Kind::Unsigned);
  EXPECT_EQ(r.value["n"].kind(), Value::Kind::Null);
}

// The nested case has balanced brackets, so only its depth of 100000 can make it fail. The byte
// 0xff never occurs in valid UTF-8.
TEST(JsonRead, RejectsWhatThePlatformRejects) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"bare scalar", "42"},
      {"truncated", "{\"a\": [1, 2"},
      {"invalid UTF-8", "[\"\xff\"]"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = json::read(c.text);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.value.isAbsent());
  }
  // The same text fails in the table above; only the option makes a top-level scalar acceptable.
  EXPECT_TRUE(json::read("42", {.allowFragments = true}).ok());
}

// An integer past what 64 bits hold is read as the nearest double, as JSON readers do, wherever
// it stands; the rest of the document reads as it would without it. Texts that only look like
// such numbers stay texts, and a number that is malformed still fails the document.
TEST(JsonRead, IntegersPast64BitsReadAsDoubles) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<Value> expected;  // none: the document does not read
  };
  // The first two cases sit one step outside the 64-bit ranges: 18446744073709551616 is 2^64, and
  // -9223372036854775809 rounds to the double -2^63 while its neighbour, exactly -2^63, must stay
  // an integer. In the nested case the text ends in an escaped backslash, so the quote after it
  // really closes the text and the digits before it are not a number.
  const std::vector<Case> cases = {
      {"past the unsigned range", R"({"n": 18446744073709551616, "k": 1})",
       Value(Dictionary{{"k", Value(1)}, {"n", Value(18446744073709551616.0)}})},
      {"below the signed range", "[-9223372036854775809, -9223372036854775808]",
       Value(Array{Value(-9223372036854775808.0), Value(std::numeric_limits<long long>::min())})},
      {"deep inside, after texts with digits and escaped quotes",
       R"([{"a": "\"123456789012345678901234567890\\", "b": [1e3, 123456789012345678901234567890]}])",
       Value(Array{
           Value(Dictionary{{"a", Value("\"123456789012345678901234567890\\")},
                            {"b", Value(Array{Value(1000.0), Value(1.2345678901234568e29)})}})})},
      {"with a fraction or an exponent it was a double already",
       "[18446744073709551616.5, 18446744073709551616e2]",
       Value(Array{Value(18446744073709551616.5), Value(1844674407370955161600.0)})},
      {"a malformed number beside one", "[18446744073709551616, 01]", std::nullopt},
      {"a minus without digits", "[18446744073709551616, -]", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto whole = json::read(c.text);
    const auto doc = json::readDocument(c.text);
    EXPECT_EQ(whole.ok(), c.expected.has_value()) << whole.error;
    EXPECT_EQ(doc.ok(), c.expected.has_value()) << doc.error;
    // A case without an expected value ends here, because dereferencing the empty optional below
    // would be undefined.
    if (!c.expected) continue;
    EXPECT_EQ(whole.value, *c.expected);
    EXPECT_EQ(doc.node.value(), *c.expected);
  }
}

TEST(JsonWrite, CompactAndPrettyForms) {
  Value v(Dictionary{{"a", Value(Array{Value(21.0), Value("x/y\n")})}, {"b", Value(false)}});
  // The double 21.0 is written without a fraction, and the slash is escaped unless the options
  // turn that off, as the pretty form below does.
  EXPECT_EQ(json::write(v), R"({"a":[21,"x\/y\n"],"b":false})");
  EXPECT_EQ(json::write(v, {.pretty = true, .escapeSlash = false}),
            "{\n  \"a\" : [\n    21,\n    \"x/y\\n\"\n  ],\n  \"b\" : false\n}");
}

TEST(JsonRead, MembersComeInByteOrderAndTheLastRepeatWins) {
  // Lengths around the 4-, 8- and 16-byte steps of the key comparison, bytes above 0x7f and an
  // escaped NUL, shuffled; std::map gives the expected order.
  const std::vector<std::string> keys = {"",
                                         "a",
                                         "ab",
                                         "abc",
                                         "abcd",
                                         "abcde",
                                         "abcdefg",
                                         "abcdefgh",
                                         "abcdefghi",
                                         "chanceofrain",
                                         "chanceofsnow",
                                         "chanceofsunshine",
                                         "chanceofsunshinf",
                                         "chanceofsunshine!",
                                         "chanceofsunshine0",
                                         "Z",
                                         "\xc3\xa9t\xc3\xa9",
                                         "ab\xc3\xa9",
                                         std::string("ab\0", 3),
                                         "abcdefgh\xc3\xa9"};
  std::vector<std::size_t> shuffled;
  // Stepping by 7 visits each of the 20 keys exactly once (0, 7, 14, 1, 8, ...) because 7 and 20
  // share no factor. With a key count divisible by 7 some keys would be left out and others
  // repeated.
  for (std::size_t i = 0; i < keys.size(); ++i) shuffled.push_back((i * 7) % keys.size());
  std::map<std::string, int> expected;
  std::string text = "[";
  // The same members twice, then the same count with one long key's tail changed: objects of
  // one size share a remembered order, which must not be taken for different keys.
  for (int copy = 0; copy < 3; ++copy) {
    text += copy ? ",{" : "{";
    for (std::size_t n = 0; n < shuffled.size(); ++n) {
      std::string key = keys[shuffled[n]];
      // The new tail also moves the key: '!' sorts before '0' but '?' sorts after it, so reusing
      // the order of the first two objects would put this member in the wrong place.
      if (copy == 2 && key == "chanceofsunshine!") key = "chanceofsunshine?";
      if (n) text += ',';
      json::appendQuoted(text, key, false);
      text += ':' + std::to_string(n);
      // Only the third object is compared with the map, so only its keys and shuffled positions
      // are recorded.
      if (copy == 2) expected[key] = static_cast<int>(n);
    }
    text += '}';
  }
  // Then repeated keys, and an object holding one of its own size with other keys.
  text += R"(,{"k":1,"j":2,"k":3,"k":4,"a":5},{"c":3,"a":{"x":2,"y":1}}])";
  auto r = json::read(text);
  ASSERT_TRUE(r.ok()) << r.error;
  const Array& objects = *r.value.asArray();
  ASSERT_EQ(objects.size(), 5u);
  std::vector<std::string> read;
  for (const auto& [key, value] : *objects[2].asDictionary()) {
    read.push_back(key);
    EXPECT_EQ(value, Value(expected[key])) << key;
  }
  std::vector<std::string> order;
  // std::string compares bytes as unsigned, so keys with bytes above 0x7f come after the ASCII
  // ones here.
  for (const auto& member : expected) order.push_back(member.first);
  EXPECT_EQ(read, order);
  EXPECT_EQ(objects[0], objects[1]);
  EXPECT_EQ(*objects[3].asDictionary(),
            (Dictionary{{"a", Value(5)}, {"j", Value(2)}, {"k", Value(4)}}));
  EXPECT_EQ(json::write(objects[4]), R"({"a":{"x":2,"y":1},"c":3})");
}

TEST(JsonDocument, NodesGiveWhatReadGives) {
  // Keys either side of the 16 bytes an index compares at once, a repeated key and an escaped
  // NUL.
  const std::string text =
      R"({"chanceofsunshine":1,"chanceofsunshinf":2,"chanceofsunshine!":3,"k":1,)"
      R"("k":[true,null,-1,18446744073709551615,0.5,"t\u0000x"],"":{},"chanceofsunshine?":4})";
  const auto whole = json::read(text);
  auto doc = json::readDocument(text);
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_EQ(doc.node.value(), whole.value);

  const json::MemberIndex index(doc.node);
  for (const auto& [key, value] : *whole.value.asDictionary()) {
    // For the repeated key "k" both lookups must give the array, the last of the two, and not the
    // 1 before it.
    EXPECT_EQ(doc.node.member(key).value(), value) << key;
    EXPECT_EQ(index.find(key).value(), value) << key;
  }
  // The first shares all 16 leading bytes with present keys and differs only in the 17th; the
  // second is a present key cut to 15 bytes.
  for (std::string_view missing : {"chanceofsunshine#", "chanceofsunshin", "K", "kk"}) {
    EXPECT_EQ(doc.node.member(missing).kind(), Value::Kind::Absent) << missing;
    EXPECT_EQ(index.find(missing).kind(), Value::Kind::Absent) << missing;
  }
  std::vector<std::string_view> keys;
  // Walking the members keeps document order and both "k" entries, unlike the Value, which is
  // sorted and holds one.
  for (const auto& [key, node] : doc.node.members()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"chanceofsunshine", "chanceofsunshinf",
                                                 "chanceofsunshine!", "k", "k", "",
                                                 "chanceofsunshine?"}));

  using K = Value::Kind;
  const json::Node list = doc.node.member("k");
  std::vector<K> kinds;
  for (const json::Node& e : list.elements()) kinds.push_back(e.kind());
  EXPECT_EQ(kinds,
            (std::vector<K>{K::Bool, K::Null, K::Integer, K::Unsigned, K::Double, K::String}));
  // The list has elements 0 to 5, so 6 is the first index past the end; it yields an absent node.
  EXPECT_EQ(list.element(6).kind(), K::Absent);
  // A node keeps its document when the result that brought it is gone.
  const json::Node kept = list.element(5);
  doc = {};
  // The length is given because a view made from the bare literal would stop at the NUL after one
  // character.
  EXPECT_EQ(kept.text(), std::string_view("t\0x", 3));
  EXPECT_EQ(json::Node().kind(), K::Absent);
}

TEST(JsonDocument, RefusesWhatReadRefuses) {
  for (std::string_view bad : {"[1,", "3", "{\"a\":\xff}", ""}) {
    const auto doc = json::readDocument(bad);
    EXPECT_FALSE(doc.ok()) << bad;
    EXPECT_EQ(doc.error, json::read(bad).error) << bad;
    EXPECT_EQ(doc.node.kind(), Value::Kind::Absent) << bad;
  }
  json::ReadOptions fragments;
  fragments.allowFragments = true;
  EXPECT_EQ(json::readDocument("3", fragments).node.value(), Value(3));
}

TEST(Base64, RoundTrips) {
  // Lengths 0 to 6 cover each remainder modulo 3, and so each form of Base64 padding, as well as
  // empty input.
  for (std::size_t n = 0; n < 7; ++n) {
    Bytes b;
    // The cast wraps modulo 256, giving 0, 91, 182, 17, 108, 199, so bytes above 0x7f are
    // included.
    for (std::size_t i = 0; i < n; ++i) b.data.push_back(static_cast<std::uint8_t>(i * 91));
    Bytes back;
    ASSERT_TRUE(json::base64Decode(json::base64Encode(b), back));
    EXPECT_EQ(back, b);
  }
}

}  // namespace
}  // namespace wk
