// Lookups, path writes, positions and merging of JSON values.
#include <gtest/gtest.h>

#include "weatherdata/json/json_value.h"

namespace wk {
namespace {

using E = JsonelleError;
using T = JSON::Type;

// Each call builds a new document, so a test cannot disturb the others. The key "0" is there on
// purpose: an integer index 0 applied to the dictionary must fail with wrongType and must not find
// "zero".
JSON doc() {
  return JSON::fromData(
      R"({"a": {"b": [10, {"c": "deep"}]}, "n": 5, "z": null, "0": "zero", "arr": [1, 2]})");
}

// Once a step has failed, the later steps of the path leave its error alone. The path n, 0, "nope"
// stops with wrongType at the number and does not turn into notExist at the last key. An empty
// path returns the start value together with any error it already had.
TEST(JsonPath, LookupsKeepTheFirstFailingStepsError) {
  // A date has no JSON kind, so this value gets the type unknown and carries unsupportedType from
  // its construction. It shows that an error present before the lookup survives it.
  JSON unknown(Value(DateValue{1}));
  struct Case {
    const char* what;
    JSON from;
    JSONPath path;
    T type;
    std::optional<E> error;
  } cases[] = {
      {"empty path", doc(), {}, T::dictionary, {}},
      {"empty path keeps error", unknown, {}, T::unknown, E::unsupportedType},
      {"found", doc(), {"a", "b", 1, "c"}, T::string, {}},
      {"JSON null member", doc(), {"z"}, T::null, {}},
      {"key on number", doc(), {"n", "x"}, T::null, E::wrongType},
      {"index on dictionary with key 0", doc(), {0}, T::null, E::wrongType},
      {"digit key on array", doc(), {"arr", "0"}, T::null, E::wrongType},
      {"index 0 on empty array", JSON::arrayLiteral({}), {0}, T::null, E::indexOutOfBounds},
      {"index past end", doc(), {"arr", 2}, T::null, E::indexOutOfBounds},
      {"negative index", doc(), {"arr", -1}, T::null, E::indexOutOfBounds},
      {"missing key then more", doc(), {"nope", "x", 3}, T::null, E::notExist},
      {"index 5 then key", doc(), {"arr", 5, "x"}, T::null, E::indexOutOfBounds},
      {"unknown carries its error", unknown, {"x", 0}, T::null, E::unsupportedType},
      {"wrong type then missing", doc(), {"n", 0, "nope"}, T::null, E::wrongType},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Type and error are compared together because a stored JSON null and a failed lookup both
    // have the type null. The error alone tells them apart.
    JSON r = c.from[c.path];
    EXPECT_EQ(r.type(), c.type);
    EXPECT_EQ(r.error(), c.error);
  }
  // The call operator with several steps and chained subscripts must agree with the lookup by a
  // path, on success as well as on failure.
  EXPECT_EQ(doc()("a", "b", 1, "c"), JSON("deep"));
  EXPECT_EQ(doc()["a"]["b"][0], JSON(10));
  EXPECT_EQ(doc()("nope", "x").error(), E::notExist);
}

// The target is taken by value, so the write happens on a copy and the case keeps its original.
// That allows the loop below to call this twice, once to compare and once for the failure message.
JSON afterSet(JSON target, const JSONPath& path, const JSON& v) {
  target.set(path, v);
  return target;
}

// A write that cannot follow its path changes nothing and reports nothing. Only the last key may
// be new: inner, "y" adds a member, while "missing", "x" creates no dictionary on the way. Indexes
// replace existing elements and never extend an array, so with two elements 1 is accepted while 3
// and -1 are ignored.
TEST(JsonPath, WritesOnlyWhereThePathExists) {
  const JSON d = JSON::dictionaryLiteral({{"k", 1},
                                          {"inner", JSON::dictionaryLiteral({{"x", 1}})},
                                          {"arr", JSON::arrayLiteral({1, 2})},
                                          {"t", "text"}});
  const JSON a = JSON::arrayLiteral({1, 2});
  struct Case {
    const char* what;
    JSON target;
    JSONPath path;
    JSON value;
    JSON expected;
  } cases[] = {
      {"empty path", d, {}, 5, d},
      {"adds a missing key",
       JSON::dictionaryLiteral({}),
       {"new"},
       1,
       JSON::dictionaryLiteral({{"new", 1}})},
      {"replaces a key",
       JSON::dictionaryLiteral({{"k", 1}}),
       {"k"},
       "v",
       JSON::dictionaryLiteral({{"k", "v"}})},
      {"on an array by key", a, {"k"}, 5, a},
      {"on a number", JSON(3), {"k"}, 5, JSON(3)},
      {"index past end", a, {3}, 9, a},
      {"negative index", a, {-1}, 9, a},
      {"replaces last element", a, {1}, 9, JSON::arrayLiteral({1, 9})},
      {"two keys, first missing", d, {"missing", "x"}, 5, d},
      {"two keys into inner dictionary",
       d,
       {"inner", "y"},
       2,
       JSON::dictionaryLiteral({{"k", 1},
                                {"inner", JSON::dictionaryLiteral({{"x", 1}, {"y", 2}})},
                                {"arr", JSON::arrayLiteral({1, 2})},
                                {"t", "text"}})},
      {"two keys through an array", d, {"arr", "y"}, 2, d},
      {"two keys through a text", d, {"t", "y"}, 2, d},
      {"key then index",
       d,
       {"arr", 0},
       "x",
       JSON::dictionaryLiteral({{"k", 1},
                                {"inner", JSON::dictionaryLiteral({{"x", 1}})},
                                {"arr", JSON::arrayLiteral({"x", 2})},
                                {"t", "text"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(afterSet(c.target, c.path, c.value), c.expected)
        << afterSet(c.target, c.path, c.value);
  }
}

// The failed lookup is not skipped: it overwrites the 1 with a plain null, and the key stays
// present. Its notExist error is dropped and does not pass to the dictionary it is stored in.
TEST(JsonPath, WritingAFailedLookupStoresNull) {
  JSON d = JSON::dictionaryLiteral({{"k", 1}});
  JSON failed = d["missing"];
  d.set("k", failed);
  EXPECT_EQ(d.rawDictionary().at("k"), Value(Null{}));
  EXPECT_FALSE(d.error());
}

// The copy must be independent at depth too, not just at the top level, so the write goes to a
// member of the inner dictionary. The modify call edits the value at the path in place, here 2 +
// 40 = 42.
TEST(JsonPath, CopiesAreIndependent) {
  JSON a = JSON::dictionaryLiteral({{"in", JSON::dictionaryLiteral({{"x", 1}})}});
  JSON b = a;
  b.set({"in", "x"}, 2);
  EXPECT_EQ(a("in", "x"), JSON(1));
  EXPECT_EQ(b("in", "x"), JSON(2));
  b.modify({"in", "x"}, [](JSON& v) { v.setIntValue(v.intValue() + 40); });
  EXPECT_EQ(b("in", "x"), JSON(42));
}

TEST(JsonCollection, IteratesArraysDictionariesAndNothingElse) {
  JSON a = JSON::arrayLiteral({"x", 2, true});
  std::vector<std::string> keys;
  std::vector<JSON> values;
  // Elements of an array come with their position as text for a key, so arrays and dictionaries
  // can be walked by the same loop.
  for (const auto& [key, value] : a) {
    keys.push_back(key);
    values.push_back(value);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(values, (std::vector<JSON>{"x", 2, true}));
  EXPECT_EQ(a.count(), 3u);

  JSON d = JSON::dictionaryLiteral({{"b", 2}, {"a", 1}});
  // Inserting into a map fails for a key already there, so the check proves that no member is
  // visited twice, without relying on the order of the visit.
  std::map<std::string, JSON> seen;
  for (const auto& [key, value] : d) EXPECT_TRUE(seen.emplace(key, value).second);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.at("a"), JSON(1));
  EXPECT_EQ(d.distance(d.startIndex(), d.endIndex()), 2);

  // Scalars and null act as empty collections. Reading at their start position gives an empty key
  // and a null value, whereas reading an array at its end position throws.
  for (JSON scalar : {JSON(1), JSON("t"), JSON(true), JSON::null()}) {
    EXPECT_EQ(scalar.count(), 0u);
    EXPECT_TRUE(scalar.isEmpty());
    EXPECT_EQ(scalar.begin(), scalar.end());
    auto [key, value] = scalar[scalar.startIndex()];
    EXPECT_EQ(key, "");
    EXPECT_EQ(value.type(), T::null);
  }
}

TEST(JsonCollection, PositionsCompareByCase) {
  using I = JSON::Index;
  // A default position belongs to no container. Against an array position it is neither equal nor
  // greater, and yet both <= and >= hold, so code must not work out one operator from the others
  // when it mixes positions of different cases.
  EXPECT_TRUE(I::array(1) < I::array(2));
  EXPECT_TRUE(I() == I());
  EXPECT_FALSE(I() < I());
  EXPECT_FALSE(I::array(0) == I());
  EXPECT_FALSE(I::array(0) < I());
  EXPECT_TRUE(I::array(0) <= I());
  EXPECT_TRUE(I::array(0) >= I());
}

// Wrong positions throw, unlike wrong path steps, which return a null value with an error. Moving
// by a negative offset and measuring a distance backwards count as misuse too.
TEST(JsonCollection, MisusedPositionsAreProgrammingErrors) {
  JSON a = JSON::arrayLiteral({1});
  EXPECT_THROW(a[a.endIndex()], JSON::PreconditionFailure);
  EXPECT_THROW(a[JSON::Index::array(-1)], JSON::PreconditionFailure);
  EXPECT_THROW(a[JSON::Index()], JSON::PreconditionFailure);
  EXPECT_THROW(a.index(a.startIndex(), -1), JSON::PreconditionFailure);
  EXPECT_THROW(a.distance(a.endIndex(), a.startIndex()), JSON::PreconditionFailure);

  JSON d = JSON::dictionaryLiteral({{"a", 1}, {"b", 2}});
  // The position is taken before the write and used after it. Loops that change a dictionary must
  // therefore fetch their positions again.
  JSON::Index stale = d.startIndex();
  d.set("c", 3);  // a changed dictionary invalidates older positions
  EXPECT_THROW(d[stale], JSON::PreconditionFailure);
  EXPECT_THROW(d.indexAfter(d.endIndex()), JSON::PreconditionFailure);
  EXPECT_NO_THROW(d[d.startIndex()]);

  // The form with a limit returns nothing when the limit would be passed. The array has one
  // element, so two steps from the start go too far, while one step lands exactly on the end and
  // is allowed.
  EXPECT_EQ(a.index(a.startIndex(), 2, a.endIndex()), std::nullopt);
  EXPECT_EQ(a.index(a.startIndex(), 1, a.endIndex()), a.endIndex());
  std::vector<JSONElement> buffer(5);
  // The dictionary holds three members by now, but the second argument caps the copy at two. The
  // result is the number copied, and "b" in second place shows the order by key.
  EXPECT_EQ(d.copyElements(buffer.data(), 2), 2u);
  EXPECT_EQ(buffer[1].first, "b");
}

// Dictionaries merge member by member, arrays are joined, and for other values the incoming one
// wins. Differing kinds are refused only at the top: below it, the incoming "z" simply replaces
// the 1.
TEST(JsonMerge, MergesDictionariesJoinsArraysAndRefusesMismatches) {
  auto dict = [](const char* text) { return JSON::parseJSON(text); };
  struct Case {
    const char* what;
    JSON into;
    JSON other;
    JSON expected;
  } cases[] = {
      {"nested dictionaries", dict(R"({"a": 1, "b": {"c": 1}})"),
       dict(R"({"b": {"d": 2}, "e": 3})"), dict(R"({"a": 1, "b": {"c": 1, "d": 2}, "e": 3})")},
      {"arrays joined", JSON::arrayLiteral({1, 2}), JSON::arrayLiteral({3}),
       JSON::arrayLiteral({1, 2, 3})},
      {"texts", "x", "y", "y"},
      {"kinds differ below the top", dict(R"({"a": 1})"), dict(R"({"a": "z"})"),
       dict(R"({"a": "z"})")},
      {"nested arrays joined", dict(R"({"a": [1]})"), dict(R"({"a": [2]})"),
       dict(R"({"a": [1, 2]})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs through both forms, the one that returns a new value and the one that changes
    // its target, since they must give the same result.
    JSON m = c.into.merged(c.other);
    EXPECT_EQ(m, c.expected) << m;
    EXPECT_FALSE(m.error());
    JSON in = c.into;
    in.merge(c.other);
    EXPECT_EQ(in, c.expected);
  }

  JSON one(1);
  try {
    one.merge("y");
    ADD_FAILURE();
  } catch (const JSONError& e) {
    EXPECT_EQ(e.jsonelleError(), E::wrongType);
  }
  // A refused merge must leave the target as it was, so a caller can catch the error and go on
  // using the value.
  EXPECT_EQ(one, JSON(1));
  EXPECT_THROW((void)one.merged("y"), JSONError);

  // The incoming member is of an unsupported kind. Merging it replaces the 5 with a plain null and
  // does not throw.
  JSON withUnknown(std::map<std::string, JSON, std::less<>>{{"d", JSON(Value(DateValue{1}))}});
  JSON target = JSON::dictionaryLiteral({{"d", 5}});
  target.merge(withUnknown);
  EXPECT_EQ(target.rawDictionary().at("d"), Value(Null{}));

  JSON self = dict(R"({"a": [1]})");
  // Here the argument is the target itself. The array must be joined with its contents from before
  // the merge, which gives exactly two elements.
  self.merge(self);
  EXPECT_EQ(self, dict(R"({"a": [1, 1]})"));
}

}  // namespace
}  // namespace wk
