/*
 * Exercises a dictionary that keeps its entries in a defined order and can be addressed by key or
 * by position. Its order and its key lookup are separate storages, so tests that change a
 * dictionary often end with expectConsistent to show that the two still match. Refused operations
 * are followed by a comparison with a fresh abc(), which proves that nothing was half applied. Two
 * styles of failure are kept apart throughout: some calls return nullopt, others throw
 * out_of_range for a bad position or invalid_argument for a repeated key.
 */
#include "foundation/collections/ordered_dictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace wk {
namespace {

using Dict = OrderedDictionary<std::string, int>;
using Keys = std::vector<std::string>;

// Walks the iterators instead of calling orderedKeys(), so the order seen by a range-for loop is
// tested as well.
Keys keysOf(const Dict& d) {
  Keys keys;
  for (const auto& pair : d) keys.push_back(pair.key);
  return keys;
}

// Both storages agree: every ordered key has its value, and there are no extra values.
void expectConsistent(const Dict& d) {
  auto keys = d.orderedKeys();
  // Equal sizes rule out a value left behind in the map after its key was dropped from the order,
  // which the key lookups below could not reveal.
  EXPECT_EQ(keys.size(), d.unorderedDictionary().size());
  for (const auto& k : keys) EXPECT_TRUE(d.containsKey(k)) << k;
}

// Builds a new dictionary on each call, so a test can change one and still compare it with an
// untouched one.
Dict abc() {
  return Dict{{"a", 1}, {"b", 2}, {"c", 3}};
}

TEST(OrderedDictionary, OrderAfterUpdateAndRemoval) {
  Dict d;
  EXPECT_TRUE(d.isEmpty());
  EXPECT_EQ(d.updateValue(1, "b"), std::nullopt);
  EXPECT_EQ(d.updateValue(2, "a"), std::nullopt);
  EXPECT_EQ(d.updateValue(3, "c"), std::nullopt);
  auto before = d.orderedKeys();
  // Updating an existing key returns the value it replaces and keeps the key's position; new keys
  // go to the end.
  EXPECT_EQ(d.updateValue(20, "a"), 2);
  EXPECT_EQ(keysOf(d), (Keys{"b", "a", "c"}));
  EXPECT_EQ(d.updateValue(4, "d"), std::nullopt);
  EXPECT_EQ(keysOf(d), (Keys{"b", "a", "c", "d"}));
  EXPECT_EQ(before, (Keys{"b", "a", "c"}));  // a snapshot
  EXPECT_EQ(d.orderedValues(), (std::vector<int>{1, 20, 3, 4}));

  EXPECT_EQ(d.removeValueForKey("a"), 20);
  // With "a" gone from b, a, c, d, the later entries close the gap and "c" moves from position 2
  // to 1.
  EXPECT_EQ(d.indexForKey("c"), 1);
  EXPECT_EQ(d.removeValueForKey("a"), std::nullopt);
  EXPECT_EQ(d.indexForKey("a"), std::nullopt);
  EXPECT_FALSE(d.containsKey("a"));
  EXPECT_EQ(d.count(), 3);
  expectConsistent(d);

  d.removeAll(true);
  EXPECT_TRUE(d.isEmpty());
  expectConsistent(d);
}

TEST(OrderedDictionary, KeySubscriptWritesUpdateOrRemove) {
  Dict d = abc();
  d["b"] = 9;
  // Zero is stored like any other value; it is assigning nullopt that removes an entry, and for an
  // absent key that does nothing.
  d["z"] = 0;
  EXPECT_EQ(keysOf(d), (Keys{"a", "b", "c", "z"}));
  EXPECT_EQ(d.valueForKey("b"), 9);
  d["b"] = std::nullopt;
  d["missing"] = std::nullopt;
  EXPECT_EQ(keysOf(d), (Keys{"a", "c", "z"}));
  EXPECT_EQ(d.at(1), (Dict::Element{"c", 3}));
  std::optional<int> read = d["a"];
  EXPECT_EQ(read, 1);
  const Dict& constant = d;
  EXPECT_EQ(constant["nothing"], std::nullopt);
  expectConsistent(d);
}

TEST(OrderedDictionary, ConstructionKeepsTheInputOrderAndRejectsRepeatedKeys) {
  struct Station {
    std::string code;
    double temperature;
  };
  const std::vector<Station> stations{{"ZRH", 3}, {"AMS", 7}, {"OSL", -2}};
  OrderedDictionary<std::string, Station> byCode(stations, &Station::code);
  EXPECT_EQ(byCode.orderedKeys(), (Keys{"ZRH", "AMS", "OSL"}));
  EXPECT_EQ(byCode.at(2).value.temperature, -2);
  // The key may come from a callable as well as a member pointer; here the temperatures become the
  // int keys 3, 7 and -2.
  OrderedDictionary<int, Station> byLength(stations,
                                           [](const Station& s) { return int(s.temperature); });
  EXPECT_EQ(byLength.orderedKeys(), (std::vector<int>{3, 7, -2}));

  const std::vector<std::pair<std::string, int>> pairs{{"y", 1}, {"x", 2}};
  EXPECT_EQ(Dict(pairs).orderedKeys(), (Keys{"y", "x"}));
  EXPECT_TRUE(Dict{}.isEmpty());

  // A repeated key is refused at construction; neither the first nor the last value silently wins.
  EXPECT_THROW((Dict{{"a", 1}, {"a", 2}}), std::invalid_argument);
  const std::vector<Station> twice{{"A", 1}, {"A", 2}};
  EXPECT_THROW((OrderedDictionary<std::string, Station>(twice, &Station::code)),
               std::invalid_argument);
}

TEST(OrderedDictionary, EqualityFollowsTheOrder) {
  EXPECT_EQ(abc(), abc());
  // The same three pairs in another order are unequal; the next line keeps the order and changes
  // one value.
  EXPECT_NE(abc(), (Dict{{"b", 2}, {"a", 1}, {"c", 3}}));
  EXPECT_NE(abc(), (Dict{{"a", 1}, {"b", 2}, {"c", 4}}));
  Dict copy = abc();
  copy.updateValue(5, "a");
  EXPECT_EQ(abc().valueForKey("a"), 1);  // copies are independent
  EXPECT_NE(copy, abc());
}

TEST(OrderedDictionary, PositionsAndSlices) {
  Dict d{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}};
  EXPECT_EQ(d.startIndex(), 0);
  EXPECT_EQ(d.endIndex(), 5);
  EXPECT_EQ(d.indexAfter(2), 3);
  EXPECT_EQ(d.indexBefore(2), 1);
  EXPECT_EQ(std::ranges::distance(d.indices()), 5);

