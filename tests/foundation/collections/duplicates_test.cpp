/*
 * Checks the functions that drop or report repeated elements, judged by the elements' own equality
 * or by a key computed from them. withoutDuplicates returns a filtered copy, while
 * removeDuplicates edits its argument and also returns the result. Comparing whole vectors fixes
 * both the survivors and their order.
 */
#include "foundation/collections/duplicates.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/text.h"

namespace wk {
namespace {

using Ints = std::vector<int>;

struct Person {
  std::string name;
  int age;
  bool operator==(const Person&) const = default;
};

// Compared by equality only: no hash, so the list-search form is used.
struct Age {
  int years;
  bool operator==(const Age&) const = default;
};

TEST(Duplicates, FirstOfEachGroupSurvivesInOrder) {
  Ints v{3, 1, 3, 2, 1};
  EXPECT_EQ(withoutDuplicates(v), (Ints{3, 1, 2}));
  // The copying form must not touch its input, so this is checked before the in-place call below
  // changes v.
  EXPECT_EQ(v, (Ints{3, 1, 3, 2, 1}));
  EXPECT_EQ(removeDuplicates(v), (Ints{3, 1, 2}));
  EXPECT_EQ(v, (Ints{3, 1, 2}));
  Ints empty;
  EXPECT_TRUE(withoutDuplicates(empty).empty());
  EXPECT_TRUE(removeDuplicates(empty).empty());
  EXPECT_EQ(withoutDuplicates(std::vector<Age>{{1}, {2}, {1}}), (std::vector<Age>{{1}, {2}}));
}

TEST(Duplicates, ByKeyInHashingAndEqualityFormsInPlaceAndByCopy) {
  const std::vector<Person> people{{"a", 30}, {"b", 25}, {"c", 30}};
  const std::vector<Person> expected{{"a", 30}, {"b", 25}};
  auto ageKey = [](const Person& p) { return Age{p.age}; };  // not hashable

  EXPECT_EQ(withoutDuplicates(people, &Person::age), expected);
  EXPECT_EQ(withoutDuplicates(people, ageKey), expected);
  auto inPlace = people;
  removeDuplicates(inPlace, &Person::age);
  EXPECT_EQ(inPlace, expected);
  inPlace = people;
  removeDuplicates(inPlace, ageKey);
  EXPECT_EQ(inPlace, expected);

  std::string text = "abAB";
  // Setting bit 0x20 maps 'A' (0x41) to 'a' (0x61), so both capitals repeat earlier keys and are
  // dropped.
  removeDuplicates(text, [](char c) { return c | 0x20; });
  EXPECT_EQ(text, "ab");
}

TEST(Duplicates, TransformRunsOncePerElementAndAThrowLeavesTheReceiver) {
  std::vector<std::string> texts{"A", "a", "b"};
  int calls = 0;
  auto folded = [&](const std::string& s) {
    ++calls;
    return text::lower(s);
  };
  // The keys are a, a, b; the survivor is the original element "A", not its key.
  EXPECT_EQ(withoutDuplicates(texts, folded), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(calls, 3);
  EXPECT_THROW(removeDuplicates(texts,
                                [](const std::string& s) {
                                  // The third element throws although the second is a repeat that
                                  // would otherwise go; the receiver must still hold all three
                                  // strings.
                                  if (s == "b") throw std::runtime_error("bad");
                                  return text::lower(s);
                                }),
               std::runtime_error);
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "a", "b"}));
}

TEST(Duplicates, ContainsDuplicatesStopsAtTheFirstRepeat) {
  EXPECT_FALSE(containsDuplicates(Ints{}));
  EXPECT_FALSE(containsDuplicates(Ints{1, 2, 3}));
  int visited = 0;
  auto counted = Ints{1, 2, 1, 4, 5} | std::views::transform([&](int x) {
                   ++visited;
                   return x;
                 });
  EXPECT_TRUE(containsDuplicates(counted));
  // The view is lazy, so this counts elements really read: 1, 2 and the repeated 1, but not 4 or
  // 5.
  EXPECT_EQ(visited, 3);
}

TEST(Duplicates, DuplicatesHoldsEachRepeatedValueOnce) {
  auto found = duplicates(Ints{1, 2, 2, 3, 3, 3});
  // The size is checked first because the set built below would hide a value reported twice.
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(std::set<int>(found.begin(), found.end()), (std::set<int>{2, 3}));
  EXPECT_TRUE(duplicates(Ints{1, 2, 3}).empty());
  EXPECT_TRUE(duplicates(Ints{}).empty());
}

}  // namespace
}  // namespace wk
