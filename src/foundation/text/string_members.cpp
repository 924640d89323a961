/*
 * Implements small text helpers on top of the platform text functions. Replacement works on bytes
 * and also serves the blank removal, while capitalisation works on characters. The number readers
 * turn a failed scan into 0.
 */
#include "foundation/text/string_members.h"

#include "platform/core/bundle.h"

namespace wk {

std::string replace(std::string_view s, std::string_view target, std::string_view with) {
  // An empty target would be found at every pos without moving it, and the loop below would not
  // end.
  if (target.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (true) {
    std::size_t hit = s.find(target, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(with);
    // The search goes on behind the hit in s, so inserted text is not searched again: "a" to "aa"
    // ends after one pass.
    pos = hit + target.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::string capitalizeFirstLetter(std::string_view s) {
  if (text::graphemeCount(s) < 2) return text::capitalized(s);
  auto [first, rest] = text::splitFirstGrapheme(s);
  // Only the first character passes through capitalisation; the rest is appended with its case
  // untouched.
  return text::capitalized(first) + rest;
}

std::string nospace(std::string_view s) {
  return replace(text::trimWhitespaceAndNewlines(s), " ", "");
}

bool match(std::string_view s, std::string_view needle) {
  if (text::containsIgnoringCaseAndDiacritics(s, needle)) return true;
  return text::regexMatchesWhole(s, needle).value_or(false);
}

std::optional<std::string> appVersion() {
  return Bundle::main().infoString("CFBundleShortVersionString");
}

float floatValue(std::string_view s) {
  return static_cast<float>(text::scanDouble(s).value_or(0.0));
}

double doubleValue(std::string_view s) {
  return text::scanDouble(s).value_or(0.0);
}

}  // namespace wk
