/*
 * Checks helpers on maps: key tests and removal, JSON output, remapping of keys and values, lookup
 * by value, lower-casing of keys, reads and writes along a path of keys, and merging. The tests
 * use both the program's own Dictionary, whose values can be of different kinds and nested, and
 * standard ordered and hashed maps. Much of the attention goes to keys that collide, keys that are
 * not there and values that JSON cannot hold. Where a helper edits in place, the changed map is
 * compared whole, so stray edits show up too.
 */
#include "foundation/collections/dictionary_members.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace wk {
namespace {

using Keys = std::vector<std::string>;

TEST(DictionaryMembers, HasRemoveAllAndRandomRemoval) {
  // The key is there though its value is absent; has looks at the key alone.
  std::map<std::string, std::optional<int>> withAbsent{{"a", std::nullopt}};
  EXPECT_TRUE(has(withAbsent, "a"));
  EXPECT_FALSE(has(withAbsent, "b"));

  Dictionary d{{"a", 1}, {"b", 2}};
  // "z" is not in the dictionary and is ignored.
  removeAll(d, Keys{"a", "z"});
  EXPECT_EQ(d, (Dictionary{{"b", 2}}));

  std::unordered_map<int, int> empty;
  EXPECT_EQ(removeValueForRandomKey(empty), std::nullopt);
  std::unordered_map<int, int> three{{1, 10}, {2, 20}, {3, 30}};
  std::vector<int> removed;
  while (auto v = removeValueForRandomKey(three)) removed.push_back(*v);
  // Keys are picked at random, so the values are sorted before comparing. Each comes out exactly
  // once.
  std::ranges::sort(removed);
  EXPECT_EQ(removed, (std::vector<int>{10, 20, 30}));
}

TEST(DictionaryMembers, JsonTextCompactPrettyOrAbsent) {
  EXPECT_EQ(jsonString({{"n", 1}}, false), "{\"n\":1}");
  auto pretty = jsonString({{"n", 1}, {"list", Array{1, "a"}}}, true);
  ASSERT_TRUE(pretty);
  EXPECT_NE(pretty->find('\n'), std::string::npos);
  // The compact text {"n":1} is seven bytes long.
  EXPECT_EQ(jsonData({{"n", 1}}, false)->data.size(), 7u);

  // Kinds and numbers with no JSON form: a date, raw bytes, an absent value and infinity. The last
  // entry hides a date in an array, so looking at the outer value alone is not enough. One such
  // value makes the whole result absent.
  const Value notJson[] = {Value(DateValue{1}), Value(Bytes{{1}}), Value(),
                           Value(std::numeric_limits<double>::infinity()),
                           Value(Array{Value(DateValue{0})})};
  for (const Value& v : notJson) {
    EXPECT_EQ(jsonData({{"v", v}}, false), std::nullopt) << static_cast<int>(v.kind());
    EXPECT_EQ(jsonString({{"nested", Dictionary{{"v", v}}}}, true), std::nullopt);
  }
  EXPECT_TRUE(jsonData({{"text", "\xff"}}, false));  // bytes as written
  // The byte 0xff never occurs in valid UTF-8. The data form passes it on, but the string form has
  // to be valid text and comes back absent.
  EXPECT_EQ(jsonString({{"text", "\xff"}}, false), std::nullopt);
}

TEST(DictionaryMembers, MapKeysAndValues) {
  const std::map<std::string, int> d{{"a", 1}, {"b", 2}};
  // The callback returns the new key and value, and the result's types follow from that pair: a
  // map from string to int becomes one from int to string.
  auto swapped = mapKeysAndValues(d, [](const std::string& k, int v) { return std::pair{v, k}; });
  EXPECT_EQ(swapped, (std::map<int, std::string>{{1, "a"}, {2, "b"}}));
  // An absent result drops the entry: 2 is even, so only "a" remains, doubled to "aa".
  auto onlyOdd = compactMapKeysAndValues(d, [](const std::string& k, int v) {
    return v % 2 ? std::optional(std::pair{k + k, v}) : std::nullopt;
  });
  EXPECT_EQ(onlyOdd, (std::map<std::string, int>{{"aa", 1}}));
  // Both entries are given the key 0. A collision throws; it does not let one value silently
  // replace the other.
  EXPECT_THROW(mapKeysAndValues(d,
                                [](const std::string&, int v) {
                                  return std::pair{0, v};
                                }),
               std::invalid_argument);
  // The callback's own error passes through unchanged. std::invalid_argument is not a
  // std::runtime_error, so a collision error could not satisfy this check.
  EXPECT_THROW(mapKeysAndValues(d,
                                [](const std::string&, int) -> std::pair<int, int> {
                                  throw std::runtime_error("bad");
                                }),
               std::runtime_error);
}

TEST(DictionaryMembers, KeysForValueInIterationOrder) {
  EXPECT_EQ(keys(Dictionary{{"a", 1}, {"b", 2}, {"c", 1}}, Value(1)), (Keys{"a", "c"}));
  EXPECT_TRUE(keys(Dictionary{{"a", 1}}, Value(1.0)).empty());  // kinds stay apart
}

TEST(DictionaryMembers, LowercaseAllKeysFoldsTopLevelKeysOnly) {
  Dictionary d{{"Name", "x"}, {"CITY", "y"}, {"Inner", Dictionary{{"KEY", 1}}}};
  lowercaseAllKeys(d);
  EXPECT_EQ(d, (Dictionary{{"name", "x"}, {"city", "y"}, {"inner", Dictionary{{"KEY", 1}}}}));

  // The key that was not lower case already wins, whichever way iteration visits them.
  Dictionary folded{{"A", 1}, {"a", 2}};
  lowercaseAllKeys(folded);
  // "A" is folded onto "a" and its value 1 replaces the 2 stored there.
  EXPECT_EQ(folded, (Dictionary{{"a", 1}}));
  // A hashed map fixes no visiting order, yet the outcome must be the same. "Ä" becoming "ä" shows
  // that folding reaches beyond ASCII.
  std::unordered_map<std::string, int> hashed{{"a", 2}, {"A", 1}, {"ÄB", 3}};
  lowercaseAllKeys(hashed);
  EXPECT_EQ(hashed, (std::unordered_map<std::string, int>{{"a", 1}, {"äb", 3}}));
}

TEST(DictionaryMembers, PathReads) {
  const Dictionary d{{"a", Dictionary{{"b", 5}}}};
  const struct {
    Keys path;
    Value expected;
  } cases[] = {{{"a", "b"}, 5},       {{"a"}, Dictionary{{"b", 5}}},
               {{"a", "c"}, Value()}, {{"a", "b", "c"}, Value()},
               {{"x"}, Value()},      {{}, Value()}};
  // A path that runs on past the plain value 5, names an unknown key or is empty reads as an
  // absent value and does not throw.
  for (const auto& c : cases) EXPECT_EQ(atPath(d, c.path), c.expected) << c.path.size();
}

TEST(DictionaryMembers, PathWritesFollowOnlyExistingDictionaries) {
  const Dictionary nested{{"a", Dictionary{{"b", 5}}}};
  const struct {
    Dictionary start;
    Keys path;
    Value value;
    Dictionary expected;
  } cases[] = {
      {nested, {"a", "b"}, 7, {{"a", Dictionary{{"b", 7}}}}},
      {nested, {"a", "c"}, 8, {{"a", Dictionary{{"b", 5}, {"c", 8}}}}},
      {nested, {"a"}, 1, {{"a", 1}}},
      {nested, {"a", "b", "c"}, 1, nested},   // 5 is not a dictionary
      {nested, {"a", "b"}, Value(), nested},  // absent never removes
      {{}, {"x", "y"}, 1, {}},                // no dictionaries are created
      {{{"a", 1}}, {"a"}, Value(), {{"a", 1}}},
      {{{"a", 1}}, {}, 2, {{"a", 1}}},
  };
  for (const auto& c : cases) {
    // setAtPath edits its argument, so each case works on its own copy and `nested` stays intact
    // for the next.
    Dictionary d = c.start;
    setAtPath(d, c.path, c.value);
    EXPECT_EQ(d, c.expected) << c.path.size();
  }

  // Copies that share the nested dictionary are not changed through the path.
  Dictionary original = nested;
  Dictionary copy = original;
  setAtPath(copy, {"a", "b"}, 9);
  // The write through `copy` must give it a nested dictionary of its own; otherwise the original
  // would read 9 here as well.
  EXPECT_EQ(atPath(original, {"a", "b"}), Value(5));
  EXPECT_EQ(atPath(copy, {"a", "b"}), Value(9));

  // Read-modify-write.
  setAtPath(copy, {"a", "b"}, atPath(copy, {"a", "b"}).toInteger() + 1);
  EXPECT_EQ(atPath(copy, {"a", "b"}), Value(10));
}

TEST(DictionaryMembers, MergeAndSubtractionOperators) {
  const Dictionary ab{{"a", 1}, {"b", 2}};
  // For a key on both sides the right-hand value wins: "b" becomes 3. `ab` is const, so + and -
  // build new dictionaries, while += and -= below change the one on the left.
  EXPECT_EQ(ab + Dictionary({{"b", 3}}), (Dictionary{{"a", 1}, {"b", 3}}));
  EXPECT_EQ(ab - Keys{"b"}, (Dictionary{{"a", 1}}));
  Dictionary d = ab;
  d += Dictionary{{"c", 4}, {"a", 0}};
  EXPECT_EQ(d, (Dictionary{{"a", 0}, {"b", 2}, {"c", 4}}));
  // "zz" is not held, and subtracting it does nothing.
  d -= Keys{"a", "c", "zz"};
  EXPECT_EQ(d, (Dictionary{{"b", 2}}));
  using Counts = std::unordered_map<int, int>;
  EXPECT_EQ(Counts({{1, 1}}) + Counts({{2, 2}}), Counts({{1, 1}, {2, 2}}));
}

}  // namespace
}  // namespace wk
