/*
 * Flattens nested arrays of any depth into one by depth-first recursion, keeping element order; an
 * empty nested array adds nothing.
 */
#include "foundation/extensions/array_members.h"

namespace wk {

namespace {

void appendFlattened(const Array& array, Array& out) {
  for (const Value& element : array) {
    if (const Array* nested = element.asArray())
      appendFlattened(*nested, out);
    else
      out.push_back(element);
  }
}

}  // namespace

Array flattenAny(const Array& array) {
  Array out;
  appendFlattened(array, out);
  return out;
}

}  // namespace wk
