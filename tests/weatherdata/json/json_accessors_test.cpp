// Typed reads and writes of JSON values.
#include <gtest/gtest.h>

#include "weatherdata/json/json_value.h"

namespace wk {
namespace {

using T = JSON::Type;

// These reads give nothing for a value of another kind instead of converting it, with one
// exception: a bool also reads as a number.
TEST(JsonAccessors, OptionalReadsOnlyOfTheirKind) {
  JSON five(5), yes(true), text("42"), arr = JSON::arrayLiteral({1}), nil = JSON::null();
  EXPECT_EQ(five.string(), std::nullopt);
  EXPECT_EQ(text.string(), "42");
  EXPECT_EQ(five.bool_(), std::nullopt);
  EXPECT_EQ(yes.bool_(), true);
  EXPECT_EQ(text.int_(), std::nullopt);
  // The exception works one way only: true reads as 1, but the number 5 above does not read as a
  // bool.
  EXPECT_EQ(yes.int_(), 1);
  EXPECT_EQ(JSON(false).double_(), 0.0);
  EXPECT_EQ(five.array(), std::nullopt);
  EXPECT_EQ(arr.array()->at(0), JSON(1));
  EXPECT_EQ(arr.dictionary(), std::nullopt);
  EXPECT_TRUE(nil.null_());
  EXPECT_FALSE(five.null_());
  // Comparing addresses shows that the array is handed out in place, not copied.
  EXPECT_EQ(arr.arrayObject(), &arr.rawArray());
  EXPECT_EQ(five.dictionaryObject(), nullptr);
  ASSERT_TRUE(yes.number());
  // Reading true as a number gives an integer, no longer a bool.
  EXPECT_EQ(yes.number()->kind(), Value::Kind::Integer);
}

// These reads always give a value: they convert where they can and otherwise fall back to an empty
// text, false or zero.
TEST(JsonAccessors, NonOptionalReadsConvertAndFallBack) {
  struct Case {
    const char* what;
    JSON value;
    std::string string;
    bool boolean;
    std::int64_t integer;
    double real;
  } cases[] = {
      {"number 5", 5, "5", true, 5, 5.0},
      {"number 0", 0, "0", false, 0, 0.0},
      {"fraction", 12.75, "12.75", true, 12, 12.75},
      {"negative fraction", -2.5, "-2.5", true, -2, -2.5},
      {"true", true, "true", true, 1, 1.0},
      {"false", false, "false", false, 0, 0.0},
      {"text 42", "42", "42", false, 42, 42.0},
      {"text 12.5", "12.5", "12.5", false, 12, 12.5},
      {"text with exponent", "1e3", "1e3", false, 1000, 1000.0},
      {"text with trailing letters", "7kg", "7kg", false, 7, 7.0},
      {"text of letters", "abc", "abc", false, 0, 0.0},
      {"text YES", "YES", "YES", true, 0, 0.0},
      {"text Y", "Y", "Y", true, 0, 0.0},
      {"text t", "t", "t", true, 0, 0.0},
      {"text 1", "1", "1", true, 1, 1.0},
      {"text yes with a blank", "yes ", "yes ", false, 0, 0.0},
      {"text on", "on", "on", false, 0, 0.0},
      {"empty text", "", "", false, 0, 0.0},
      {"array", JSON::arrayLiteral({1}), "", false, 0, 0.0},
      {"null", JSON::null(), "", false, 0, 0.0},
  };
  // Fractions are cut toward zero, so -2.5 gives -2, and a text counts by its leading number, so
  // "7kg" gives 7. The bool of a text does not follow its number: "42" is false although its
  // integer is 42, while "YES", "Y", "t" and "1" are true.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.value.stringValue(), c.string);
    EXPECT_EQ(c.value.boolValue(), c.boolean);
    EXPECT_EQ(c.value.intValue(), c.integer);
    EXPECT_EQ(c.value.doubleValue(), c.real);
  }
  // Asking for the wrong container gives an empty one, not the other container's members.
  EXPECT_TRUE(JSON::dictionaryLiteral({{"a", 1}}).arrayValue().empty());
  EXPECT_TRUE(JSON::arrayLiteral({1}).dictionaryValue().empty());
  EXPECT_EQ(JSON::arrayLiteral({}).numberValue(), Value(0.0));
  EXPECT_EQ(JSON::null().numberValue(), Value(0.0));
}

TEST(JsonAccessors, WidthsConvertTheNumber) {
  JSON big(300);
  // Narrow integers keep the low bits: 300 - 256 = 44.
  EXPECT_EQ(big.int8Value(), 44);
  EXPECT_EQ(big.uInt8Value(), 44);
  EXPECT_EQ(JSON(-1).uInt64Value(), UINT64_MAX);
  EXPECT_EQ(JSON(-1).uInt16(), 65535);
  // A double beyond the range stops at the largest integer instead of wrapping.
  EXPECT_EQ(JSON(1e30).int64Value(), INT64_MAX);
  EXPECT_EQ(JSON(70000.9).int32Value(), 70000);
  EXPECT_FLOAT_EQ(JSON(0.1).floatValue(), 0.1f);
  // Digit texts reach both ends of the 64-bit ranges, unsigned and signed.
  EXPECT_EQ(JSON("18446744073709551615").uIntValue(), UINT64_MAX);
  EXPECT_EQ(JSON("-9223372036854775808").intValue(), INT64_MIN);
}

TEST(JsonAccessors, SettersReplaceTheValueAndClearTheError) {
  // A failed lookup gives a value that carries an error, which the first setter has to clear.
  JSON j = JSON::dictionaryLiteral({})["missing"];
  ASSERT_FALSE(j.exists());
  j.setIntValue(3);
  EXPECT_TRUE(j.exists());
  EXPECT_EQ(j.type(), T::number);

  j.setInt8(1);
  EXPECT_EQ(j.type(), T::number);
  j.setUInt8(1);
  EXPECT_EQ(j.type(), T::number);
  j.setBool(true);
  EXPECT_EQ(j.type(), T::bool_);
  j.setNumber(j.number());  // true read as a number is the integer 1
  EXPECT_EQ(j.type(), T::number);
  EXPECT_EQ(j, JSON(1));
  // Unlike the integer just before, a bool handed to the number setter stays a bool.
  j.setNumber(Value(false));
  EXPECT_EQ(j.type(), T::bool_);
  j.setString(std::nullopt);
  EXPECT_EQ(j.type(), T::null);
  j.setStringValue("s");
  // The argument is ignored: whatever is passed, the value becomes null.
  j.setNull(42);
  EXPECT_EQ(j.type(), T::null);
  // Widened to a double, 0.1f would print as 0.10000000149011612; the short text must survive.
  j.setFloat(0.1f);
  EXPECT_EQ(j.stringValue(), "0.1");
  j.setUInt64(UINT64_MAX);
  EXPECT_EQ(j.stringValue(), "18446744073709551615");
  j.setArrayObject(Array{Value(1)});
  EXPECT_EQ(j.type(), T::array);
  j.setDictionaryObject(std::nullopt);
  EXPECT_EQ(j.type(), T::null);
}

TEST(JsonAccessors, Urls) {
  auto url = [](const char* text) {
    auto u = JSON(text).url();
    return u ? std::optional<std::string>(u->toEncoded().toStdString()) : std::nullopt;
  };
  EXPECT_EQ(url("http://h/a b?q=1"), "http://h/a%20b?q=1");
  // An existing escape is kept and not escaped again to %252F.
  EXPECT_EQ(url("http://h/a%2Fb"), "http://h/a%2Fb");
  EXPECT_EQ(url("http://h/a%2Fb c"), std::nullopt);  // taken as encoded; the blank is invalid
  EXPECT_EQ(url("http://h/ü"), "http://h/%C3%BC");
  EXPECT_EQ(JSON(5).url(), std::nullopt);
  JSON j;
  j.setUrl(QUrl("http://h/x y"));
  // The URL is stored as its encoded text.
  EXPECT_EQ(j.string(), "http://h/x%20y");
}

}  // namespace
}  // namespace wk
