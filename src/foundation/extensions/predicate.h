// Predicates over values, composed with named members and operators: p + q is "p and q",
// p | q "p or q", p - q "p and not q", !p "not p". Every composition is a new compound that
// keeps its operands in order, never flattened, so a compound of compounds stays nested.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/value.h"

namespace wk {

class Predicate {
 public:
  enum class Type { Test, Not, And, Or };
  using Test = std::function<bool(const Value& object)>;

  explicit Predicate(Test test);
  static Predicate notPredicate(Predicate subpredicate);
  // An empty AND holds for everything, an empty OR for nothing.
  static Predicate andPredicate(std::vector<Predicate> subpredicates);
  static Predicate orPredicate(std::vector<Predicate> subpredicates);

  Type type() const { return type_; }
  // The operands of a compound in order; none for a test.
  const std::vector<Predicate>& subpredicates() const { return *subpredicates_; }

  bool evaluate(const Value& object) const;

 private:
  Predicate(Type type, std::vector<Predicate> subpredicates);

  Type type_;
  Test test_;
  std::shared_ptr<const std::vector<Predicate>> subpredicates_;
};

// (`not`, `and` and `or` are reserved words here.)
inline Predicate not_(const Predicate& p) {
  return Predicate::notPredicate(p);
}
inline Predicate and_(const Predicate& p, const Predicate& q) {
  return Predicate::andPredicate({p, q});
}
inline Predicate or_(const Predicate& p, const Predicate& q) {
  return Predicate::orPredicate({p, q});
}

inline Predicate operator!(const Predicate& p) {
  return not_(p);
}
inline Predicate operator+(const Predicate& p, const Predicate& q) {
  return and_(p, q);
}
inline Predicate operator|(const Predicate& p, const Predicate& q) {
  return or_(p, q);
}
inline Predicate operator-(const Predicate& p, const Predicate& q) {
  return and_(p, not_(q));
}

}  // namespace wk
