/*
 * Checks how predicates combine, both by the truth of the result and by the structure of the
 * compound, and how nested arrays are flattened. The predicates are integer thresholds, so a few
 * numbers are enough to tell the operators apart.
 */
#include "foundation/extensions/predicate.h"

#include <gtest/gtest.h>

#include "foundation/extensions/array_members.h"

namespace wk {
namespace {

Predicate greaterThan(std::int64_t bound) {
  // A value that is not an integer fails the first test, so the optional is not read when empty.
  return Predicate([bound](const Value& v) { return v.asInteger() && *v.asInteger() > bound; });
}

TEST(Predicate, OperatorsAndMembersTruthTable) {
  // Of the numbers tried, 0 satisfies neither, 3 only p and 7 both, so p - q, meaning p and not q,
  // holds for 3 alone.
  Predicate p = greaterThan(1), q = greaterThan(5);
  struct Row {
    const char* name;
    Predicate predicate;
    std::vector<int> holdsFor;
  };
  const std::vector<Row> table = {
      {"p - q", p - q, {3}},    {"p + q", p + q, {7}},         {"p and q", and_(p, q), {7}},
      {"p | q", p | q, {3, 7}}, {"p or q", or_(p, q), {3, 7}}, {"!p", !p, {0}},
      {"not p", not_(p), {0}},
  };
  for (const Row& row : table) {
    for (int n : {0, 3, 7}) {
      bool expected = std::count(row.holdsFor.begin(), row.holdsFor.end(), n) > 0;
      EXPECT_EQ(row.predicate.evaluate(Value(n)), expected) << row.name << " for " << n;
    }
  }
}

TEST(Predicate, CompoundsKeepOperandOrderAndNesting) {
  Predicate p = greaterThan(1), q = greaterThan(5), r = greaterThan(9);
  Predicate minus = p - q;
  ASSERT_EQ(minus.type(), Predicate::Type::And);
  ASSERT_EQ(minus.subpredicates().size(), 2u);
  EXPECT_EQ(minus.subpredicates()[0].type(), Predicate::Type::Test);
  EXPECT_EQ(minus.subpredicates()[1].type(), Predicate::Type::Not);

  // The inner And stays one operand: there are two subpredicates, not three merged into one list.
  Predicate nested = (p + q) + r;
  ASSERT_EQ(nested.subpredicates().size(), 2u);
  EXPECT_EQ(nested.subpredicates()[0].type(), Predicate::Type::And);
  // The first operand of (p | q) is p: true for 3, where q is false.
  Predicate either = p | q;
  EXPECT_TRUE(either.subpredicates()[0].evaluate(Value(3)));
  EXPECT_FALSE(either.subpredicates()[1].evaluate(Value(3)));

  // With no operands, And is true and Or is false, the neutral value of each.
  EXPECT_TRUE(Predicate::andPredicate({}).evaluate(Value(0)));
  EXPECT_FALSE(Predicate::orPredicate({}).evaluate(Value(0)));
}

TEST(FlattenAny, NestedArraysAtAnyDepth) {
  Array nested{1, Array{2, Array{3, Array{}}}, 4};
  EXPECT_EQ(flattenAny(nested), (Array{1, 2, 3, 4}));
  Array mixed{Array{}, "a", Dictionary{{"k", Array{5}}}};
  // Only arrays are opened. The dictionary passes through with its inner array intact, and empty
  // arrays leave nothing behind.
  EXPECT_EQ(flattenAny(mixed), (Array{"a", Dictionary{{"k", Array{5}}}}));
  EXPECT_EQ(flattenAny(Array{}), Array{});
}

}  // namespace
}  // namespace wk