  // A slice covers the half-open range 1 to 3 and keeps the positions of its dictionary: "b" is
  // still at 1, and position 0 is out of range for the slice though valid in d.
  auto slice = d.slice(1, 3);
  EXPECT_EQ(slice.startIndex(), 1);
  EXPECT_EQ(slice.endIndex(), 3);
  EXPECT_EQ(slice.at(1), (Dict::Element{"b", 2}));
  EXPECT_THROW(slice.at(0), std::out_of_range);
  std::vector<Dict::Element> seen(slice.begin(), slice.end());
  EXPECT_EQ(seen, (std::vector<Dict::Element>{{"b", 2}, {"c", 3}}));
  // An empty slice at the end position is allowed; an upper bound past the count or below the
  // lower bound throws.
  EXPECT_TRUE(d.slice(5, 5).isEmpty());
  EXPECT_THROW(d.slice(2, 6), std::out_of_range);
  EXPECT_THROW(d.slice(3, 2), std::out_of_range);
  EXPECT_THROW(d.at(5), std::out_of_range);
  EXPECT_THROW(d.at(-1), std::out_of_range);

  // Unlike at(), elementAt() answers a bad position with nullopt.
  EXPECT_EQ(d.elementAt(-1), std::nullopt);
  EXPECT_EQ(d.elementAt(5), std::nullopt);
  EXPECT_EQ(d.elementAt(4), (Dict::Element{"e", 5}));
  std::vector<Dict::Element> backwards;
  // The iterator is stepped back before it is read, because end() refers to no element.
  for (auto it = d.end(); it != d.begin();) backwards.push_back(*--it);
  EXPECT_EQ(backwards.front().key, "e");
}

