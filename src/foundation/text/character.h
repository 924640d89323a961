// One user-perceived character (an extended grapheme cluster) held as UTF-8: the element type
// the string members hand out and take, so "e" + U+0301 or a flag of two regional indicators
// is one value.
#pragma once

#include <compare>
#include <string>

namespace wk {

struct Character {
  std::string text;
  friend auto operator<=>(const Character&, const Character&) = default;
};

}  // namespace wk
