/*
 * Tests free functions that query, filter, transform, sort and visit a sequence through callbacks.
 * Besides results, many tests record which elements reach the callback, in a counter or in the
 * vector seen, because how far a search runs and from which end is part of the behaviour. Inputs
 * range from vectors to sets and forward lists, so functions that work from the back are also
 * tried where stepping backwards is impossible.
 */
#include "foundation/collections/sequence_queries.h"

#include <gtest/gtest.h>

#include <forward_list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace wk {
namespace {

using Ints = std::vector<int>;

bool isEven(int x) {
  return x % 2 == 0;
}

TEST(SequenceQueries, EmptySequenceAnswersWithoutCallingBack) {
  const Ints empty;
  int calls = 0;
  // Returns true so that a stray call would show both in the counter and in several of the
  // results.
  auto counted = [&](int) {
    ++calls;
    return true;
  };
  EXPECT_TRUE(all(empty, counted));
  EXPECT_TRUE(none(empty, counted));
  EXPECT_FALSE(any(empty, counted));
  EXPECT_EQ(count(empty, counted), 0);
  EXPECT_EQ(last(empty, counted), std::nullopt);
  EXPECT_EQ(single(empty, counted), std::nullopt);
  EXPECT_TRUE(reject(empty, counted).empty());
  EXPECT_TRUE(accumulate(empty, 0, [&](int a, int b) { return a + b + counted(b); }).empty());
  EXPECT_TRUE(filtered(empty, counted, [&](int x) { return x; }).empty());
  auto parts = divided(empty, counted);
  EXPECT_TRUE(parts.matching.empty());
  EXPECT_TRUE(parts.nonMatching.empty());
  EXPECT_EQ(sum(empty), 0);
  EXPECT_EQ(calls, 0);
}

TEST(SequenceQueries, QuantifiersStopEarly) {
  std::vector<int> seen;
  auto evenLogged = [&](int x) {
    seen.push_back(x);
    return isEven(x);
  };
  EXPECT_FALSE(all(Ints{2, 3, 4}, evenLogged));
  EXPECT_TRUE(any(Ints{1, 2, 3}, evenLogged));
  EXPECT_FALSE(none(Ints{1, 4, 5}, evenLogged));
  // One log for the three calls: all stops at 3, the first odd value; any stops at 2 and none at
  // 4, the first even ones.
  EXPECT_EQ(seen, (Ints{2, 3, 1, 2, 1, 4}));
  EXPECT_EQ(count(Ints{1, 2, 4}, isEven), 2);
}

TEST(SequenceQueries, LastAndSingleTestOnlyWhatTheyNeed) {
  std::vector<int> seen;
  auto evenLogged = [&](int x) {
    seen.push_back(x);
    return isEven(x);
  };
  // The search starts at the back, so 5 and 4 are tested and the earlier match 2 is never reached.
  EXPECT_EQ(last(Ints{2, 3, 4, 5}, evenLogged), 4);
  EXPECT_EQ(seen, (Ints{5, 4}));
  EXPECT_EQ(last(std::set<int>{1, 3}, isEven), std::nullopt);
  // This list cannot be walked backwards, yet the answer must be the later match 4, not 2.
  EXPECT_EQ(last(std::forward_list<int>{2, 3, 4, 5}, isEven), 4);  // forward only

  seen.clear();
  EXPECT_EQ(single(Ints{1, 2, 3}, isEven), 2);
  EXPECT_EQ(single(Ints{1, 3}, isEven), std::nullopt);
  seen.clear();
  // The second match settles the answer, so 5 is not tested.
  EXPECT_EQ(single(Ints{2, 4, 5}, evenLogged), std::nullopt);
  EXPECT_EQ(seen, (Ints{2, 4}));
}

TEST(SequenceQueries, TransformsKeepTheSequenceOrder) {
  EXPECT_EQ(reject(Ints{1, 2, 3, 4}, isEven), (Ints{1, 3}));
  // The start value feeds the first step but is not part of the result: 10+1, 11+2, 13+3.
  EXPECT_EQ(accumulate(Ints{1, 2, 3}, 10, [](int a, int b) { return a + b; }), (Ints{11, 13, 16}));
  EXPECT_EQ(accumulate(Ints{1, 2}, std::string(">"),
                       [](std::string a, int b) { return a + std::to_string(b); }),
            (std::vector<std::string>{">1", ">12"}));

  int mapped = 0;
  auto twice = [&](int x) {
    ++mapped;
    return std::to_string(2 * x);
  };
  EXPECT_EQ(filtered(
                Ints{1, 2, 3}, [](int x) { return x == 2; }, twice),
            (std::vector<std::string>{"4"}));
  // The transform runs on accepted elements only, here just the 2.
  EXPECT_EQ(mapped, 1);

  auto parts = divided(Ints{1, 2, 3, 4}, isEven);
  EXPECT_EQ(parts.matching, (Ints{2, 4}));
  EXPECT_EQ(parts.nonMatching, (Ints{1, 3}));
}

TEST(SequenceQueries, IterationMembers) {
  Ints seen;
  forEachReversed(Ints{1, 2, 3}, [&](int x) { seen.push_back(x); });
  EXPECT_EQ(seen, (Ints{3, 2, 1}));
  seen.clear();
  forEachReversed(std::forward_list<int>{1, 2}, [&](int x) { seen.push_back(x); });
  EXPECT_EQ(seen, (Ints{2, 1}));
  seen.clear();
  forEach(Ints{1, 2, 3, 4}, isEven, [&](int x) { seen.push_back(x); });
  EXPECT_EQ(seen, (Ints{2, 4}));
  seen.clear();
  EXPECT_THROW(forEach(
                   Ints{1, 2, 3}, [](int) { return true; },
                   [&](int x) {
                     if (x == 2) throw std::runtime_error("stop");
                     seen.push_back(x);
                   }),
               std::runtime_error);
  // The exception reaches the caller at 2; the work done for 1 stays and 3 is not visited.
  EXPECT_EQ(seen, (Ints{1}));
}

TEST(SequenceQueries, SortedByKeyContainsAndSum) {
  struct City {
    std::string name;
    int size;
  };
  const std::vector<City> cities{{"b", 3}, {"a", 9}, {"c", 1}};
  auto names = [](const std::vector<City>& v) {
    std::string s;
    for (const auto& c : v) s += c.name;
    return s;
  };
  EXPECT_EQ(names(sorted(cities, &City::size)), "cba");
  EXPECT_EQ(names(sorted(cities, &City::name, std::greater<>())), "cba");
  // Negated sizes -9, -3, -1 in ascending order give a, b, c, which is descending by size.
  EXPECT_EQ(names(sorted(cities, [](const City& c) { return -c.size; })), "abc");

  // Repeats are not counted: a single 2 satisfies both 2s asked for. An empty request is satisfied
  // even by an empty sequence.
  EXPECT_TRUE(contains(Ints{1, 2}, Ints{2, 2}));
  EXPECT_FALSE(contains(Ints{1, 2}, Ints{2, 5}));
  EXPECT_TRUE(contains(Ints{}, Ints{}));
  EXPECT_EQ(sum(Ints{1, 2, 3}), 6);
  EXPECT_DOUBLE_EQ(sum(std::vector<double>{0.5, 0.25}), 0.75);
}

}  // namespace
}  // namespace wk
