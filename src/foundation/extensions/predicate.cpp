/*
 * Evaluates a tree of predicates: a leaf calls its function and a compound recurses into its
 * operands. The operand list is shared and immutable, so copies of a compound share one list.
 */
#include "foundation/extensions/predicate.h"

#include <algorithm>

namespace wk {

// A test gets an empty list rather than a null pointer, because subpredicates() dereferences it.
Predicate::Predicate(Test test)
    : type_(Type::Test),
      test_(std::move(test)),
      subpredicates_(std::make_shared<const std::vector<Predicate>>()) {}

Predicate::Predicate(Type type, std::vector<Predicate> subpredicates)
    : type_(type),
      subpredicates_(std::make_shared<const std::vector<Predicate>>(std::move(subpredicates))) {}

Predicate Predicate::notPredicate(Predicate subpredicate) {
  return Predicate(Type::Not, {std::move(subpredicate)});
}

Predicate Predicate::andPredicate(std::vector<Predicate> subpredicates) {
  return Predicate(Type::And, std::move(subpredicates));
}

Predicate Predicate::orPredicate(std::vector<Predicate> subpredicates) {
  return Predicate(Type::Or, std::move(subpredicates));
}

bool Predicate::evaluate(const Value& object) const {
  auto holds = [&](const Predicate& p) { return p.evaluate(object); };
  switch (type_) {
    case Type::Test:
      // Calling an empty function would throw; it counts as false instead.
      return test_ && test_(object);
    case Type::Not:
      // Only notPredicate makes this type, with exactly one operand.
      return !subpredicates_->front().evaluate(object);
    case Type::And:
      return std::all_of(subpredicates_->begin(), subpredicates_->end(), holds);
    case Type::Or:
      return std::any_of(subpredicates_->begin(), subpredicates_->end(), holds);
  }
  return false;
}

}  // namespace wk
