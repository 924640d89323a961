#include "platform/json/json.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

TEST(JsonRead, KeepsNumberKindsApart) {
  auto r = json::read(R"({"b": true, "i": 1, "d": 1.0, "u": 18446744073709551615, "n": null})");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value["b"].kind(), Value::Kind::Bool);
  EXPECT_EQ(r.value["i"].kind(), Value::Kind::Integer);
  EXPECT_EQ(r.value["d"].kind(), Value::Kind::Double);
  EXPECT_EQ(r.value["u"].kind(), Value::Kind::Unsigned);
  EXPECT_EQ(r.value["n"].kind(), Value::Kind::Null);
}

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
  EXPECT_TRUE(json::read("42", {.allowFragments = true}).ok());
}

TEST(JsonWrite, CompactAndPrettyForms) {
  Value v(Dictionary{{"a", Value(Array{Value(21.0), Value("x/y\n")})}, {"b", Value(false)}});
  EXPECT_EQ(json::write(v), R"({"a":[21,"x\/y\n"],"b":false})");
  EXPECT_EQ(json::write(v, {.pretty = true, .escapeSlash = false}),
            "{\n  \"a\" : [\n    21,\n    \"x/y\\n\"\n  ],\n  \"b\" : false\n}");
}

TEST(Base64, RoundTrips) {
  for (std::size_t n = 0; n < 7; ++n) {
    Bytes b;
    for (std::size_t i = 0; i < n; ++i) b.data.push_back(static_cast<std::uint8_t>(i * 91));
    Bytes back;
    ASSERT_TRUE(json::base64Decode(json::base64Encode(b), back));
    EXPECT_EQ(back, b);
  }
}

}  // namespace
}  // namespace wk
