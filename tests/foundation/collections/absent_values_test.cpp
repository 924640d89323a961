/*
 * Checks the helpers that act on an optional value: falling back or throwing when it is absent,
 * running a callback on it, treating absent and empty collections alike, and assigning or
 * appending only when there is something to store. Each helper is tried with a present and an
 * absent value. Later assignments build on the value the earlier ones left, so the order of the
 * steps matters.
 */
#include "foundation/collections/absent_values.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wk {
namespace {

// The code lets the test tell that the very error passed in, 42, is what reaches the catch.
struct MissingValue : std::runtime_error {
  explicit MissingValue(int c) : std::runtime_error("missing"), code(c) {}
  int code;
};

TEST(AbsentValues, UnwrappedAndRun) {
  EXPECT_EQ(unwrapped(std::optional<int>(3), 5), 3);
  EXPECT_EQ(unwrapped(std::optional<int>(), 5), 5);
  // The error object is built even when a value is held; it is thrown only when the optional is
  // empty.
  EXPECT_EQ(unwrapped(std::optional<int>(3), MissingValue(1)), 3);
  try {
    unwrapped(std::optional<int>(), MissingValue(42));
    FAIL() << "no throw";
  } catch (const MissingValue& e) {
    EXPECT_EQ(e.code, 42);
  }

  int seen = 0;
  run(std::optional<int>(), [&](int x) { seen = x; });
  EXPECT_EQ(seen, 0);
  run(std::optional<int>(7), [&](int x) { seen = x; });
  EXPECT_EQ(seen, 7);
}

TEST(AbsentValues, EmptinessOfHeldCollections) {
  EXPECT_TRUE(isNilOrEmpty(std::optional<std::string>()));
  EXPECT_TRUE(isNilOrEmpty(std::optional<std::string>("")));
  // A single space counts as content: nothing is trimmed before the test.
  EXPECT_FALSE(isNilOrEmpty(std::optional<std::string>(" ")));
  EXPECT_TRUE(isNilOrEmpty(std::optional<std::map<int, int>>(std::map<int, int>{})));
  EXPECT_EQ(nonEmpty(std::optional<std::vector<int>>(std::vector<int>{})), std::nullopt);
  EXPECT_EQ(nonEmpty(std::optional<std::vector<int>>()), std::nullopt);
  EXPECT_EQ(nonEmpty(std::optional(std::vector<int>{1})), std::vector<int>{1});
}

TEST(AbsentValues, ConditionalAssignments) {
  std::optional<int> held = 1;
  assignIfPresent(held, std::optional<int>(2));
  EXPECT_EQ(held, 2);
  assignIfPresent(held, std::optional<int>());
  EXPECT_EQ(held, 2);

  int evaluated = 0;
  // Makes a callable that counts its own runs. It copies `v`, because the parameter is gone by the
  // time the callable runs, and refers to the shared counter.
  auto give = [&](std::optional<int> v) {
    return [&evaluated, v] {
      ++evaluated;
      return v;
    };
  };
  assignIfAbsent(held, give(9));
  EXPECT_EQ(held, 2);
  EXPECT_EQ(evaluated, 0);  // not evaluated while held
  std::optional<int> empty;
  // The callable runs here but yields nothing, so `empty` stays absent and the next call runs its
  // own callable too. That makes two runs in all.
  assignIfAbsent(empty, give(std::nullopt));
  EXPECT_EQ(empty, std::nullopt);
  assignIfAbsent(empty, give(4));
  EXPECT_EQ(empty, 4);
  EXPECT_EQ(evaluated, 2);

  int plain = 1;
  assignIfPresent(plain, std::optional<int>());
  EXPECT_EQ(plain, 1);
  assignIfPresent(plain, std::optional<int>(2));
  EXPECT_EQ(plain, 2);

  std::vector<int> list{1};
  appendIfPresent(list, std::optional<int>());
  EXPECT_EQ(list, std::vector<int>{1});
  appendIfPresent(list, std::optional<int>(9));
  EXPECT_EQ(list, (std::vector<int>{1, 9}));
}

}  // namespace
}  // namespace wk
