/*
 * Pins down how a value of varying kind is compared, converted and copied, how numbers turn into
 * text and back, and how the dictionary orders its keys. The tests share no state and can run in
 * any order.
 */
#include "platform/core/value.h"

#include <gtest/gtest.h>

namespace wk {
namespace {

TEST(Value, KindsStayApart) {
  EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
  EXPECT_EQ(Value(1).kind(), Value::Kind::Integer);
  EXPECT_EQ(Value(1u).kind(), Value::Kind::Unsigned);
  EXPECT_EQ(Value(1.0).kind(), Value::Kind::Double);
  // Equality takes the kind into account, so true, 1 and 1.0 all differ although each converts to
  // the integer 1.
  EXPECT_NE(Value(true), Value(1));
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_EQ(Value().kind(), Value::Kind::Absent);
  EXPECT_NE(Value(), Value(Null{}));
}

TEST(Value, Coercions) {
  // Each row gives one value and its result from all three conversions. Doubles truncate toward
  // zero, so -2.9 becomes -2, not -3. "YES" is true yet counts as 0, so truth is not derived from
  // the number alone.
  struct Case {
    const char* what;
    Value v;
    std::int64_t integer;
    double dbl;
    bool boolean;
  } cases[] = {
      {"true", Value(true), 1, 1.0, true},
      {"false", Value(false), 0, 0.0, false},
      {"integer", Value(7), 7, 7.0, true},
      {"double truncates", Value(2.9), 2, 2.9, true},
      {"negative double", Value(-2.9), -2, -2.9, true},
      {"numeric text", Value("42"), 42, 42.0, true},
      {"YES", Value("YES"), 0, 0.0, true},
      {"other text", Value("abc"), 0, 0.0, false},
      {"absent", Value(), 0, 0.0, false},
      {"array", Value(Array{Value(1)}), 0, 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.v.toInteger(), c.integer);
    EXPECT_DOUBLE_EQ(c.v.toDouble(), c.dbl);
    EXPECT_EQ(c.v.toBool(), c.boolean);
  }
}

TEST(Value, NumberTextIgnoresLocale) {
  EXPECT_EQ(numberText(21.0), "21");
  EXPECT_EQ(numberText(0.5), "0.5");
  EXPECT_EQ(numberText(-3.25), "-3.25");
  // The sum is not exactly 0.3 in binary, and it takes all seventeen digits to read the same
  // double back.
  EXPECT_EQ(numberText(0.1 + 0.2), "0.30000000000000004");
  double d;
  EXPECT_TRUE(parseNumber("1e3", d));
  EXPECT_EQ(d, 1000);
  // The whole text must be a number: a valid start such as 12 is not enough.
  EXPECT_FALSE(parseNumber("12abc", d));
  EXPECT_FALSE(parseNumber("", d));
}

TEST(Value, ContainersCopyOnWrite) {
  Value a(Dictionary{{"k", Value(1)}});
  Value b = a;
  b.mutableDictionary()["k"] = Value(2);
  EXPECT_EQ(a["k"], Value(1));
  EXPECT_EQ(b["k"], Value(2));
  EXPECT_TRUE(a["missing"].isAbsent());
  // A lookup on something that is no dictionary gives Absent too, so lookups need no check of the
  // kind first.
  EXPECT_TRUE(Value(3)["k"].isAbsent());
}

TEST(Dictionary, KeepsKeyOrderThroughChanges) {
  // Of repeated keys in a list the first stays, as std::map's constructors keep.
  Dictionary d{{"m", Value(1)}, {"c", Value(2)}, {"x", Value(3)}, {"c", Value(9)}};
  EXPECT_EQ(d.size(), 3u);
  EXPECT_EQ(d.at("c"), Value(2));
  d["a"] = Value(4);
  EXPECT_TRUE(d.insert({"b", Value(5)}).second);
  EXPECT_FALSE(d.insert({"b", Value(6)}).second);
  EXPECT_FALSE(d.try_emplace("m", 7).second);
  // False says only that the key already existed. The value is still replaced, as the check for 8
  // below shows, while the refused insert above leaves "b" at 5.
  EXPECT_FALSE(d.insert_or_assign("m", Value(8)).second);
  d.emplace_hint(d.begin(), "z", Value(10));  // a wrong hint still lands in order
  EXPECT_EQ(d.erase("x"), 1u);
  EXPECT_EQ(d.erase("x"), 0u);
  std::string keys;
  for (const auto& [key, value] : d) keys += key;
  EXPECT_EQ(keys, "abcmz");
  EXPECT_EQ(d["m"], Value(8));
  EXPECT_TRUE(d.contains("z"));
  EXPECT_EQ(d.count("q"), 0u);
  EXPECT_EQ(d.find("q"), d.end());
  // "n" is not a key; the first key not before it is "z".
  EXPECT_EQ(d.lower_bound("n")->first, "z");
  EXPECT_THROW(d.at("q"), std::out_of_range);
  EXPECT_EQ(
      d,
      (Dictionary{
          {"z", Value(10)}, {"a", Value(4)}, {"b", Value(5)}, {"c", Value(2)}, {"m", Value(8)}}));
  EXPECT_NE(d, Dictionary{});
}

}  // namespace
}  // namespace wk
