// Flattening nested arrays of values.
#pragma once

#include "platform/core/value.h"

namespace wk {

// The elements in order with every nested array, at any depth, replaced by its own flattened
// elements: [1, [2, [3, []]], 4] -> [1, 2, 3, 4]. Dictionaries and other values stay as they are.
Array flattenAny(const Array& array);

}  // namespace wk
