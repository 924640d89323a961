/*
 * Checks the helpers that edit sequences: prepending, swapping, removing by value, by predicate or
 * at random, generating, rotating and cutting at the first failing element. Where a helper edits
 * in place, the tests compare the container as well as the returned value. Positions and counts
 * are signed, so negative, zero and too large amounts are tried beside ordinary ones. Strings and
 * a deque stand beside vectors to show that the helpers are not tied to one container.
 */
#include "foundation/collections/collection_editing.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace wk {
namespace {

using Ints = std::vector<int>;

TEST(CollectionEditing, PrependAndSafeSwapIgnoreBadPositions) {
  Ints v{2, 3};
  prepend(v, 1);
  EXPECT_EQ(v, (Ints{1, 2, 3}));

  // With three elements the valid positions are 0 to 2. The pairs cover equal positions, a
  // negative one, and 3, one past the end, on either side.
  const std::pair<std::ptrdiff_t, std::ptrdiff_t> ignored[] = {{1, 1}, {-1, 0}, {0, 3}, {3, 0}};
  for (auto [from, to] : ignored) {
    safeSwap(v, from, to);
    EXPECT_EQ(v, (Ints{1, 2, 3})) << from << "," << to;
  }
  safeSwap(v, 0, 2);
  EXPECT_EQ(v, (Ints{3, 2, 1}));
  Ints empty;
  safeSwap(empty, 0, 0);
  EXPECT_TRUE(empty.empty());
}

TEST(CollectionEditing, RemoveAllAndIndicesOfAValue) {
  Ints v{2, 1, 2, 3};
  EXPECT_EQ(removeAll(v, 2), (Ints{1, 3}));
  EXPECT_EQ(v, (Ints{1, 3}));
  Ints w{1, 2, 3, 2};
  EXPECT_EQ(removeAll(w, Ints{}), (Ints{1, 2, 3, 2}));
  // 9 is not in the list and is passed over; both 2s go, not just the first.
  EXPECT_EQ(removeAll(w, Ints{2, 3, 9}), (Ints{1}));

  EXPECT_EQ(indices(Ints{1, 2, 1}, 1), (std::vector<std::ptrdiff_t>{0, 2}));
  EXPECT_TRUE(indices(Ints{1, 2, 1}, 5).empty());
  EXPECT_EQ(indices(std::string("abca"), 'a'), (std::vector<std::ptrdiff_t>{0, 3}));
}

TEST(CollectionEditing, GeneratedCallsTheExpressionOncePerElement) {
  int calls = 0;
  auto next = [&] { return ++calls; };
  EXPECT_EQ(generated<Ints>(next, 3), (Ints{1, 2, 3}));
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(generated<Ints>(next, 0).empty());
  // A negative count acts like zero: the expression is not called, so `calls` is still 3 below.
  EXPECT_TRUE(generated<std::deque<int>>(next, -2).empty());
  EXPECT_EQ(calls, 3);
  EXPECT_THROW(generated<Ints>([]() -> int { throw std::runtime_error("x"); }, 2),
               std::runtime_error);
}

TEST(CollectionEditing, RotateByPositiveNegativeAndWrappingAmounts) {
  // A positive amount moves elements towards the end, and the last ones come round to the front.
  // Amounts wrap at the count: 7 on five elements is 2, giving 4 5 1 2 3, and -7 is -2, the same
  // as 3 forward, giving 3 4 5 1 2.
  const struct {
    std::ptrdiff_t by;
    Ints expected;
  } cases[] = {{2, {4, 5, 1, 2, 3}},  {-2, {3, 4, 5, 1, 2}}, {7, {4, 5, 1, 2, 3}},
               {-7, {3, 4, 5, 1, 2}}, {5, {1, 2, 3, 4, 5}},  {-5, {1, 2, 3, 4, 5}},
               {0, {1, 2, 3, 4, 5}},  {1, {5, 1, 2, 3, 4}}};
  for (const auto& c : cases) {
    Ints v{1, 2, 3, 4, 5};
    EXPECT_EQ(rotate(v, c.by), c.expected) << c.by;
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(rotated(Ints{1, 2, 3, 4, 5}, c.by), c.expected) << c.by;
  }
  Ints empty;
  EXPECT_TRUE(rotate(empty, 0).empty());
  EXPECT_TRUE(rotate(empty, 3).empty());  // no division by a zero count
  Ints one{7};
  EXPECT_EQ(rotate(one, -4), (Ints{7}));
  EXPECT_EQ(rotated(std::string("abcd"), 1), "dabc");
}

TEST(CollectionEditing, RemoveFirstAndRemoveRandomElement) {
  Ints v{1, 4, 6};
  auto even = [](int x) { return x % 2 == 0; };
  // 6 is even too but stays: the removal ends at the first match.
  EXPECT_EQ(removeFirst(v, even), 4);
  EXPECT_EQ(v, (Ints{1, 6}));
  Ints odd{1, 3};
  EXPECT_EQ(removeFirst(odd, even), std::nullopt);
  EXPECT_EQ(odd, (Ints{1, 3}));

  Ints empty;
  EXPECT_EQ(removeRandomElement(empty), std::nullopt);
  Ints pool{1, 2, 3};
  Ints taken;
  while (auto x = removeRandomElement(pool)) taken.push_back(*x);
  // Elements come out in random order, so they are sorted before comparing. The loop ends when the
  // emptied pool yields an absent value.
  std::ranges::sort(taken);
  EXPECT_EQ(taken, (Ints{1, 2, 3}));
}

TEST(CollectionEditing, KeepTakeAndSkipCutAtTheFirstFailure) {
  auto below3 = [](int x) { return x < 3; };
  Ints v{1, 2, 3, 1};
  // The last 1 is below 3 as well, but it follows the failing 3, so take leaves it out and skip
  // returns it. Neither changes `v`, which keep then cuts in place.
  EXPECT_EQ(take(v, below3), (Ints{1, 2}));
  EXPECT_EQ(skip(v, below3), (Ints{3, 1}));
  EXPECT_TRUE(skip(v, [](int x) { return x < 9; }).empty());
  EXPECT_EQ(keep(v, below3), (Ints{1, 2}));
  EXPECT_EQ(v, (Ints{1, 2}));
  Ints empty;
  EXPECT_TRUE(keep(empty, below3).empty());
}

TEST(CollectionEditing, AThrowingPredicateLeavesTheReceiverUnchanged) {
  // Answers false for 1 and 2 so that the search goes on to 3 and throws there, before it can
  // match 9.
  auto throwsAt3 = [](int x) {
    if (x == 3) throw std::runtime_error("bad");
    return x > 5;
  };
  Ints v{1, 2, 3, 9};
  EXPECT_THROW(removeFirst(v, throwsAt3), std::runtime_error);
  EXPECT_THROW(keep(v,
                    [](int x) {
                      // Here 1 and 2 must pass instead, since keep would stop at the first failure
                      // and not reach 3.
                      if (x == 3) throw std::runtime_error("bad");
                      return true;
                    }),
               std::runtime_error);
  EXPECT_EQ(v, (Ints{1, 2, 3, 9}));
}

}  // namespace
}  // namespace wk