TEST(OrderedDictionary, InsertAtAPosition) {
  // Insertion accepts the position equal to the count, 3 here, which appends; 4 would leave a gap.
  EXPECT_TRUE(abc().canInsertAt(3));
  EXPECT_FALSE(abc().canInsertAt(4));
  EXPECT_FALSE(abc().canInsertAt(-1));
  EXPECT_FALSE(abc().canInsertKey("b"));
  // Only the key decides: "b" is refused although its value 0 differs from the stored 2.
  EXPECT_FALSE(abc().canInsert({"b", 0}));
  EXPECT_TRUE(abc().canInsert({"x", 0}));

  const struct {
    std::ptrdiff_t at;
    Keys expected;
  } cases[] = {{3, {"a", "b", "c", "x"}}, {0, {"x", "a", "b", "c"}}, {1, {"a", "x", "b", "c"}}};
  for (const auto& c : cases) {
    Dict d = abc();
    d.insert({"x", 1}, c.at);
    EXPECT_EQ(keysOf(d), c.expected) << c.at;
    expectConsistent(d);
  }
  Dict d = abc();
  EXPECT_THROW(d.insert({"x", 1}, 4), std::out_of_range);
  EXPECT_THROW(d.insert({"b", 1}, 0), std::invalid_argument);
  // Neither the bad position nor the repeated key may leave a trace in either storage.
  EXPECT_EQ(d, abc());
}

TEST(OrderedDictionary, UpdateAtAPosition) {
  const Dict d = abc();
  // An element may replace the one holding its own key, but "b" at position 0 would appear twice.
  // Unlike insertion, an update needs an existing element, so position 3 is refused.
  EXPECT_TRUE(d.canUpdate({"b", 9}, 1));
  EXPECT_FALSE(d.canUpdate({"b", 9}, 0));
  EXPECT_TRUE(d.canUpdate({"z", 9}, 0));
  EXPECT_FALSE(d.canUpdate({"z", 9}, 3));
  EXPECT_FALSE(d.canUpdate({"z", 9}, -1));

  Dict same = abc();
  EXPECT_EQ(same.update({"b", 9}, 1), (Dict::Element{"b", 2}));
  EXPECT_EQ(same, (Dict{{"a", 1}, {"b", 9}, {"c", 3}}));
  Dict renamed = abc();
  // Replacing under a new key returns the old pair and must also drop "a" from the lookup, or a
  // stale value would remain.
  EXPECT_EQ(renamed.update({"z", 9}, 0), (Dict::Element{"a", 1}));
  EXPECT_EQ(renamed, (Dict{{"z", 9}, {"b", 2}, {"c", 3}}));
  EXPECT_FALSE(renamed.containsKey("a"));
  expectConsistent(renamed);

  Dict refused = abc();
  EXPECT_THROW(refused.update({"b", 9}, 0), std::invalid_argument);
  EXPECT_THROW(refused.update({"z", 9}, 3), std::out_of_range);
  EXPECT_EQ(refused, abc());
}

TEST(OrderedDictionary, RemovalAtPositionsAndEnds) {
  Dict d = abc();
  EXPECT_EQ(d.removeAt(3), std::nullopt);
  EXPECT_EQ(d.removeAt(-1), std::nullopt);
  EXPECT_EQ(d, abc());
  EXPECT_EQ(d.removeAt(1), (Dict::Element{"b", 2}));
  EXPECT_EQ(keysOf(d), (Keys{"a", "c"}));
  expectConsistent(d);

  Dict empty;
  // On an empty dictionary the pop calls return nullopt, while the remove calls throw.
  EXPECT_EQ(empty.popFirst(), std::nullopt);
  EXPECT_EQ(empty.popLast(), std::nullopt);
  EXPECT_THROW(empty.removeFirst(), std::out_of_range);
  EXPECT_THROW(empty.removeLast(), std::out_of_range);

  Dict one{{"k", 7}};
  EXPECT_EQ(one.popLast(), (Dict::Element{"k", 7}));
  EXPECT_TRUE(one.isEmpty());
  one = Dict{{"k", 7}};
  EXPECT_EQ(one.popFirst(), (Dict::Element{"k", 7}));
  EXPECT_TRUE(one.isEmpty());

  Dict ends = abc();
  EXPECT_EQ(ends.removeFirst().key, "a");
  EXPECT_EQ(ends.removeLast().key, "c");
  EXPECT_EQ(keysOf(ends), (Keys{"b"}));
}

TEST(OrderedDictionary, MoveElement) {
  // The target is the position the entry has after the move: sending "a" to 2 gives b, c, a. The
  // result is the position it had before, or nullopt for an absent key.
  const struct {
    std::string key;
    std::ptrdiff_t to;
    std::optional<std::ptrdiff_t> previous;
    Keys expected;
  } cases[] = {{"c", 0, 2, {"c", "a", "b"}},
               {"a", 2, 0, {"b", "c", "a"}},
               {"a", 1, 0, {"b", "a", "c"}},
               {"a", 0, 0, {"a", "b", "c"}},
               {"missing", 1, std::nullopt, {"a", "b", "c"}}};
  for (const auto& c : cases) {
    Dict d = abc();
    EXPECT_EQ(d.moveElement(c.key, c.to), c.previous) << c.key << c.to;
    EXPECT_EQ(keysOf(d), c.expected) << c.key << c.to;
    EXPECT_EQ(d.valueForKey("a"), 1);
  }
  // Position 3 is valid for inserting into three entries but not for moving, since the count stays
  // three and the last position is 2.
  for (std::ptrdiff_t target : {3, -1, 100}) {
    Dict d = abc();
    EXPECT_THROW(d.moveElement("b", target), std::out_of_range);
    EXPECT_EQ(d, abc()) << target;  // the entry is kept where it was
  }
}

TEST(OrderedDictionary, SortingInPlaceIntoCopiesAndFromAHashMap) {
  auto byKey = [](const Dict::Element& x, const Dict::Element& y) { return x.key < y.key; };
  Dict d{{"b", 2}, {"c", 3}, {"a", 1}};
  d.sort(byKey);
  EXPECT_EQ(d, abc());

  Dict unsorted{{"b", 2}, {"c", 3}, {"a", 1}};
  // Fails when "a" is the left operand. The order check after the in-place sort shows that an
  // exception leaves the entries as they were.
  auto throwing = [](const Dict::Element& x, const Dict::Element&) -> bool {
    if (x.key == "a") throw std::runtime_error("cannot compare");
    return false;
  };
  EXPECT_THROW(unsorted.sort(throwing), std::runtime_error);
  EXPECT_EQ(keysOf(unsorted), (Keys{"b", "c", "a"}));
  EXPECT_THROW(unsorted.sorted(throwing), std::runtime_error);

  auto descending = unsorted.sorted(
      [](const Dict::Element& x, const Dict::Element& y) { return x.value > y.value; });
  EXPECT_EQ(keysOf(descending), (Keys{"c", "b", "a"}));
  EXPECT_EQ(keysOf(unsorted), (Keys{"b", "c", "a"}));

  // A hash map has no defined iteration order, so the comparator alone must produce the result;
  // distinct keys make that result unique.
  const std::unordered_map<std::string, int> map{{"q", 1}, {"e", 2}, {"w", 3}, {"r", 4}};
  EXPECT_EQ(keysOf(sorted(map, byKey)), (Keys{"e", "q", "r", "w"}));
  EXPECT_EQ(keysOf(Dict(map, byKey)), (Keys{"e", "q", "r", "w"}));
  EXPECT_TRUE(sorted(std::unordered_map<std::string, int>{}, byKey).isEmpty());
}

}  // namespace
}  // namespace wk
